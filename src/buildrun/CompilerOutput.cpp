#include "buildrun/CompilerOutput.h"

#include <QDir>

#include "platform/PathHelpers.h"

namespace {

constexpr char CtrlZ = 26;
const QString GeneralProtectionFault = QStringLiteral("General Protection Fault (GPF)");

QString FullPathIn(const QString& folder, const QString& file)
{
    // A name from the compiler is a file name: ":x" is not one of the
    // program's own resources.
    if (QDir::isAbsolutePath(file) && !file.startsWith(u':'))
        return QDir::cleanPath(file);
    return QDir::cleanPath(AddBackslash(folder) + file);
}

} // namespace

QStringList TCompilerOutputReader::Feed(const QByteArray& piece)
{
    if (ended_)
        return {};
    const qsizetype end = piece.indexOf(CtrlZ);
    ended_ = end >= 0;
    return splitter_.Feed(ended_ ? piece.left(end) : piece);
}

QStringList TCompilerOutputReader::Finish() { return splitter_.Finish(); }

QStringList SplitCompilerOutput(const QByteArray& bytes)
{
    TCompilerOutputReader reader;
    QStringList lines = reader.Feed(bytes);
    lines += reader.Finish();
    return lines;
}

namespace {

// The position of the quote that ends a quoted name opened at open: the
// first later quote that " L" and a digit follow, so a name may hold
// quotes itself; without one, the next quote (-1 when there is none). The
// scan leaves out the line's last character.
qsizetype ClosingQuote(const QString& line, qsizetype open)
{
    const qsizetype end = line.size() - 1;
    qsizetype next = -1;
    for (qsizetype i = open + 1; i < end; ++i) {
        if (line.at(i) != u'"')
            continue;
        if (next < 0)
            next = i;
        if (line.mid(i + 1, 2) == QLatin1String(" L") && i + 3 < line.size() && line.at(i + 3).isDigit())
            return i;
    }
    return next;
}

} // namespace

QString CompilerMessageRow(const QString& line, const QString& kind, const TCompilerContext& context)
{
    // Positions below count from 0; the kind letter and its blank come first.
    // The first quote opens the name (characters before it are skipped);
    // the closing quote is the one the position follows. A name left open
    // keeps what was collected, and the position is read from the start.
    QString file;
    qsizetype pos = 1;
    const qsizetype end = line.size() - 1;
    qsizetype open = -1;
    for (qsizetype i = 1; i < end; ++i)
        if (line.at(i) == u'"') {
            open = i;
            break;
        }
    if (open >= 0) {
        // Quotes while no name has been collected open it again.
        while (open + 1 < end && line.at(open + 1) == u'"')
            ++open;
        const qsizetype close = ClosingQuote(line, open);
        if (close > open) {
            file = line.mid(open + 1, close - open - 1);
            pos = close + 1;
        } else {
            file = line.mid(open + 1, end - open - 1);
        }
    }
    if (line.mid(pos, 2) == QLatin1String(" L"))
        pos += 2;
    qsizetype slash = line.indexOf(u'/', pos);
    if (slash < 0)
        slash = line.size();
    const QString lineText = line.mid(pos, slash - pos);
    pos = slash + 2;
    qsizetype columnEnd = qMin(pos, line.size());
    while (columnEnd < line.size() && line.at(columnEnd).isDigit() && line.at(columnEnd).unicode() < 128)
        ++columnEnd;
    const QString columnText = pos < line.size() ? line.mid(pos, columnEnd - pos) : QString();
    const QString rest = columnEnd < line.size() ? line.mid(columnEnd) : QString();
    if (file.isEmpty())
        file = context.PrimaryFileName;
    return kind + u' ' + FullPathIn(context.CurrentFolder, file) + QStringLiteral(" (") + lineText + u':'
           + columnText + u')' + rest;
}

TCompilerLineOutcome HandleCompilerLine(const QString& line, const TCompilerContext& context)
{
    TCompilerLineOutcome outcome;
    // Line feeds inside a line split it for the report; only the last part
    // is looked at.
    const QStringList parts = line.split(u'\n');
    outcome.DetailedLines = parts;
    QString last = parts.last();
    if (!context.PascalPrimary)
        return outcome;

    if (last.startsWith(QLatin1String("Hi, I'm exception")) || last.startsWith(QLatin1String("The instruction at")))
        last = GeneralProtectionFault;
    if (last == GeneralProtectionFault || last.startsWith(QLatin1String("invalid switch:"))) {
        outcome.Rows << QStringLiteral("[Compilation Error]: ") + last + QStringLiteral(" (see detailed compiler report)");
        outcome.Ok = false;
    }
    if (last.startsWith(QLatin1String("E "))) {
        const QString row = CompilerMessageRow(last, QString::fromLatin1(ErrorRowKind), context);
        outcome.Rows << row;
        outcome.LastErrorRow = row;
        outcome.Ok = false;
    } else if (last.startsWith(QLatin1String("W "))) {
        outcome.Rows << CompilerMessageRow(last, QString::fromLatin1(WarningRowKind), context);
    }
    return outcome;
}

QString CompilerStartFailureLine(const QString& message, int errorCode)
{
    QString text = message;
    while (!text.isEmpty() && (text.endsWith(u' ') || text.endsWith(u'.') || text.endsWith(u'\n') || text.endsWith(u'\r')))
        text.chop(1);
    return (text.isEmpty() ? QString() : text + QStringLiteral(". ")) + QStringLiteral("ErrorCode=%1").arg(errorCode);
}
