#include "buildrun/driver/FpcMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "buildrun/driver/DriverTexts.h"
#include "platform/FileNames.h"

namespace {

constexpr QChar Quote = u'"';
constexpr QChar CtrlZ = QChar(0x1a);
const QString CtrlZText = QStringLiteral("^Z");

// fpc gives no column for messages about a whole line; the IDE's line shape
// needs one, so such a message points at the line's start.
const QString LineStartColumn = QStringLiteral("1");

// How many lines before a message may hold the first parts of its file's
// name (line breaks in the name).
constexpr qsizetype RecentLinesKept = 8;

struct TKindName {
    TFpcMessageKind Kind;
    QLatin1String Name;
};
constexpr TKindName KindNames[] = {
    {TFpcMessageKind::Error, QLatin1String("Error")},   {TFpcMessageKind::Fatal, QLatin1String("Fatal")},
    {TFpcMessageKind::Warning, QLatin1String("Warning")}, {TFpcMessageKind::Note, QLatin1String("Note")},
    {TFpcMessageKind::Hint, QLatin1String("Hint")},
};

// The file runs up to the first "(line) " or "(line,column) " that is
// followed by a kind, so brackets in folder names stay in the name.
const QRegularExpression PositionedMessage(
    QStringLiteral("^(.+?)\\(([0-9]+)(?:,([0-9]+))?\\) (Error|Fatal|Warning|Note|Hint): (.*)$"));
const QRegularExpression BareMessage(QStringLiteral("^(Error|Fatal|Warning|Note|Hint): (.*)$"));

TFpcMessageKind KindNamed(QStringView name)
{
    for (const TKindName& kind : KindNames) {
        if (name == kind.Name)
            return kind.Kind;
    }
    return TFpcMessageKind::Error; // not reached: the patterns list the kinds
}

bool IsError(TFpcMessageKind kind)
{
    return kind == TFpcMessageKind::Error || kind == TFpcMessageKind::Fatal;
}

// fpc's summary of a failed compile, written after its errors.
bool IsClosingText(const QString& text)
{
    for (const char* closing : FpcClosingTexts)
        if (text.contains(QLatin1String(closing)))
            return true;
    return false;
}

// The IDE's line shape: the prefix, the file in quotes (none when empty),
// L<line>/C<column>, ": " and the text. A name with a line break or a byte
// that is not UTF-8 is written with escapes, which the IDE undoes when it
// follows the row; a name may hold quotes, as the IDE takes the quote that
// the position follows as the end of the name.
QString PositionedLine(const char* prefix, const QString& file, const QString& line, const QString& column,
                       const QString& text)
{
    const QString named = file.isEmpty() ? QString() : Quote + ShownFileName(file) + Quote + u' ';
    return QLatin1String(prefix) + named + u'L' + line + QStringLiteral("/C") + column + QStringLiteral(": ") + text;
}

} // namespace

std::optional<TFpcMessage> ParseFpcMessage(const QString& line)
{
    TFpcMessage message;
    if (const QRegularExpressionMatch match = PositionedMessage.match(line); match.hasMatch()) {
        message.File = match.captured(1);
        message.Line = match.captured(2);
        message.Column = match.captured(3);
        message.Kind = KindNamed(match.capturedView(4));
        message.Text = match.captured(5);
        return message;
    }
    if (const QRegularExpressionMatch match = BareMessage.match(line); match.hasMatch()) {
        message.Kind = KindNamed(match.capturedView(1));
        message.Text = match.captured(2);
        return message;
    }
    return std::nullopt;
}

QString PlacelessMessageLine(const char* prefix, const QString& sourceFile, const QString& text)
{
    return PositionedLine(prefix, sourceFile, QLatin1String(PlacelessLine), QLatin1String(PlacelessLine), text);
}

TFpcMessageRewriter::TFpcMessageRewriter(const QString& workFolder, const QString& sourceFile, bool extendedWarnings)
    : workFolder_(workFolder), sourceFile_(sourceFile), extendedWarnings_(extendedWarnings)
{
}

QString TFpcMessageRewriter::Rewrite(const QString& line)
{
    QString safe = line;
    safe.replace(CtrlZ, CtrlZText);
    std::optional<TFpcMessage> message = ParseFpcMessage(safe);
    if (!message) {
        recent_ << safe;
        if (recent_.size() > RecentLinesKept)
            recent_.removeFirst();
        return safe;
    }
    message->File = WholeFileName(message->File);
    recent_.clear();
    if (IsError(message->Kind)) {
        // A fatal line of its own after the errors (a full disk: "I/O error:
        // Disk Full") says why the compile stopped and is written too.
        if (errorWritten_ && message->Column.isEmpty() && IsClosingText(message->Text))
            return safe;
        errorWritten_ = true;
        return MessageLine(ErrorLinePrefix, *message);
    }
    if (message->Kind == TFpcMessageKind::Warning)
        return MessageLine(WarningLinePrefix, *message);
    // Notes and hints without a position are fpc's progress remarks
    // ("Start of reading config file ...").
    if (extendedWarnings_ && !message->File.isEmpty())
        return MessageLine(WarningLinePrefix, *message);
    return safe;
}

QString TFpcMessageRewriter::FullName(const QString& file) const
{
    return QDir::cleanPath(QDir(workFolder_).absoluteFilePath(file));
}

QString TFpcMessageRewriter::WholeFileName(const QString& file) const
{
    // fpc writes a name holding a line break as it is, so the name's first
    // part arrives as lines of its own before the message.
    if (file.isEmpty() || QFileInfo::exists(FullName(file)))
        return file;
    QString joined = file;
    for (qsizetype i = recent_.size() - 1; i >= 0; --i) {
        joined.prepend(recent_[i] + u'\n');
        if (QFileInfo::exists(FullName(joined)))
            return joined;
    }
    return file;
}

QString TFpcMessageRewriter::MessageLine(const char* prefix, const TFpcMessage& message) const
{
    if (message.File.isEmpty())
        return PlacelessMessageLine(prefix, sourceFile_, message.Text);
    const QString column = message.Column.isEmpty() ? LineStartColumn : message.Column;
    return PositionedLine(prefix, FullName(message.File), message.Line, column, message.Text);
}
