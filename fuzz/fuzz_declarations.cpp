// Feeds arbitrary bytes to the declaration scanner as a Pascal source file,
// and the text before a caret to the call finder: neither may crash, hang
// or report a position outside the text; every declaration has a name.
#include "editor/PascalScanner.h"
#include "tools/CodeInsightRules.h"
#include "FuzzCheck.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray source(reinterpret_cast<const char*>(data), qsizetype(size));
    const TSourceDeclarations scanned = ScanPascalSource(source);
    const qsizetype lines = source.count('\n') + 1;
    for (const TDeclaration& d : scanned.Declarations) {
        Check(!d.Name.isEmpty(), "a declaration has a name");
        Check(d.Line >= 0 && d.Line < lines, "a declaration's line is in the text");
        Check(d.Column >= 0 && d.Column < source.size(), "a declaration's column is in the text");
        Check(d.ScopeFirst <= d.ScopeLast, "a local's scope runs forward");
    }
    const TCallAtCaret call = CallAtCaret(source);
    Check(call.Parameter >= 0, "a parameter index is not negative");
    return 0;
}
