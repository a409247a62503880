/*
 * Builds the five key mapping tables by appending each mapping's own rows to a shared base:
 * Classic, Epsilon and Visual Studio build on DefaultTable, and Brief builds straight on
 * BaseTable. A later row for the same key overrides an earlier one. LookUpKey and LookUpSecondKey
 * search a table from its end to honour that override. A key that is a chord's prefix answers
 * Prefix, and the next key then goes to LookUpSecondKey. The tables, names, menu keys and command
 * texts live in function-local statics built on first use, and KeyText, CommandText and
 * KeyMappingMarkdown turn them into readable text.
 */
#include "editor/KeyMappings.h"

#include <QHash>

namespace {

using C = TEditorCommand;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Keypad = Qt::KeypadModifier;
// IsChord tests Second for Key_unknown, so every single-key row carries NoKey there.
constexpr QKeyCombination NoKey(Qt::Key_unknown);

TKeyBinding K(QKeyCombination key, TEditorCommand command) { return {key, NoKey, command}; }
// Plain keys, wrapped in a QKeyCombination with no modifiers.
TKeyBinding K(Qt::Key key, TEditorCommand command) { return {QKeyCombination(key), NoKey, command}; }
// A chord: the prefix, then a plain key.
TKeyBinding Chord(QKeyCombination prefix, Qt::Key second, TEditorCommand command)
{
    // The second key is stored with no modifiers, since LookUpSecondKey strips Ctrl, Shift and
    // Keypad from the pressed key before comparing.
    return {prefix, QKeyCombination(second), command};
}

// The keys every mapping shares: the caret keys of the keyboard, with Shift
// to select and Alt+Shift to select a column.
QList<TKeyBinding> BaseTable()
{
    // Rows must match modifiers exactly, so Shift+Backspace and Shift+Return or Enter get rows of
    // their own; Shift+Tab arrives as Backtab with Shift, and is bound that way.
    return {
        K(Qt::Key_Left, C::CharLeft), K(Qt::Key_Right, C::CharRight),
        K(Qt::Key_Up, C::LineUp), K(Qt::Key_Down, C::LineDown),
        K(Ctrl | Qt::Key_Left, C::WordLeft), K(Ctrl | Qt::Key_Right, C::WordRight),
        K(Qt::Key_Home, C::LineStart), K(Qt::Key_End, C::LineEnd),
        K(Qt::Key_PageUp, C::PageUp), K(Qt::Key_PageDown, C::PageDown),
        K(Ctrl | Qt::Key_Home, C::DocStart), K(Ctrl | Qt::Key_End, C::DocEnd),
        K(Shift | Qt::Key_Left, C::SelCharLeft), K(Shift | Qt::Key_Right, C::SelCharRight),
        K(Shift | Qt::Key_Up, C::SelLineUp), K(Shift | Qt::Key_Down, C::SelLineDown),
        K(Ctrl | Shift | Qt::Key_Left, C::SelWordLeft),
        K(Ctrl | Shift | Qt::Key_Right, C::SelWordRight),
        K(Shift | Qt::Key_Home, C::SelLineStart), K(Shift | Qt::Key_End, C::SelLineEnd),
        K(Shift | Qt::Key_PageUp, C::SelPageUp), K(Shift | Qt::Key_PageDown, C::SelPageDown),
        K(Ctrl | Shift | Qt::Key_Home, C::SelDocStart),
        K(Ctrl | Shift | Qt::Key_End, C::SelDocEnd),
        K(Alt | Shift | Qt::Key_Left, C::RectCharLeft),
        K(Alt | Shift | Qt::Key_Right, C::RectCharRight),
        K(Alt | Shift | Qt::Key_Up, C::RectLineUp), K(Alt | Shift | Qt::Key_Down, C::RectLineDown),
        K(Ctrl | Qt::Key_Up, C::ScrollLineUp), K(Ctrl | Qt::Key_Down, C::ScrollLineDown),
        K(Qt::Key_Backspace, C::DeleteBack), K(Shift | Qt::Key_Backspace, C::DeleteBack),
        K(Qt::Key_Delete, C::DeleteChar),
        K(Ctrl | Qt::Key_Backspace, C::DeleteWordLeft), K(Ctrl | Qt::Key_Delete, C::DeleteWordRight),
        K(Qt::Key_Return, C::NewLine), K(Qt::Key_Enter, C::NewLine),
        K(Shift | Qt::Key_Return, C::NewLine), K(Shift | Qt::Key_Enter, C::NewLine),
        K(Qt::Key_Tab, C::Tab), K(Shift | Qt::Key_Backtab, C::BackTab),
        K(Qt::Key_Insert, C::ToggleOverwrite), K(Qt::Key_Escape, C::Cancel),
    };
}

QList<TKeyBinding> DefaultTable()
{
    // Adds the clipboard keys on Ins and Del, and Alt+Backspace as Undo, on top of the base keys.
    return BaseTable() + QList<TKeyBinding>{
        K(Shift | Qt::Key_Delete, C::Cut), K(Ctrl | Qt::Key_Insert, C::Copy),
        K(Shift | Qt::Key_Insert, C::Paste), K(Alt | Qt::Key_Backspace, C::Undo),
    };
}

// WordStar: Ctrl+K block commands, Ctrl+Q cursor commands. The single
// Ctrl+letter keys that the menus use (Ctrl+S, Ctrl+D, Ctrl+X, ...) stay
// with the menus.
QList<TKeyBinding> ClassicTable()
{
    // The prefix keys of the chords below; pressed alone, either makes LookUpKey answer Prefix.
    const QKeyCombination k = Ctrl | Qt::Key_K, q = Ctrl | Qt::Key_Q;
    // Built on DefaultTable, so all the Default keys stay; Ctrl+E and Ctrl+H are single keys here,
    // not chords.
    return DefaultTable() + QList<TKeyBinding>{
        K(Ctrl | Qt::Key_E, C::LineUp), K(Ctrl | Qt::Key_H, C::DeleteBack),
        Chord(k, Qt::Key_B, C::BlockBegin), Chord(k, Qt::Key_K, C::BlockEnd),
        Chord(k, Qt::Key_T, C::BlockMarkWord), Chord(k, Qt::Key_L, C::BlockMarkLine),
        Chord(k, Qt::Key_C, C::BlockCopy), Chord(k, Qt::Key_V, C::BlockMove),
        Chord(k, Qt::Key_Y, C::BlockDelete), Chord(k, Qt::Key_H, C::BlockHide),
        Chord(k, Qt::Key_I, C::BlockIndent), Chord(k, Qt::Key_U, C::BlockUnindent),
        Chord(q, Qt::Key_S, C::LineStart), Chord(q, Qt::Key_D, C::LineEnd),
        Chord(q, Qt::Key_E, C::WindowTop), Chord(q, Qt::Key_X, C::WindowBottom),
        Chord(q, Qt::Key_R, C::DocStart), Chord(q, Qt::Key_C, C::DocEnd),
        Chord(q, Qt::Key_Y, C::DeleteToLineEnd), Chord(q, Qt::Key_B, C::GotoBlockBegin),
        Chord(q, Qt::Key_K, C::GotoBlockEnd), Chord(q, Qt::Key_BracketLeft, C::MatchBrace),
        Chord(q, Qt::Key_BracketRight, C::MatchBrace),
    };
}

// Brief: marking and line commands on Alt+letter, the keypad's + and - to
// copy and cut, Insert to paste.
QList<TKeyBinding> BriefTable()
{
    // Built on BaseTable, so Shift+Del and the other Default clipboard keys are absent; its rows
    // for Insert, Ctrl+Home and Ctrl+End override the base rows with Paste, Top of window and
    // Bottom of window.
    return BaseTable() + QList<TKeyBinding>{
        K(Alt | Qt::Key_M, C::MarkStream), K(Alt | Qt::Key_A, C::MarkStream),
        K(Alt | Qt::Key_L, C::MarkLines), K(Alt | Qt::Key_C, C::MarkColumn),
        K(Alt | Qt::Key_D, C::DeleteLine), K(Alt | Qt::Key_K, C::DeleteToLineEnd),
        K(Alt | Qt::Key_U, C::Undo), K(Ctrl | Qt::Key_U, C::Redo),
        K(Alt | Qt::Key_I, C::ToggleOverwrite),
        K(Keypad | Qt::Key_Plus, C::Copy), K(Keypad | Qt::Key_Minus, C::Cut),
        K(Keypad | Qt::Key_Asterisk, C::Undo), K(Qt::Key_Insert, C::Paste),
        K(Ctrl | Qt::Key_PageUp, C::DocStart), K(Ctrl | Qt::Key_PageDown, C::DocEnd),
        K(Ctrl | Qt::Key_Home, C::WindowTop), K(Ctrl | Qt::Key_End, C::WindowBottom),
        K(Ctrl | Qt::Key_E, C::ScrollLineUp), K(Alt | Qt::Key_Backspace, C::DeleteWordRight),
    };
}

// Epsilon: the Emacs keys that no menu takes.
QList<TKeyBinding> EpsilonTable()
{
    // Alt+Backspace here overrides Default's Undo with Delete word left; Alt+<, Alt+> and Ctrl+@
    // are bound both with and without Shift, since a row must match the reported modifiers
    // exactly.
    return DefaultTable() + QList<TKeyBinding>{
        K(Ctrl | Qt::Key_B, C::CharLeft), K(Ctrl | Qt::Key_P, C::LineUp),
        K(Ctrl | Qt::Key_E, C::LineEnd), K(Ctrl | Qt::Key_H, C::DeleteBack),
        K(Ctrl | Qt::Key_K, C::KillToLineEnd), K(Ctrl | Qt::Key_O, C::OpenLine),
        // Ctrl+Space is the menus' Complete Identifier: the mark is set with
        // Emacs' other key for it, Ctrl+@.
        K(Ctrl | Qt::Key_L, C::CentreCaret), K(Ctrl | Qt::Key_At, C::MarkStream),
        K(Ctrl | Shift | Qt::Key_At, C::MarkStream),
        K(Alt | Qt::Key_D, C::DeleteWordRight), K(Alt | Qt::Key_Backspace, C::DeleteWordLeft),
        K(Alt | Shift | Qt::Key_Less, C::DocStart), K(Alt | Shift | Qt::Key_Greater, C::DocEnd),
        K(Alt | Qt::Key_Less, C::DocStart), K(Alt | Qt::Key_Greater, C::DocEnd),
        K(Alt | Qt::Key_U, C::UpperCase), K(Alt | Qt::Key_L, C::LowerCase),
        K(Ctrl | Qt::Key_Slash, C::Undo), K(Ctrl | Shift | Qt::Key_Underscore, C::Undo),
    };
}

// Visual Studio's editing keys.
QList<TKeyBinding> VisualStudioTable()
{
    // The bracket key gets rows as Ctrl+], Ctrl+Shift+] and Ctrl+Shift+}, each matched exactly;
    // Return and keypad Enter both insert a line below.
    return DefaultTable() + QList<TKeyBinding>{
        K(Ctrl | Qt::Key_L, C::LineCut), K(Ctrl | Shift | Qt::Key_L, C::DeleteLine),
        K(Ctrl | Shift | Qt::Key_Return, C::InsertLineBelow),
        K(Ctrl | Shift | Qt::Key_Enter, C::InsertLineBelow),
        K(Ctrl | Qt::Key_U, C::LowerCase),
        K(Ctrl | Qt::Key_BracketRight, C::MatchBrace),
        K(Ctrl | Shift | Qt::Key_BracketRight, C::SelectToBrace),
        K(Ctrl | Shift | Qt::Key_BraceRight, C::SelectToBrace),
        K(Alt | Qt::Key_Up, C::MoveLinesUp), K(Alt | Qt::Key_Down, C::MoveLinesDown),
        K(Alt | Shift | Qt::Key_T, C::LineTranspose),
    };
}

QKeyCombination WithoutKeypad(QKeyCombination key)
{
    // Only the keypad bit is dropped; Ctrl, Alt, Shift and Meta stay.
    return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
}

} // namespace

