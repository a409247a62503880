// The Pascal highlighter's fold rules (see PascalFolding.h). They run only
// for the few words and comments that fold, called from the colouring loop,
// and look at the line's text around them; the styles are not written yet.

#include "editor/PascalFolding.h"

#include <cstring>
#include <string_view>

#include "editor/DCParser.h"
#include "editor/PascalParser.h"
#include "settings/TextStyles.h"

using namespace DCScan;

namespace {

using TKind = TFoldState::TKind;

struct TLine {
    const quint8* Text;
    int Length;

    bool IsBlank(int i) const { return Text[i] == ' ' || Text[i] == '\t'; }
    int SkipBlanks(int i) const
    {
        while (i < Length && IsBlank(i))
            ++i;
        return i;
    }
    int WordEnd(int i) const
    {
        while (i < Length && Has(Text[i], ccWord))
            ++i;
        return i;
    }
};

// A class, object or interface type opens a block when it follows "=" (or
// "= packed") and is neither a forward declaration ("= class;"), a class
// reference ("= class of"), nor a whole declaration in one ("= class(E);").
bool OpensTypeBlock(const TLine& l, int start, int end)
{
    int i = start - 1;
    while (i >= 0 && l.IsBlank(i))
        --i;
    if (i >= 5 && WordIs(l.Text + i - 5, 6, "packed")) {
        i -= 6;
        while (i >= 0 && l.IsBlank(i))
            --i;
    }
    if (i < 0 || l.Text[i] != '=')
        return false;
    int j = l.SkipBlanks(end);
    if (j < l.Length && l.Text[j] == '(') {
        const void* close = std::memchr(l.Text + j, ')', size_t(l.Length - j));
        if (!close)
            return true;
        j = l.SkipBlanks(int(static_cast<const quint8*>(close) - l.Text) + 1);
    } else if (j + 2 <= l.Length && WordIs(l.Text + j, l.WordEnd(j) - j, "of")) {
        return false;
    }
    return !(j < l.Length && l.Text[j] == ';');
}

// A routine's keyword at start heads a routine, unless it names a
// procedural type: after "=", ":", "(", ",", "of" or "to".
bool IsRoutineHeader(const TLine& l, int start)
{
    int i = start - 1;
    while (i >= 0 && l.IsBlank(i))
        --i;
    if (i < 0)
        return true;
    const quint8 c = l.Text[i];
    if (c == '=' || c == ':' || c == '(' || c == ',')
        return false;
    if (!Has(c, ccWord))
        return true;
    int w = i;
    while (w > 0 && Has(l.Text[w - 1], ccWord))
        --w;
    return !WordIs(l.Text + w, i + 1 - w, "of") && !WordIs(l.Text + w, i + 1 - w, "to");
}

// A unit's interface part: its routine headers declare, they have no body.
constexpr int InterfacePartFlag = 0;
// A header's parameter list goes on in the next line.
constexpr int ParametersFlag = 1;

} // namespace

// A header waits for its body with the line-end check on (see
// FoldLineEnd); it ends when the header does.
void TPascalParser::EndHeader()
{
    FFold.Value &= ~(1u << (TFoldState::FlagShift + ParametersFlag) | 1u << (TFoldState::FlagShift + LineEndFlag));
}

void TPascalParser::DropHeaders()
{
    // fkPending and fkDeclared are the kinds with the high bit.
    static_assert((TFoldState::fkPending & TFoldState::fkDeclared & 2) && !(TFoldState::fkType & 2));
    if (!(FFold.Kind() & 2))
        return;
    while (FFold.Kind() & 2)
        CloseFold();
    EndHeader();
}

void TPascalParser::DropHeader()
{
    if (FFold.Kind() != TFoldState::fkPending)
        return;
    CloseFold();
    EndHeader();
}

void TPascalParser::DropHeaderBefore(const quint8* line, int at)
{
    if (FFold.Kind() != TFoldState::fkPending || FFold.Depth() != FFoldMin || FFold.Flag(ParametersFlag))
        return;
    for (int i = 0; i < at; ++i)
        if (line[i] != ' ' && line[i] != '\t')
            return;
    DropHeader();
}

void TPascalParser::CloseBlock()
{
    DropHeaders();
    CloseFold();
}

void TPascalParser::FoldRoutine(const quint8* line, int length, int start, int end)
{
    const TLine l{line, length};
    if (FFold.Flag(InterfacePartFlag) || FFold.Kind() == TFoldState::fkType || !IsRoutineHeader(l, start))
        return;
    // A header right after another: that one was a declaration.
    DropHeader();
    // So deep the block's kind would not be kept: it could not wait for
    // its body.
    if (FFold.Depth() >= TFoldState::KeptKinds)
        return;
    OpenFold(TFoldState::fkPending);
    EndHeader();
    FFold.SetFlag(LineEndFlag, true);
    // A parameter list left open goes on in the next line.
    const auto* open = static_cast<const quint8*>(std::memchr(line + end, '(', size_t(length - end)));
    if (open && !memrchr(open, ')', size_t(line + length - open)))
        FFold.SetFlag(ParametersFlag, true);
}

