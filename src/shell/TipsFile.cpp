/*
 * Reads, writes and formats the tips file. ParseTips splits the bytes into trimmed lines and
 * groups them into tips, still scrambled, and ReadTipsFile adds the file access and its error
 * rule. WriteTipsBytes goes the other way, from a commented plain source to scrambled lines that
 * ParseTips reads back as the same tips. The dialog's path is TipText (unscramble and decode one
 * tip), then ShownTipText (cap its length), then TipHtml (escape it and link its addresses), with
 * NextTipIndex and FirstTipIndex choosing the index.
 */
#include "shell/TipsFile.h"

#include <QFileInfo>

#include "platform/SourceText.h"

namespace {

// Blanks removed at both ends, as the file's lines are read.
QByteArray TrimmedLine(const QByteArray& line) { return line.trimmed(); }

// These are the same six bytes QByteArray::trimmed removes, so WriteTipsBytes can tell which
// scrambled bytes the reader would strip from a line's ends.
bool IsLineEndOrBlank(uchar byte) { return byte == '\n' || byte == '\r' || byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f'; }

} // namespace

TTips ParseTips(const QByteArray& fileBytes)
{
    TTips tips;
    const auto addLine = [&tips](const QByteArray& raw) {
        const QByteArray line = TrimmedLine(raw);
        if (line.isEmpty()) {
            // Every empty line pushes the collected text, even when nothing was collected, so two
            // empty lines in a row add an empty tip; the writer's CR LF CR LF after each tip gives
            // exactly one empty line.
            tips.Tips << tips.Collecting;
            tips.Collecting.clear();
        } else {
            tips.Collecting += line;
        }
    };
    qsizetype start = 0;
    const qsizetype size = fileBytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = fileBytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        addLine(fileBytes.mid(start, i - start));
        // A CR directly followed by LF is one line end: the LF is skipped, so a CR LF file does
        // not read an empty line after every line, which would end each tip after its first line.
        if (c == '\r' && i + 1 < size && fileBytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end is still a line.
    if (start < size)
        addLine(fileBytes.mid(start));
    return tips;
}

std::optional<TTips> ReadTipsFile(const QString& path, QString* error)
{
    QByteArray bytes;
    QString reason;
    if (!ReadWholeFile(path, &bytes, &reason, TipsFileSizeLimit)) {
        // A failure for a path that does not exist leaves *error untouched, which the dialog takes
        // as there being no tips file rather than something to report.
        if (error && QFileInfo::exists(path))
            *error = reason;
        return std::nullopt;
    }
    return ParseTips(bytes);
}

QByteArray ScrambleTip(const QByteArray& plain)
{
    QByteArray out(plain.size(), Qt::Uninitialized);
    // XOR with the mask first, then add the shift modulo 256; UnscrambleTip undoes the two in the
    // opposite order. For 'A' (0x41): 0x41 ^ 0x6C = 0x2D, plus 0x2B gives 0x58.
    for (qsizetype i = 0; i < plain.size(); ++i)
        out[i] = char(quint8((quint8(plain.at(i)) ^ TipsMask) + TipsShift));
    return out;
}

QByteArray UnscrambleTip(const QByteArray& scrambled)
{
    QByteArray out(scrambled.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < scrambled.size(); ++i)
        out[i] = char(quint8(quint8(quint8(scrambled.at(i)) - TipsShift) ^ TipsMask));
    return out;
}

bool WriteTipsBytes(const QString& source, QByteArray* bytes, QString* error)
{
    QStringList tips;
    QString collecting;
    // The source is split at LF only; trimming each line also removes a trailing CR. A line whose
    // trimmed text starts with # is dropped without ending the tip around it.
    const QStringList lines = source.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'#'))
            continue;
        if (line.isEmpty()) {
            // A run of empty lines produces no empty tip here, whereas the reader turns each empty
            // line into a tip.
            if (!collecting.isEmpty())
                tips << collecting;
            collecting.clear();
        } else {
            // Lines of one tip join with a blank; the reader joins them with
            // nothing, so the blank goes into the text.
            collecting += (collecting.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
    }
    if (!collecting.isEmpty())
        tips << collecting;

    bytes->clear();
    for (qsizetype t = 0; t < tips.size(); ++t) {
        QByteArray plain;
        if (!EncodeWindows1252(tips.at(t), &plain)) {
            *error = QStringLiteral("Tip %1 has a character outside Windows-1252.").arg(t + 1);
            return false;
        }
        const QByteArray scrambled = ScrambleTip(plain);
        // Only the scrambled bytes are checked. Any CR or LF would split the tip into two lines on
        // reading, and a blank byte at either end would be trimmed away. Windows-1252 has one byte
        // per character, so the reported 1-based position is also the character's.
        for (qsizetype i = 0; i < scrambled.size(); ++i) {
            const uchar byte = uchar(scrambled.at(i));
            const bool atEnd = i == 0 || i == scrambled.size() - 1;
            if (byte == '\n' || byte == '\r' || (atEnd && IsLineEndOrBlank(byte))) {
                *error = QStringLiteral("Tip %1: character %2 cannot be stored scrambled.").arg(t + 1).arg(i + 1);
                return false;
            }
        }
        // One line per tip, each ended by an empty line.
        *bytes += scrambled + "\r\n\r\n";
    }
    return true;
}

int NextTipIndex(int index, int count)
{
    // For 4 tips, 3 becomes 4, which is not below 4, so the result is 0; with 0 tips the result is
    // always 0.
    ++index;
    return index >= count ? 0 : index;
}

QString TipText(const TTips& tips, int index)
{
    // A file with text but no empty line has no tips, so its collected text is shown as the only
    // tip; when there are tips, Collecting is ignored.
    if (tips.Tips.isEmpty())
        return DecodeWindows1252(UnscrambleTip(tips.Collecting));
    // An index outside the list gives an empty text.
    if (index < 0 || index >= tips.Tips.size())
        return {};
    return DecodeWindows1252(UnscrambleTip(tips.Tips.at(index)));
}

QString ShownTipText(const QString& tip)
{
    if (tip.size() <= TipShownLimit)
        return tip;
    // Cutting right after a high surrogate would leave half a pair, so the cut moves one back and
    // the tip keeps TipShownLimit - 1 characters.
    qsizetype end = TipShownLimit;
    // A pair of UTF-16 halves is never split.
    if (tip.at(end - 1).isHighSurrogate())
        --end;
    return tip.left(end) + QLatin1String(TipCutNote);
}

QString TipHtml(const QString& shownTip)
{
    // A plain scan: the first tip is shown at start-up, where compiling a
    // pattern would load the pattern engine for the whole run.
    const QString text = shownTip.toHtmlEscaped();
    // Escaping comes before the scan, so a quote inside an address arrives as &quot; and cannot
    // end the href attribute. White space here means a blank or any character from tab to CR.
    const auto isSpace = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    QString html;
    html.reserve(text.size());
    qsizetype done = 0;
    qsizetype at = text.indexOf(QLatin1String("http"));
    while (at >= 0) {
        qsizetype rest = at + 4;
        if (rest < text.size() && text.at(rest) == u's')
            ++rest;
        qsizetype end = text.mid(rest, 3) == QLatin1String("://") ? rest + 3 : -1;
        while (end >= 0 && end < text.size() && !isSpace(text.at(end)))
            ++end;
        if (end > rest + 3) {
            const QStringView address = QStringView(text).mid(at, end - at);
            html += QStringView(text).mid(done, at - done);
            html += QLatin1String("<a href=\"");
            html += address;
            html += QLatin1String("\">");
            html += address;
            html += QLatin1String("</a>");
            done = end;
            at = text.indexOf(QLatin1String("http"), end);
        } else {
            at = text.indexOf(QLatin1String("http"), at + 1);
        }
    }
    html += QStringView(text).mid(done);
    return html;
}

int FirstTipIndex(int count, quint32 random)
{
    // random modulo count - 1 gives 0 to count - 2, so after the dialog's first step the first tip
    // shown is 1 to count - 1. Fewer than two tips give 0, which also avoids a zero or negative
    // divisor.
    return count < 2 ? 0 : int(random % quint32(count - 1));
}