const QStringList& KeyMappingNames()
{
    // The order matches the tables array in KeyMappingTable: a name's index is its table's index.
    static const QStringList names = {QStringLiteral("Default"), QStringLiteral("Classic"),
                                      QStringLiteral("Brief"), QStringLiteral("Epsilon"),
                                      QStringLiteral("Visual Studio")};
    return names;
}

int KeyMappingIndex(const QString& name)
{
    // indexOf gives -1 for an unknown name, which qMax turns into 0.
    return qMax(0, int(KeyMappingNames().indexOf(name)));
}

const QList<TKeyBinding>& KeyMappingTable(int index)
{
    // Built on the first call; any index outside 0 to KeyMappingCount - 1 gives table 0.
    static const QList<TKeyBinding> tables[KeyMappingCount] = {
        DefaultTable(), ClassicTable(), BriefTable(), EpsilonTable(), VisualStudioTable()};
    return tables[index >= 0 && index < KeyMappingCount ? index : 0];
}

TKeyLookup LookUpKey(const QList<TKeyBinding>& table, QKeyCombination key)
{
    // First the key as pressed, then without the keypad bit: Keypad+Plus finds Brief's Copy row at
    // once, while Keypad+Left has no row and falls back to Left. For a key without the keypad bit,
    // both passes look up the same key.
    for (const QKeyCombination candidate : {key, WithoutKeypad(key)}) {
        // Later rows override the shared rows before them.
        for (auto it = table.crbegin(); it != table.crend(); ++it) {
            if (it->Key != candidate)
                continue;
            // The newest row for the key decides: in Classic, Ctrl+K matches a chord row and gives
            // Prefix with no command, so the caller must then use LookUpSecondKey.
            if (it->IsChord())
                return {TKeyLookup::Prefix, {}};
            return {TKeyLookup::Bound, it->Command};
        }
    }
    // None means the key is in no row, with or without the keypad bit.
    return {};
}