void TPascalParser::FoldWord(const quint8* line, int length, int start, int end, int action)
{
    // A field or method named like a keyword ("X.End", "&Begin") is none.
    if (start > 0 && (line[start - 1] == '.' || line[start - 1] == '&'))
        return;
    // The two most frequent first, tested in turn: a jump table's one
    // indirect jump is mispredicted more often here.
    if (action == pfClose) {
        CloseBlock();
        return;
    }
    if (action == pfBody) {
        // A routine's body goes on in its header's block.
        if (FFold.Kind() & 2) { // fkPending, fkDeclared
            FFold.SetKind(TFoldState::fkBlock);
            EndHeader();
        } else {
            OpenFold(TFoldState::fkBlock);
        }
        return;
    }
    switch (action) {
    case pfOpen: OpenFold(TFoldState::fkBlock); break;
    case pfCase:
        if (FFold.Kind() != TFoldState::fkType)
            OpenFold(TFoldState::fkBlock);
        break;
    case pfRecord: OpenFold(TFoldState::fkType); break;
    case pfType:
        if (OpensTypeBlock({line, length}, start, end))
            OpenFold(TFoldState::fkType);
        else if (WordIs(line + start, end - start, "interface"))
            FFold.SetFlag(InterfacePartFlag, true);
        break;
    case pfRoutine: FoldRoutine(line, length, start, end); break;
    case pfNoBody: DropHeader(); break;
    case pfImplementation:
        FFold.SetFlag(InterfacePartFlag, false);
        DropHeaders();
        break;
    default: break;
    }
}

void TPascalParser::FoldLineEnd(const char* text, int length, const quint8* styles)
{
    if (FFold.Kind() != TFoldState::fkPending) {
        // The header has local declarations, or a block opened after it:
        // nothing more to look for in its lines.
        if (!FFold.Flag(ParametersFlag))
            FFold.SetFlag(LineEndFlag, false);
        return;
    }
    // The header's own line: nothing is known yet.
    if (FFold.Depth() > FFoldMin)
        return;
    const auto* line = reinterpret_cast<const quint8*>(text);
    if (FFold.Flag(ParametersFlag)) {
        // A parameter list over several lines ends where a line closes
        // more brackets than it opens.
        int net = 0;
        for (int i = 0; i < length; ++i)
            if (styles[i] == tsDelimeters)
                net += line[i] == '(' ? 1 : line[i] == ')' ? -1 : 0;
        if (net < 0)
            FFold.SetFlag(ParametersFlag, false);
        return;
    }
    // The first word of a line after a header (and its parameters): local
    // declarations begin with a section's keyword; a comment line mostly
    // follows a declaration in a list of them, not a routine (a blank line
    // follows either).
    int i = 0;
    bool comment = false;
    for (; i < length && (styles[i] == tsWhitespace || styles[i] == tsComment); ++i)
        comment = comment || styles[i] == tsComment;
    if (i == length) {
        if (comment)
            DropHeader();
        return;
    }
    if (styles[i] != tsReservedWords)
        return;
    int end = i + 1;
    while (end < length && styles[end] == tsReservedWords)
        ++end;
    const quint8* w = line + i;
    const int n = end - i;
    if (WordIs(w, n, "var") || WordIs(w, n, "const") || WordIs(w, n, "type") || WordIs(w, n, "label")) {
        FFold.SetKind(TFoldState::fkDeclared);
        EndHeader();
    }
}

void TPascalParser::FoldDirective(const quint8* line, int length, int at)
{
    const int start = at + 2;
    int end = start;
    while (end < length && Has(line[end], ccLetter))
        ++end;
    const quint8* w = line + start;
    const int n = end - start;
    if (WordIs(w, n, "region") || WordIs(w, n, "if") || WordIs(w, n, "ifdef") || WordIs(w, n, "ifndef")
        || WordIs(w, n, "ifopt")) {
        DropHeaderBefore(line, at);
        OpenFold(TFoldState::fkBlock);
    } else if (WordIs(w, n, "endregion") || WordIs(w, n, "endif") || WordIs(w, n, "ifend")) {
        CloseBlock();
    } else if (WordIs(w, n, "else") || WordIs(w, n, "elseif")) {
        CloseBlock();
        OpenFold(TFoldState::fkBlock);
    }
}
