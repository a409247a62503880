// Feeds arbitrary bytes as a compiler's captured output through the line
// splitting and the line handling, checking what the build report relies
// on: the same lines wherever the output was cut into pieces, rows well
// formed, an error row for every failing error line, and the detailed report
// keeping every line as written.
#include "buildrun/CompilerOutput.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

const TCompilerContext Context{QStringLiteral("/src"), QStringLiteral("/src/MAIN.PAS"), true};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = SplitCompilerOutput(bytes);
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(static_cast<unsigned char>(bytes.at(0))) % (bytes.size() + 1);
    TCompilerOutputReader reader;
    QStringList inPieces = reader.Feed(bytes.left(cut));
    inPieces << reader.Feed(bytes.mid(cut));
    inPieces << reader.Finish();
    Check(inPieces == lines, "cutting the output into pieces gives the same lines");
    for (const QString& line : lines) {
        Check(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds no line end");
        const TCompilerLineOutcome outcome = HandleCompilerLine(line, Context);
        Check(outcome.DetailedLines.join(u'\n') == line, "the detailed report keeps the line");
        for (const QString& row : outcome.Rows) {
            const bool message = row.startsWith(QLatin1String("[Error] /")) || row.startsWith(QLatin1String("[Warning] /"));
            const bool compilation = row.startsWith(QLatin1String("[Compilation Error]: "));
            Check(message || compilation, "a row starts with its kind and, for messages, a full path");
            if (message)
                Check(row.contains(QLatin1String(" (")) && row.contains(u':') && row.contains(u')'),
                      "a message row names its position");
        }
        if (!outcome.LastErrorRow.isEmpty())
            Check(outcome.Rows.contains(outcome.LastErrorRow) && !outcome.Ok, "the row jumped to is a failing error row");
    }
    return 0;
}