TKeyLookup LookUpSecondKey(const QList<TKeyBinding>& table, QKeyCombination prefix,
                           QKeyCombination key)
{
    // Ctrl, Keypad and Shift are dropped from the second key, while Alt and Meta are kept: after
    // Ctrl+K, Ctrl+B or Shift+B becomes plain B and finds Block begin, but Alt+B finds nothing.
    // The prefix must match exactly.
    const auto mods = key.keyboardModifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier | Qt::ShiftModifier);
    const QKeyCombination plain(mods, key.key());
    for (auto it = table.crbegin(); it != table.crend(); ++it)
        if (it->IsChord() && it->Key == prefix && it->Second == plain)
            return {TKeyLookup::Bound, it->Command};
    return {};
}

const QList<QKeyCombination>& MenuKeys()
{
    // A flat list built once on the first call; nothing in this file searches it.
    static const QList<QKeyCombination> keys = {
        // The frame's menus.
        Ctrl | Shift | Qt::Key_N, Alt | Qt::Key_F4, Alt | Qt::Key_0, Alt | Qt::Key_1,
        Alt | Qt::Key_2, Alt | Qt::Key_3, Alt | Qt::Key_4, Ctrl | Qt::Key_F8, Ctrl | Qt::Key_F9,
        Ctrl | Shift | Qt::Key_F9, Alt | Qt::Key_F9, QKeyCombination(Qt::Key_F6),
        Shift | Qt::Key_F6, QKeyCombination(Qt::Key_F1),
        // The debugger's commands in the Build menu.
        QKeyCombination(Qt::Key_F9), Shift | Qt::Key_F9, QKeyCombination(Qt::Key_F8), QKeyCombination(Qt::Key_F7),
        Shift | Qt::Key_F8, QKeyCombination(Qt::Key_F4), Ctrl | Qt::Key_F3, Ctrl | Qt::Key_F2,
        QKeyCombination(Qt::Key_F5), Ctrl | Qt::Key_F5,
        // The editor window's system menu.
        Ctrl | Qt::Key_F4,
        // The editor window's menus.
        Ctrl | Qt::Key_S, Ctrl | Qt::Key_X, Ctrl | Qt::Key_C, Ctrl | Qt::Key_V, Ctrl | Qt::Key_D,
        Ctrl | Qt::Key_Z, Ctrl | Shift | Qt::Key_Z, Ctrl | Qt::Key_A, Ctrl | Qt::Key_F,
        QKeyCombination(Qt::Key_F3), Ctrl | Qt::Key_R, Ctrl | Qt::Key_G, Ctrl | Qt::Key_N,
        Ctrl | Qt::Key_Y, Ctrl | Shift | Qt::Key_Y, Ctrl | Qt::Key_T, Ctrl | Qt::Key_W,
        Ctrl | Shift | Qt::Key_I, Ctrl | Shift | Qt::Key_U, Ctrl | Qt::Key_Return,
        Ctrl | Qt::Key_Enter, Ctrl | Alt | Qt::Key_F, Ctrl | Qt::Key_F1,
        Ctrl | Shift | Qt::Key_F, Ctrl | Shift | Qt::Key_C, Ctrl | Shift | Qt::Key_E,
        Ctrl | Qt::Key_Space, Ctrl | Shift | Qt::Key_Space, QKeyCombination(Qt::Key_F12), Alt | Qt::Key_Left,
        // The menu bar's Alt+letters: File, Edit, Search, View, Build,
        // Options, Window, Help.
        Alt | Qt::Key_F, Alt | Qt::Key_E, Alt | Qt::Key_S, Alt | Qt::Key_V, Alt | Qt::Key_B,
        Alt | Qt::Key_O, Alt | Qt::Key_W, Alt | Qt::Key_H,
    };
    return keys;
}

