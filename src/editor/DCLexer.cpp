#include "editor/DCLexer.h"

#include <Qsci/qsciscintilla.h>

#include "editor/DCMemo.h"
#include "editor/DCParser.h"

namespace {

// A line's stored state: the highlighter state in the low byte, its memory
// above it.
int PackState(int state, int context) { return (state & 0xFF) | (context << 8); }
int StateOf(int packed) { return packed & 0xFF; }
int ContextOf(int packed) { return packed >> 8; }

} // namespace

TDCLexer::TDCLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString TDCLexer::description(int style) const
{
    if (style < 0 || style >= TextStyleCount)
        return {};
    return QString::fromLatin1(DefaultTextStyles().at(size_t(style)).Name);
}

void TDCLexer::SetTextStyles(const std::array<TTextStyle, TextStyleCount>& styles, const QFont& font,
                             const QColor& controlColor, const QColor& controlFontColor)
{
    setDefaultFont(font);
    setDefaultColor(controlFontColor);
    setDefaultPaper(controlColor);
    for (int i = 0; i < TextStyleCount; ++i) {
        const TTextStyle& s = styles.at(size_t(i));
        QFont f = font;
        f.setBold(s.FontStyle & fsBold);
        f.setItalic(s.FontStyle & fsItalic);
        f.setUnderline(s.FontStyle & fsUnderline);
        setFont(f, i);
        setColor(s.FontColor == clUseControlFont ? controlFontColor : ColorOfNumber(s.FontColor), i);
        setPaper(s.BackColor == clUseControlColor ? controlColor : ColorOfNumber(s.BackColor), i);
    }
}

void TDCLexer::styleText(int start, int end)
{
    QsciScintilla* control = editor();
    if (!control || end <= start)
        return;
    const int firstLine = int(control->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(control->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end - 1));
    const long lineCount = control->SendScintilla(QsciScintilla::SCI_GETLINECOUNT);

    int packed = firstLine > 0 ? int(control->SendScintilla(QsciScintilla::SCI_GETLINESTATE, firstLine - 1)) : 0;
    if (parser_)
        parser_->SetContext(ContextOf(packed));

    for (int line = firstLine; line <= lastLine && line < lineCount; ++line) {
        const long lineStart = control->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        const long lineEnd = control->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
        const long nextStart = line + 1 < lineCount
                                   ? control->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1)
                                   : control->SendScintilla(QsciScintilla::SCI_GETLENGTH);
        const int length = int(lineEnd - lineStart);
        // The line end takes the style of a state that goes on past it.
        const int total = int(nextStart - lineStart);
        styles_.assign(size_t(qMax(total, 1)), 0);
        if (parser_ && length > 0) {
            const auto* text = reinterpret_cast<const char*>(
                control->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, lineStart, long(length)));
            const int endState = parser_->ColorLine(text, length, StateOf(packed), styles_.data());
            packed = PackState(endState, parser_->Context());
        } else if (parser_) {
            const int endState = parser_->ColorLine("", 0, StateOf(packed), styles_.data());
            packed = PackState(endState, parser_->Context());
        }
        if (total > length && length > 0 && StateOf(packed) != 0)
            std::fill(styles_.begin() + length, styles_.begin() + total, styles_[size_t(length - 1)]);
        control->SendScintilla(QsciScintilla::SCI_STARTSTYLING, lineStart);
        control->SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, static_cast<unsigned long>(total),
                               reinterpret_cast<const char*>(styles_.data()));
        control->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, packed);
    }
}
