// Feeds arbitrary bytes as Free Pascal's output through the compiler
// driver's line cutting and message rewriting, checking what the IDE relies
// on: no line end or Ctrl+Z inside a written line, every rewritten line an
// error or warning line in the shape E "file" L<digits>/C<digits>: text
// (messages without a position name the source at line 0), and no error of
// fpc's lost. Other
// lines pass unchanged, whatever they begin with.
#include "buildrun/OutputLines.h"
#include "buildrun/driver/FpcMessages.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

#include <QRegularExpression>

namespace {

// The file name may itself hold quotes: the position follows the last quote.
const QRegularExpression PositionedLine(QStringLiteral("^[EW] \".*\" L[0-9]+/C[0-9]+: "));

QStringList Lines(const QByteArray& bytes, qsizetype cut)
{
    TLineSplitter splitter;
    QStringList lines = splitter.Feed(bytes.left(cut));
    lines << splitter.Feed(bytes.mid(cut));
    lines << splitter.Finish();
    return lines;
}

void CheckRewriting(const QStringList& lines, bool extendedWarnings)
{
    TFpcMessageRewriter rewriter(QStringLiteral("/w/"), QStringLiteral("/w/a.pas"), extendedWarnings);
    bool fpcError = false;
    bool errorLine = false;
    for (const QString& line : lines) {
        const std::optional<TFpcMessage> message = ParseFpcMessage(line);
        fpcError = fpcError || (message && (message->Kind == TFpcMessageKind::Error || message->Kind == TFpcMessageKind::Fatal));
        const QString written = rewriter.Rewrite(line);
        Check(!written.contains(u'\r') && !written.contains(u'\n'), "no line end inside a written line");
        Check(!written.contains(QChar(0x1a)), "no Ctrl+Z in a written line");
        QString unchanged = line;
        unchanged.replace(QChar(0x1a), QLatin1String("^Z"));
        if (written == unchanged)
            continue;
        const bool error = written.startsWith(QLatin1String("E "));
        Check(error || written.startsWith(QLatin1String("W ")), "a rewritten line is an error or warning line");
        Check(PositionedLine.match(written).hasMatch(), "a rewritten line has the IDE's position shape");
        errorLine = errorLine || error;
    }
    Check(fpcError == errorLine, "an error line is written exactly when fpc reported an error");
    Check(rewriter.ErrorWritten() == errorLine, "the rewriter knows whether it wrote an error line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList whole = Lines(bytes, bytes.size());
    // Output arrives in pieces; where they are cut changes nothing.
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(static_cast<unsigned char>(bytes.at(0))) % (bytes.size() + 1);
    Check(Lines(bytes, cut) == whole, "cutting the output into pieces gives the same lines");
    for (const QString& line : whole)
        Check(!line.contains(u'\r') && !line.contains(u'\n'), "a cut line holds no line end");
    CheckRewriting(whole, false);
    CheckRewriting(whole, true);
    return 0;
}
