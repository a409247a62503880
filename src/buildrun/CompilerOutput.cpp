#include "buildrun/CompilerOutput.h"

#include <QDir>

#include "editor/SourceText.h"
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

QStringList SplitCompilerOutput(const QByteArray& bytes)
{
    QByteArray text = bytes;
    const qsizetype end = text.indexOf(CtrlZ);
    if (end >= 0)
        text.truncate(end);
    const QString decoded = IsValidUtf8(text) ? QString::fromUtf8(text) : DecodeWindows1252(text);
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded.at(i);
        if (c == u'\r') {
            lines << current;
            current.clear();
            if (i + 1 < decoded.size() && decoded.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

QString CompilerMessageRow(const QString& line, const QString& kind, const TCompilerContext& context)
{
    // Positions below count from 0; the kind letter and its blank come first.
    // A quote starts the name while none has been collected; the next quote
    // after some of it ends it. A name left open keeps what was collected.
    QString file;
    qsizetype pos = 1;
    bool inName = false;
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            if (file.isEmpty()) {
                inName = true;
                continue;
            }
            pos = i + 1;
            break;
        }
        if (inName)
            file += c;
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
