// Feeds arbitrary bytes, read as UTF-8 and as Latin-1, through the report
// row parser, checking what navigation relies on: a known prefix length,
// caret indices that are never negative, and a file name taken from the row.
#include "workbench/ReportRows.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

void CheckRow(const QString& row)
{
    const TReportPosition position = ParseReportRow(row);
    const int prefix = position.PrefixLength;
    Check(prefix == 0 || prefix == 8 || prefix == 10 || prefix == 17 || prefix == 23, "a known prefix length");
    Check(prefix <= row.size(), "the prefix lies inside the row");
    Check(position.Line >= 0 && position.Column >= 0, "numbers as written are not negative");
    Check(position.LineIndex() >= 0 && position.ColumnIndex() >= 0, "caret indices are not negative");
    Check(row.mid(prefix).startsWith(position.File), "the file follows the prefix");
    Check(!position.File.contains(u'('), "the file ends before the first bracket");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckRow(QString::fromUtf8(bytes));
    CheckRow(QString::fromLatin1(bytes));
    return 0;
}
