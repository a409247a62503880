#include "editor/DCLexer.h"

#include <algorithm>
#include <cstring>

#include <Qsci/qsciscintilla.h>

#include "editor/DCMemo.h"
#include "editor/DCParser.h"
#include "editor/HeldBackNotes.h"

namespace {

// A line's stored state: the highlighter state in the low four bits, its
// memory in the next four and the fold state at the line's end above them.
static_assert(TStringsParser::StateCount <= 16 && 8 + TFoldState::Bits <= 32);
int PackState(int state, int context, TFoldState fold)
{
    return int((quint32(state) & 0xF) | (quint32(context) & 0xF) << 4 | fold.Value << 8);
}
int StateOf(int packed) { return packed & 0xF; }
int ContextOf(int packed) { return (packed >> 4) & 0xF; }
TFoldState FoldOf(int packed) { return {quint32(packed) >> 8}; }

// Styles go to the control in chunks of whole lines of about this size.
constexpr long StylingChunk = 1 << 20;

// The line states kept for a text that lost most of its lines go once they
// are more than twice its lines and this many more.
constexpr size_t StatesKeptBeyondText = 4096;

// Colouring a file for the first time (or after a change near its top)
// gives nearly every line a new fold level and styles, and the control
// answers with notes to its container and, outside a paint, repaint
// requests for lines and the margin: more work than the colouring itself.
// From this many lines on, the style notes (which nothing here reads) are
// held back and the viewport repainted once at the end. Fold levels are
// reported to the editor directly (below).
constexpr int QuietStylingLines = 256;
constexpr long StyleNotes = QsciScintillaBase::SC_MOD_CHANGESTYLE;

// Inside a paint the control asks for no repaint; outside one its requests
// stop at the viewport while this lives, and one for all of it follows
// (when the viewport took them before).
class TOneRepaint {
public:
    TOneRepaint(QWidget& viewport, bool many)
        : viewport_(viewport), on_(many && !viewport.paintingActive() && viewport.updatesEnabled())
    {
        if (on_)
            viewport_.setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    ~TOneRepaint()
    {
        if (!on_)
            return;
        viewport_.setAttribute(Qt::WA_UpdatesDisabled, false);
        viewport_.update();
    }
    TOneRepaint(const TOneRepaint&) = delete;
    TOneRepaint& operator=(const TOneRepaint&) = delete;

private:
    QWidget& viewport_;
    const bool on_;
};

// Brackets the setting of fold levels for the editor (see
// TDCMemo::FoldLevelsChanging), which hears of each change from the lexer
// instead of through the control's notes (held back while the lexer
// colours): those went to every listener of the control's changes, one
// signal a line, and cost a sixth of colouring a file for the first time.
constexpr long FoldNotes = QsciScintillaBase::SC_MOD_CHANGEFOLD | QsciScintillaBase::SC_MOD_CHANGEMARKER;

class TFoldLevelsChanging {
public:
    TFoldLevelsChanging(QsciScintilla& control, TDCMemo* memo) : control_(control), memo_(memo)
    {
        if (memo_)
            memo_->FoldLevelsChanging();
    }
    ~TFoldLevelsChanging()
    {
        if (memo_)
            memo_->FoldLevelsChanged();
    }
    // Gives the line its level, when it has another.
    void Set(int line, int level)
    {
        const int previous = int(control_.SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, line));
        if (previous == level)
            return;
        control_.SendScintilla(QsciScintillaBase::SCI_SETFOLDLEVEL, line, level);
        if (memo_)
            memo_->FoldLevelChanged(line, level, previous);
    }
    TFoldLevelsChanging(const TFoldLevelsChanging&) = delete;
    TFoldLevelsChanging& operator=(const TFoldLevelsChanging&) = delete;

private:
    QsciScintilla& control_;
    TDCMemo* const memo_;
};

bool IsUtf8Continuation(char c) { return (quint8(c) & 0xC0) == 0x80; }

// Where the piece of a long run that starts at start ends: after the first
// blank that a word follows, as a word and its blanks repeat in any text;
// else after MaxPieceLength bytes, moved on to the start of a character so
// that no character gets two styles.
int PieceEnd(const char* text, int start, int runEnd)
{
    const int limit = std::min(start + TDCLexer::MaxPieceLength, runEnd);
    for (int at = start + 1; at < limit; ++at)
        if (text[at - 1] == ' ' && text[at] != ' ')
            return at;
    int at = limit;
    while (at < runEnd && IsUtf8Continuation(text[at]))
        ++at;
    return at;
}

// Cuts the runs of one style longer than TDCLexer::LongRunLength into
// pieces that alternate between the style and its twin.
void CutLongRuns(const char* text, quint8* styles, int length)
{
    int start = 0;
    while (start < length) {
        const quint8 style = styles[start];
        int end = start + 1;
        while (end < length && styles[end] == style)
            ++end;
        if (end - start > TDCLexer::LongRunLength) {
            bool twin = false;
            for (int at = start; at < end; twin = !twin) {
                const int pieceEnd = PieceEnd(text, at, end);
                if (twin)
                    std::fill(styles + at, styles + pieceEnd, quint8(style + TextStyleCount));
                at = pieceEnd;
            }
        }
        start = end;
    }
}

// Gives each blank of the blank style in a long line the style before it
// where it looks the same there (see TDCLexer::BlankLooksTheSame).
void JoinBlanks(const char* text, quint8* styles, int length, const std::array<bool, 2 * TextStyleCount>& joins)
{
    for (int at = 1; at < length; ++at)
        if (styles[at] == tsWhitespace && text[at] == ' ' && joins[styles[at - 1]])
            styles[at] = styles[at - 1];
}

// Blank lines take the fold level of the line after them when it is lower:
// a fold ends at its last line of text, and a declaration followed by blank
// lines heads no fold of them alone.
constexpr int MaxBlankLookBack = 64;

bool IsBlank(const char* text, long length)
{
    for (long i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\t')
            return false;
    return true;
}

bool IsBlankLine(QsciScintilla& control, int line)
{
    return control.SendScintilla(QsciScintilla::SCI_GETLINEINDENTPOSITION, line)
           == control.SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
}

void LowerBlankLines(QsciScintilla& control, int first, int end, int depth)
{
    const long level = QsciScintilla::SC_FOLDLEVELBASE + depth;
    for (int line = first; line < end; ++line)
        if ((control.SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, line) & QsciScintilla::SC_FOLDLEVELNUMBERMASK)
            > level)
            control.SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, line, level);
}

} // namespace

