/*
 * Prints a byte range of an editor control. It builds a hidden Scintilla control that holds just
 * that range and hands it to the QScintilla printer. Print clamps the range and chooses styled or
 * plain output; for styled output the editor colours its whole text before bytes and styles are
 * copied. When the header is on, formatPage draws it and shrinks each page's area to make room for
 * it.
 */
#include "editor/MemoPrinter.h"

#include <memory>

#include <QFontMetrics>
#include <QPainter>

#include "editor/EditorTexts.h"

namespace {

using Sci = QsciScintillaBase;

constexpr int FontNameBytes = 256;

void CopyStyle(TDCMemo* from, QsciScintillaBase& to, int style)
{
    // The name is copied only when its length, returned by the get message, leaves room for the
    // closing zero in the buffer; a longer name keeps the copy's default font.
    char font[FontNameBytes] = {};
    if (from->SendScintilla(Sci::SCI_STYLEGETFONT, style, font) < FontNameBytes)
        to.SendScintilla(Sci::SCI_STYLESETFONT, style, font);
    // Each other attribute is read from the editor and written unchanged into the same style
    // number of the copy.
    for (const auto& [get, set] : {std::pair{Sci::SCI_STYLEGETSIZEFRACTIONAL, Sci::SCI_STYLESETSIZEFRACTIONAL},
                                  std::pair{Sci::SCI_STYLEGETWEIGHT, Sci::SCI_STYLESETWEIGHT},
                                  std::pair{Sci::SCI_STYLEGETITALIC, Sci::SCI_STYLESETITALIC},
                                  std::pair{Sci::SCI_STYLEGETUNDERLINE, Sci::SCI_STYLESETUNDERLINE},
                                  std::pair{Sci::SCI_STYLEGETFORE, Sci::SCI_STYLESETFORE},
                                  std::pair{Sci::SCI_STYLEGETBACK, Sci::SCI_STYLESETBACK}})
        to.SendScintilla(set, style, from->SendScintilla(get, style));
}

// A hidden control holding only the bytes [start, end) of the editor, for
// the printer, which prints whole lines of the control it is given. With
// the highlighter's styles each byte keeps its style; without them
// everything is the editor's font, plain.
std::unique_ptr<QsciScintillaBase> PrintCopy(TDCMemo* editor, long start, long end, bool styled)
{
    auto copy = std::make_unique<QsciScintillaBase>();
    copy->SendScintilla(Sci::SCI_SETTABWIDTH, editor->SendScintilla(Sci::SCI_GETTABWIDTH));
    copy->SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    const QByteArray family = editor->MemoFont.family().toUtf8();
    copy->SendScintilla(Sci::SCI_STYLESETFONT, Sci::STYLE_DEFAULT, family.constData());
    // Fractional sizes are in hundredths of a point: 10.5 pt is sent as 1050.
    copy->SendScintilla(Sci::SCI_STYLESETSIZEFRACTIONAL, Sci::STYLE_DEFAULT,
                        long(editor->MemoFont.pointSizeF() * int(Sci::SC_FONT_SIZE_MULTIPLIER)));
    // Clear-all spreads the default style's font to every style, so plain text prints in the
    // editor's font.
    copy->SendScintilla(Sci::SCI_STYLECLEARALL);
    if (!styled) {
        // The character pointer gives the editor's text as one contiguous buffer, and the range is
        // added straight from it.
        const auto* text = static_cast<const char*>(editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
        copy->SendScintilla(Sci::SCI_ADDTEXT, end - start, text + start);
        return copy;
    }
    // Each style is copied after the clear-all, so its own attributes replace the defaults.
    for (int style = 0; style <= Sci::STYLE_LASTPREDEFINED; ++style)
        CopyStyle(editor, *copy, style);
    // Characters and their styles come interleaved, a chunk at a time.
    constexpr long Chunk = 1 << 20;
    QByteArray styledText;
    for (long from = start; from < end; from += Chunk) {
        const long to = qMin(from + Chunk, end);
        // The buffer holds a character byte and a style byte for each text byte, plus two closing
        // zero bytes: a full 1 MiB chunk needs 2,097,154 bytes.
        styledText.resize(2 * (to - from) + 2);
        editor->SendScintilla(Sci::SCI_GETSTYLEDTEXT, from, to, styledText.data());
        copy->SendScintilla(Sci::SCI_ADDSTYLEDTEXT, 2 * (to - from), styledText.constData());
    }
    return copy;
}

} // namespace

TMemoPrinter::TMemoPrinter(TPrintOptions options) : QsciPrinter(QPrinter::HighResolution), options_(options)
{
    // Lines wrap at word boundaries when the option is on; otherwise they are cut at the page
    // edge.
    setWrapMode(options.testFlag(poWrapLines) ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

bool TMemoPrinter::Print(TDCMemo* editor, long start, long end)
{
    const long length = editor->SendScintilla(Sci::SCI_GETLENGTH);
    start = start < 0 ? 0 : qMin(start, length);
    // With a length of 100, a start of 120 and an end of 50 give start 100 and end 100: an empty
    // range.
    end = end < 0 ? length : qBound(start, end, length);
    // Without syntax highlighting the text prints plain, black on white;
    // with it, in the highlighter's font styles, in its colours when
    // printing in colour.
    const bool styled = options_.testFlag(poPrintSyntax) && editor->SyntaxParser()
                        && editor->Options.testFlag(moColorSyntax);
    const bool colours = styled && options_.testFlag(poInColor);
    if (styled)
        editor->ColourWholeText();
    const std::unique_ptr<QsciScintillaBase> copy = PrintCopy(editor, start, end, styled);
    copy->SendScintilla(Sci::SCI_SETPRINTCOLOURMODE,
                        colours ? Sci::SC_PRINT_COLOURONWHITE : Sci::SC_PRINT_BLACKONWHITE);
    // start < end is tested first, so an empty range never reaches the printer; a printRange
    // result above zero counts as printed.
    return start < end && printRange(copy.get()) > 0;
}

void TMemoPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr)
{
    // Without a header the page area is left whole.
    if (!options_.testFlag(poPrintHeader))
        return;
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(9);
    const QFontMetrics metrics(font, painter.device());
    const int height = metrics.height();
    if (drawing) {
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect line(area.left(), area.top(), area.width(), height);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, Header);
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(PrintHeaderPage).arg(pagenr));
        painter.drawLine(area.left(), area.top() + height + height / 4, area.right(), area.top() + height + height / 4);
        painter.restore();
    }
    // The area shrinks by one and a half lines whether drawing or not, so the measuring passes
    // match the printed pages: with a 40-pixel line, the rule is drawn 50 pixels down and the text
    // starts 60 pixels down.
    area.setTop(area.top() + height + height / 2);
}
