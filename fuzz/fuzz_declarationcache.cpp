// Feeds arbitrary bytes to the declaration index as its cache file: it may
// not crash or hang; it reads as empty with a reason, or as an index whose
// declarations all have a name and a place, each found again by its name.
#include "tools/DeclarationIndex.h"
#include "FuzzCheck.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const TDeclarationIndex index = TDeclarationIndex::FromCache(bytes, QStringLiteral("fuzz.cache"), &error);
    Check(error.isEmpty() || index.FileCount() == 0, "a cache that is refused gives nothing");
    for (const TIndexedFilePtr& f : index.Files()) {
        Check(!f->Path.isEmpty(), "a file has a path");
        Check(f->Source.InterfaceIncludes >= 0 && f->Source.InterfaceIncludes <= f->Source.Includes.size(),
              "interface includes are among the includes");
        for (const TDeclaration& d : f->Source.Declarations) {
            Check(!d.Name.isEmpty() && d.Line >= 0 && d.Column >= 0, "a declaration has a name and a place");
            Check(d.ScopeFirst <= d.ScopeLast, "a local's scope runs forward");
            bool found = false;
            for (const TDeclarationRef& ref : index.Find(d.Name))
                found = found || ref.Declaration == &d;
            Check(found, "a declaration is found by its name");
        }
    }
    return 0;
}