TDCLexer::TDCLexer(QObject* parent) : QsciLexerCustom(parent) {}

void TDCLexer::SetParser(TCustomDCParser* parser)
{
    parser_ = parser;
    if (parser_)
        parser_->SetFolding(folding_);
}

void TDCLexer::SetFolding(bool folding)
{
    folding_ = folding;
    if (parser_)
        parser_->SetFolding(folding);
}

QString TDCLexer::description(int style) const
{
    // The twins are named too: the control sets up only the styles that
    // have a name.
    if (style < 0 || style >= 2 * TextStyleCount)
        return {};
    return QString::fromLatin1(DefaultTextStyles().at(size_t(TextStyleOf(style))).Name);
}

bool TDCLexer::BlankLooksTheSame(const TTextStyle& blank, const TTextStyle& before)
{
    constexpr quint8 shape = fsBold | fsItalic;
    return blank.BackColor == before.BackColor && (blank.FontStyle & shape) == (before.FontStyle & shape)
           && !(blank.FontStyle & fsUnderline) && !(before.FontStyle & fsUnderline);
}

void TDCLexer::SetTextStyles(const std::array<TTextStyle, TextStyleCount>& styles, const QFont& font,
                             const QColor& controlColor, const QColor& controlFontColor)
{
    for (int style = 0; style < 2 * TextStyleCount; ++style)
        blankJoins_.at(size_t(style)) =
            BlankLooksTheSame(styles.at(tsWhitespace), styles.at(size_t(TextStyleOf(style))));
    setDefaultFont(font);
    setDefaultColor(controlFontColor);
    setDefaultPaper(controlColor);
    for (int i = 0; i < TextStyleCount; ++i) {
        const TTextStyle& s = styles.at(size_t(i));
        QFont f = font;
        f.setBold(s.FontStyle & fsBold);
        f.setItalic(s.FontStyle & fsItalic);
        f.setUnderline(s.FontStyle & fsUnderline);
        for (const int style : {i, i + TextStyleCount}) {
            setFont(f, style);
            setColor(s.FontColor == clUseControlFont ? controlFontColor : ColorOfNumber(s.FontColor), style);
            setPaper(s.BackColor == clUseControlColor ? controlColor : ColorOfNumber(s.BackColor), style);
        }
    }
}

