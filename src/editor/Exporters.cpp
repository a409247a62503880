/*
 * Turns a TExportSource, UTF-8 text with one style byte per text byte, into an HTML page or an RTF
 * document. Both start from RunsOf, which groups consecutive bytes of one style into runs. HTML
 * writes one CSS class per style used and one span per run. RTF writes a group per run while
 * collecting colours, then puts the colour table it collected ahead of that body. ExportBaseName
 * proposes the file name for either kind of export.
 */
#include "editor/Exporters.h"

#include <QMap>

#include "platform/PathHelpers.h"

namespace {

// A half-open byte range [Start, End) of Text, all in one style.
struct TRun {
    int Style;
    qsizetype Start;
    qsizetype End;
};

// Consecutive bytes of one style; a style index outside the table counts as
// style 0.
QList<TRun> RunsOf(const TExportSource& source)
{
    QList<TRun> runs;
    const qsizetype n = source.Text.size();
    // A byte with no style byte, or with a style index outside StyleTable, counts as style 0.
    auto styleAt = [&source](qsizetype i) {
        const int s = i < source.Styles.size() ? static_cast<unsigned char>(source.Styles.at(i)) : 0;
        return s < source.StyleTable.size() ? s : 0;
    };
    qsizetype i = 0;
    // For Text "ab;" with style bytes 3, 3, 5, the runs are {3, 0, 2} and {5, 2, 3}.
    while (i < n) {
        const int style = styleAt(i);
        qsizetype j = i + 1;
        while (j < n && styleAt(j) == style)
            ++j;
        runs.append({style, i, j});
        i = j;
    }
    return runs;
}

// Drops the top byte and pads to six lowercase hex digits, so 0xFF0000FF gives "#0000ff".
QByteArray HexColor(quint32 rgb) { return QByteArray("#") + QByteArray::number(rgb & 0xFFFFFF, 16).rightJustified(6, '0'); }

QByteArray HtmlEscaped(const QByteArray& text)
{
    QByteArray out;
    // An extra eighth is reserved for the growth from entities.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        // CR is dropped, so CRLF line ends come out as LF.
        case '\r': break;
        default: out += c;
        }
    }
    return out;
}

QByteArray CssOf(const TExportStyle& style)
{
    QByteArray css = "color: " + HexColor(style.Ink) + "; background-color: " + HexColor(style.Paper) + ";";
    // FontStyle bit 1 is bold, bit 2 is italic and bit 4 is underline; the RTF body below tests
    // the same bits.
    if (style.FontStyle & 1)
        css += " font-weight: bold;";
    if (style.FontStyle & 2)
        css += " font-style: italic;";
    if (style.FontStyle & 4)
        css += " text-decoration: underline;";
    return css;
}

// Escapes a UTF-8 text for RTF: \, { and } escaped, tabs and line ends as
// control words, characters outside ASCII as \uN? with N a signed 16-bit
// UTF-16 unit.
QByteArray RtfEscaped(const QByteArray& utf8)
{
    QByteArray out;
    const QString text = QString::fromUtf8(utf8);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\par\n";
        } else if (u == '\r') {
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray ExportToHtml(const TExportSource& source)
{
    const QList<TRun> runs = RunsOf(source);
    // QMap keeps its keys ascending, so each used style gets exactly one CSS class, written in
    // style order.
    QMap<int, bool> used;
    for (const TRun& run : runs)
        used[run.Style] = true;

    QByteArray html;
    html += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
            + HtmlEscaped(source.Title.toUtf8()) + "</title>\n<style>\n";
    html += "pre { font-family: \"" + HtmlEscaped(source.FontName.toUtf8()) + "\", monospace; font-size: "
            + QByteArray::number(source.FontPoints) + "pt; background-color: " + HexColor(source.Paper) + "; }\n";
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        const TExportStyle& style = source.StyleTable.at(it.key());
        html += ".s" + QByteArray::number(it.key()) + " { " + CssOf(style) + " } /* "
                + HtmlEscaped(style.Name.toUtf8()) + " */\n";
    }
    html += "</style>\n</head>\n<body>\n<pre>";
    // A final line end would show as an extra empty line in some readers;
    // in a browser it shows nothing, so it is left out.
    const qsizetype end = source.Text.endsWith('\n') ? source.Text.size() - 1 : source.Text.size();
    for (const TRun& run : runs) {
        const qsizetype runEnd = qMin(run.End, end);
        // A run made only of the final LF ends up empty and gets no span.
        if (runEnd > run.Start)
            html += "<span class=\"s" + QByteArray::number(run.Style) + "\">"
                    + HtmlEscaped(source.Text.mid(run.Start, runEnd - run.Start)) + "</span>";
    }
    html += "</pre></body></html>";
    return html;
}

QByteArray ExportToRtf(const TExportSource& source)
{
    const QList<TRun> runs = RunsOf(source);
    // The colour table: index 0 is the reader's default, then every ink and
    // paper colour in first-use order.
    QList<quint32> colours;
    // Returns a colour's position in the table plus 1, because entry 0 of \colortbl is left empty
    // for the reader's default. Colours are compared with their top byte masked off.
    auto colourIndex = [&colours](quint32 rgb) {
        qsizetype i = colours.indexOf(rgb & 0xFFFFFF);
        if (i < 0) {
            colours.append(rgb & 0xFFFFFF);
            i = colours.size() - 1;
        }
        return i + 1;
    };
    // Registering Paper first gives it index 1, which the \cb1 in the header relies on.
    colourIndex(source.Paper);
    QByteArray body;
    for (const TRun& run : runs) {
        const TExportStyle& style = source.StyleTable.at(run.Style);
        // \highlight repeats the \cb index, so the run's background uses the style's paper colour.
        body += "{\\cf" + QByteArray::number(colourIndex(style.Ink)) + "\\cb"
                + QByteArray::number(colourIndex(style.Paper)) + "\\highlight"
                + QByteArray::number(colourIndex(style.Paper));
        if (style.FontStyle & 1)
            body += "\\b";
        if (style.FontStyle & 2)
            body += "\\i";
        if (style.FontStyle & 4)
            body += "\\ul";
        // The space ends the last control word before the run's text.
        body += ' ' + RtfEscaped(source.Text.mid(run.Start, run.End - run.Start)) + '}';
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fmodern\\fcharset0 "
                     + RtfEscaped(source.FontName.toUtf8()) + ";}}\n{\\colortbl;";
    for (quint32 c : colours)
        rtf += "\\red" + QByteArray::number((c >> 16) & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
               + "\\blue" + QByteArray::number(c & 0xFF) + ';';
    // \fs is counted in half points: 10 pt gives \fs20 and 10.5 pt gives \fs21.
    rtf += "}\n\\f0\\fs" + QByteArray::number(qRound(source.FontPoints * 2)) + "\\cb1\n";
    rtf += body;
    rtf += "\n}\n";
    return rtf;
}

QString ExportBaseName(const QString& primaryFileName)
{
    const QString name = FileNamePart(primaryFileName);
    // The name is cut at its first dot: "unit.test.pas" gives "unit", and a name with no dot is
    // returned whole.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
