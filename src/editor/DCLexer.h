#pragma once
// Colours an editor control through its current highlighter. Each line's end
// state (with the highlighter's own memory) is kept here, so a line can be
// coloured without the lines before it; a change that alters a line's end
// state leaves the following lines to be coloured again, as the control asks
// for them. (Kept in the control, each state was a message and, when it
// changed, a note and a repaint request: an eighth of colouring a file for
// the first time.)

#include <array>
#include <vector>
#include <Qsci/qscilexercustom.h>

#include "settings/TextStyles.h"

class TCustomDCParser;

class TDCLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit TDCLexer(QObject* parent = nullptr);

    // The control lays a run of one style out as one piece, measured whole
    // through Qt at a cost that grows with the square of its length, and
    // again after every change in its line; it keeps the widths of pieces
    // shorter than 30 bytes it has seen. A comment of megabytes on one line
    // took seconds a key. So a run longer than LongRunLength is coloured in
    // pieces of a word and its blanks, at most MaxPieceLength bytes, every
    // other one in the twin of its style (the style + TextStyleCount),
    // which looks the same.
    static constexpr int LongRunLength = 256;
    static constexpr int MaxPieceLength = 24;
    // The control lays out a line again for every key typed in it, piece by
    // piece, and code has a piece for nearly every token and every blank
    // between them. In a line longer than TDCMemo::LongLineLimit a blank
    // that would look the same in the style before it (same paper, same
    // font weight and slant, no underline) takes that style: fewer pieces,
    // the same picture.
    static bool BlankLooksTheSame(const TTextStyle& blank, const TTextStyle& before);
    // The text style a style of the control stands for (a twin for its
    // original).
    static int TextStyleOf(int controlStyle) { return controlStyle % TextStyleCount; }

    void SetParser(TCustomDCParser* parser);
    // Whether colouring sets the lines' fold levels too (the highlighter
    // must fold); the highlighter then follows the blocks as it colours.
    void SetFolding(bool folding);
    bool Folding() const { return folding_; }
    // Whether colouring has given any line a fold level since ForgetLevels
    // (called once every line is back at the base level): until it does,
    // every line has the base level, which is the one new lines copy.
    bool GaveLevels() const { return gaveLevels_; }
    void ForgetLevels() { gaveLevels_ = false; }
    TCustomDCParser* Parser() const { return parser_; }

    // Fonts and colours of the sixteen styles; the control's own colours
    // stand in where a style takes them from the control.
    void SetTextStyles(const std::array<TTextStyle, TextStyleCount>& styles, const QFont& font,
                       const QColor& controlColor, const QColor& controlFontColor);

    const char* language() const override { return "ORX"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // A line left uncoloured while the user types in it (-1: none): see
    // TDCMemo::ChangeByUser.
    void SetDeferredLine(int line) { deferredLine_ = line; }
    int DeferredLine() const { return deferredLine_; }

private:
    TCustomDCParser* parser_ = nullptr;
    int deferredLine_ = -1;
    bool folding_ = false;
    bool gaveLevels_ = false;
    // The packed end state of each line coloured (see styleText).
    std::vector<int> lineStates_;
    std::vector<quint8> styles_;
    // For each control style, whether a blank of the blank style may take it.
    std::array<bool, 2 * TextStyleCount> blankJoins_{};
};