void TDCLexer::styleText(int start, int end)
{
    QsciScintilla* control = editor();
    if (!control || end <= start)
        return;
    // The control asks from the start of a line; colour whole lines up to
    // the end of the line that holds the last position asked for.
    int firstLine = int(control->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    if (firstLine == deferredLine_) {
        // Marked as coloured as it stands: while colouring is asked for, the
        // control checks the whole line's layout again at every paint.
        control->SendScintilla(QsciScintilla::SCI_STARTSTYLING, end);
        return;
    }
    const int lastLine = int(control->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end - 1));
    const long lineCount = control->SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
    // The blank lines just before take their level from the first line
    // coloured now: coloured again with it (as a blank line they cost
    // nothing), they get their own level back before that one is applied.
    if (folding_)
        for (int back = 0; back < MaxBlankLookBack && firstLine > 0 && IsBlankLine(*control, firstLine - 1); ++back)
            --firstLine;
    const long rangeStart = control->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, firstLine);
    const long rangeEnd = lastLine + 1 < lineCount
                              ? control->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, lastLine + 1)
                              : control->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const long rangeLength = rangeEnd - rangeStart;
    if (rangeLength <= 0)
        return;
    const bool many = lastLine - firstLine >= QuietStylingLines;
    TDCMemo* const memo = folding_ ? qobject_cast<TDCMemo*>(control) : nullptr;
    const THeldBackNotes notes(*control, (many ? StyleNotes : 0L) | (memo ? FoldNotes : 0L));
    const TOneRepaint repaint(*control->viewport(), many);
    TFoldLevelsChanging levels(*control, memo);
    gaveLevels_ = gaveLevels_ || folding_;

    // One look at the text, and one styling call for each chunk of whole
    // lines: per-line messages would dominate the colouring, and one buffer
    // for the whole range would hold a style byte per character of the file.
    const auto* text = reinterpret_cast<const char*>(
        control->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, rangeStart, rangeLength));

    // Every line before the control's end of styling has been coloured
    // since it last changed (a change moves that end back to it), so the
    // state kept for the line before the first one is current, even when
    // lines were inserted or removed further down.
    // The states reach as far as the text has been coloured.
    if (lineStates_.size() < size_t(lastLine) + 1) {
        lineStates_.resize(size_t(lastLine) + 1);
    } else if (lineStates_.size() > 2 * size_t(lineCount) + StatesKeptBeyondText) {
        lineStates_.resize(size_t(lineCount));
        lineStates_.shrink_to_fit();
    }
    int packed = firstLine > 0 && size_t(firstLine) <= lineStates_.size() ? lineStates_[size_t(firstLine - 1)] : 0;
    if (parser_)
        parser_->SetContext(ContextOf(packed));

    // The blank lines before the next line that is not.
    int blankRun = -1;

    long chunkStart = 0;
    long offset = 0;
    for (int line = firstLine; offset < rangeLength; ++line) {
        const char* lineText = text + offset;
        const auto* newline = static_cast<const char*>(memchr(lineText, '\n', size_t(rangeLength - offset)));
        const long total = newline ? newline - lineText + 1 : rangeLength - offset;
        long length = newline ? total - 1 : total;
        if (length > 0 && lineText[length - 1] == '\r')
            --length;
        if (styles_.size() < size_t(offset + total - chunkStart))
            styles_.resize(size_t(offset + total - chunkStart));
        quint8* lineStyles = styles_.data() + (offset - chunkStart);
        quint8 endStyle = 0;
        if (parser_) {
            TFoldState fold = FoldOf(packed);
            if (folding_)
                parser_->StartFoldLine(fold);
            const int endState = parser_->ColorLine(lineText, int(length), StateOf(packed), lineStyles);
            // The fold levels read the highlighter's own styles, before long
            // runs are cut into twins.
            if (folding_) {
                const TFoldLine f = parser_->EndFoldLine(lineText, int(length), lineStyles);
                fold = f.End;
                int level = QsciScintilla::SC_FOLDLEVELBASE + f.MinDepth;
                if (f.End.Depth() > f.MinDepth)
                    level |= QsciScintilla::SC_FOLDLEVELHEADERFLAG;
                levels.Set(line, level);
                if (IsBlank(lineText, length)) {
                    if (blankRun < 0)
                        blankRun = line;
                } else if (blankRun >= 0) {
                    LowerBlankLines(*control, blankRun, line, f.MinDepth);
                    blankRun = -1;
                }
            }
            if (length > TDCMemo::LongLineLimit)
                JoinBlanks(lineText, lineStyles, int(length), blankJoins_);
            if (length > LongRunLength)
                CutLongRuns(lineText, lineStyles, int(length));
            packed = PackState(endState, parser_->Context(), fold);
            // The line end takes the style of a state that goes on past it.
            if (length > 0 && StateOf(packed) != 0)
                endStyle = lineStyles[length - 1];
        } else {
            std::fill(lineStyles, lineStyles + length, quint8(0));
        }
        std::fill(lineStyles + length, lineStyles + total, endStyle);
        lineStates_[size_t(line)] = packed;
        offset += total;
        if (offset - chunkStart >= StylingChunk || offset == rangeLength) {
            control->SendScintilla(QsciScintilla::SCI_STARTSTYLING, rangeStart + chunkStart);
            control->SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, static_cast<unsigned long>(offset - chunkStart),
                                   reinterpret_cast<const char*>(styles_.data()));
            chunkStart = offset;
        }
    }
    // A buffer grown for one long line is not kept.
    if (styles_.capacity() > 2 * StylingChunk)
        std::vector<quint8>().swap(styles_);
}
