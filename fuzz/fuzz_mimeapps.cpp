// Feeds arbitrary bytes to the mimeapps.list reader: a file it accepts is
// written back byte for byte, adding our entry puts it first, and taking it
// away again leaves no trace of it and a file that still reads.
#include "tools/MimeAppsList.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

const QString Type = QStringLiteral("text/x-pascal");
const QString Id = QStringLiteral("orxide-open.desktop");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TMimeAppsList list;
    int badLine = 0;
    if (!list.Parse(bytes, &badLine)) {
        Check(badLine >= 1, "a refused file names its line");
        return 0;
    }
    Check(list.Bytes() == bytes, "unchanged lines are written back as they were");
    const QStringList before = list.Defaults(Type);
    list.AddDefault(Type, Id);
    Check(!list.Defaults(Type).isEmpty() && list.Defaults(Type).first() == Id, "ours comes first");
    TMimeAppsList reread;
    Check(reread.Parse(list.Bytes(), nullptr), "the changed file reads");
    list.RemoveDefault(Type, Id);
    Check(!list.Defaults(Type).contains(Id), "ours is gone");
    Check(reread.Parse(list.Bytes(), nullptr), "the restored file reads");
    // An entry that named applications keeps them. (An entry without any
    // goes with ours, and a later entry for the type may then show.)
    QStringList expected = before;
    expected.removeAll(Id);
    if (!expected.isEmpty())
        Check(list.Defaults(Type) == expected, "the earlier default is back");
    return 0;
}