namespace {

QString KeyName(QKeyCombination key)
{
    // Key codes not in this hash fall through to the F-key range or to the character of the code.
    static const QHash<int, const char*> names = {
        {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}, {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"}, {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "PgUp"}, {Qt::Key_PageDown, "PgDown"}, {Qt::Key_Backspace, "Backspace"},
        {Qt::Key_Delete, "Del"}, {Qt::Key_Insert, "Ins"}, {Qt::Key_Return, "Enter"},
        {Qt::Key_Enter, "Keypad Enter"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Backtab, "Tab"},
        {Qt::Key_Escape, "Esc"}, {Qt::Key_Space, "Space"}, {Qt::Key_Plus, "+"},
        {Qt::Key_Minus, "-"}, {Qt::Key_Asterisk, "*"}, {Qt::Key_Slash, "/"},
        {Qt::Key_Underscore, "_"}, {Qt::Key_Less, "<"}, {Qt::Key_Greater, ">"},
        {Qt::Key_BracketLeft, "["}, {Qt::Key_BracketRight, "]"}, {Qt::Key_BraceRight, "}"},
    };
    // Modifiers are written first, then the key's name: Keypad with Plus gives "Keypad +", and
    // Ctrl+Shift+Left gives "Ctrl+Shift+Left".
    QString text;
    const auto mods = key.keyboardModifiers();
    // Modifiers always come out in the fixed order Ctrl, Alt, Shift, Keypad.
    if (mods & Qt::ControlModifier)
        text += QLatin1String("Ctrl+");
    if (mods & Qt::AltModifier)
        text += QLatin1String("Alt+");
    if (mods & Qt::ShiftModifier)
        text += QLatin1String("Shift+");
    if (mods & Qt::KeypadModifier)
        text += QLatin1String("Keypad ");
    const int code = int(key.key());
    // Backtab reads "Tab", so Shift+Backtab prints "Shift+Tab"; F-keys have consecutive codes, so
    // Key_F5 gives 5 and "F5"; other codes such as letters print as their character, Key_B as "B".
    if (const char* name = names.value(code))
        text += QLatin1String(name);
    else if (code >= Qt::Key_F1 && code <= Qt::Key_F35)
        text += QLatin1Char('F') + QString::number(code - Qt::Key_F1 + 1);
    else
        text += QChar(code);
    return text;
}

} // namespace

QString KeyText(const TKeyBinding& binding)
{
    QString text = KeyName(binding.Key);
    // The second key has no modifiers, so only its name follows the comma.
    if (binding.IsChord())
        text += QLatin1String(", ") + KeyName(binding.Second);
    return text;
}

QString CommandText(TEditorCommand command)
{
    // Built once; any command missing from it reads "?".
    static const QHash<int, const char*> texts = {
        {int(C::CharLeft), "Character left"}, {int(C::CharRight), "Character right"},
        {int(C::LineUp), "Line up"}, {int(C::LineDown), "Line down"},
        {int(C::WordLeft), "Word left"}, {int(C::WordRight), "Word right"},
        {int(C::LineStart), "Start of line (first non-blank, then column 1)"},
        {int(C::LineEnd), "End of line"}, {int(C::PageUp), "Page up"},
        {int(C::PageDown), "Page down"}, {int(C::DocStart), "Start of file"},
        {int(C::DocEnd), "End of file"}, {int(C::WindowTop), "Top of window"},
        {int(C::WindowBottom), "Bottom of window"},
        {int(C::SelCharLeft), "Select character left"}, {int(C::SelCharRight), "Select character right"},
        {int(C::SelLineUp), "Select line up"}, {int(C::SelLineDown), "Select line down"},
        {int(C::SelWordLeft), "Select word left"}, {int(C::SelWordRight), "Select word right"},
        {int(C::SelLineStart), "Select to start of line"}, {int(C::SelLineEnd), "Select to end of line"},
        {int(C::SelPageUp), "Select page up"}, {int(C::SelPageDown), "Select page down"},
        {int(C::SelDocStart), "Select to start of file"}, {int(C::SelDocEnd), "Select to end of file"},
        {int(C::RectCharLeft), "Column select left"}, {int(C::RectCharRight), "Column select right"},
        {int(C::RectLineUp), "Column select up"}, {int(C::RectLineDown), "Column select down"},
        {int(C::ScrollLineUp), "Scroll up one line"}, {int(C::ScrollLineDown), "Scroll down one line"},
        {int(C::CentreCaret), "Centre the caret line in the window"},
        {int(C::MatchBrace), "Go to the matching bracket"},
        {int(C::SelectToBrace), "Select to the matching bracket"},
        {int(C::DeleteBack), "Delete character left"}, {int(C::DeleteChar), "Delete character"},
        {int(C::DeleteWordLeft), "Delete word left"}, {int(C::DeleteWordRight), "Delete word right"},
        {int(C::DeleteLine), "Delete line"}, {int(C::DeleteToLineEnd), "Delete to end of line"},
        {int(C::DeleteToLineStart), "Delete to start of line"},
        {int(C::KillToLineEnd), "Cut to end of line (the line end when at it)"},
        {int(C::NewLine), "New line"}, {int(C::OpenLine), "Insert a line break after the caret"},
        {int(C::InsertLineAbove), "Insert a line above"}, {int(C::InsertLineBelow), "Insert a line below"},
        {int(C::Tab), "Tab (indents a block of lines)"}, {int(C::BackTab), "Outdent"},
        {int(C::ToggleOverwrite), "Insert / overwrite"}, {int(C::Cancel), "Cancel marking"},
        {int(C::Undo), "Undo"}, {int(C::Redo), "Redo"}, {int(C::Cut), "Cut"},
        {int(C::Copy), "Copy"}, {int(C::Paste), "Paste"}, {int(C::LineCut), "Cut line"},
        {int(C::LineCopy), "Copy line"}, {int(C::LineTranspose), "Swap line with the one above"},
        {int(C::MoveLinesUp), "Move lines up"}, {int(C::MoveLinesDown), "Move lines down"},
        {int(C::UpperCase), "Upper case"}, {int(C::LowerCase), "Lower case"},
        {int(C::MarkStream), "Mark: the selection follows the caret"},
        {int(C::MarkLines), "Mark whole lines"}, {int(C::MarkColumn), "Mark a column"},
        {int(C::BlockBegin), "Block begin"}, {int(C::BlockEnd), "Block end"},
        {int(C::BlockMarkWord), "Mark word as block"}, {int(C::BlockMarkLine), "Mark line as block"},
        {int(C::BlockCopy), "Copy block to the caret"}, {int(C::BlockMove), "Move block to the caret"},
        {int(C::BlockDelete), "Delete block"}, {int(C::BlockHide), "Hide / show block"},
        {int(C::BlockIndent), "Indent block"}, {int(C::BlockUnindent), "Outdent block"},
        {int(C::GotoBlockBegin), "Go to block begin"}, {int(C::GotoBlockEnd), "Go to block end"},
    };
    return QString::fromLatin1(texts.value(int(command), "?"));
}

QString KeyMappingMarkdown(int index)
{
    // The Markdown header and separator rows.
    QString text = QStringLiteral("| key | command |\n|---|---|\n");
    const QList<TKeyBinding>& table = KeyMappingTable(index);
    QList<QString> seen;
    // First pass: collect each distinct key text once.
    for (auto it = table.crbegin(); it != table.crend(); ++it) {
        const QString key = KeyText(*it);
        if (seen.contains(key))
            continue; // overridden by a later row
        seen.append(key);
    }
    // Second pass, in table order: removeOne fails for a key already printed, so its later rows
    // are skipped.
    for (const TKeyBinding& binding : table) {
        const QString key = KeyText(binding);
        // Print each key once, with the command that wins.
        if (!seen.removeOne(key))
            continue;
        // Each key is printed at its first row in table order but with the command of its last
        // row: Brief's Insert stands where BaseTable put it and reads Paste.
        const TKeyLookup found = binding.IsChord() ? LookUpSecondKey(table, binding.Key, binding.Second)
                                                   : LookUpKey(table, binding.Key);
        text += QStringLiteral("| %1 | %2 |\n").arg(key, CommandText(found.Command));
    }
    return text;
}
