#pragma once
// The editor's five key mappings as tables of (keys, command). A binding is
// one key, or a prefix key followed by a second key (Ctrl+K B). No table
// takes a key that a menu of the program uses: MenuKeys lists them, and a
// menu always wins over a mapping.

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>

enum class TEditorCommand {
    // Caret movement; each has a selecting variant below.
    CharLeft, CharRight, LineUp, LineDown, WordLeft, WordRight, LineStart, LineEnd,
    PageUp, PageDown, DocStart, DocEnd, WindowTop, WindowBottom,
    SelCharLeft, SelCharRight, SelLineUp, SelLineDown, SelWordLeft, SelWordRight,
    SelLineStart, SelLineEnd, SelPageUp, SelPageDown, SelDocStart, SelDocEnd,
    RectCharLeft, RectCharRight, RectLineUp, RectLineDown,
    ScrollLineUp, ScrollLineDown, CentreCaret, MatchBrace, SelectToBrace,
    // Editing.
    DeleteBack, DeleteChar, DeleteWordLeft, DeleteWordRight, DeleteLine,
    DeleteToLineEnd, DeleteToLineStart, KillToLineEnd, NewLine, OpenLine, InsertLineAbove,
    InsertLineBelow, Tab, BackTab, ToggleOverwrite, Cancel, Undo, Redo, Cut, Copy, Paste,
    LineCut, LineCopy, LineTranspose, MoveLinesUp, MoveLinesDown, UpperCase, LowerCase,
    // Marking: a selection that grows as the caret moves.
    MarkStream, MarkLines, MarkColumn,
    // Blocks that stay marked while the caret moves (Ctrl+K B ... Ctrl+K K).
    BlockBegin, BlockEnd, BlockMarkWord, BlockMarkLine, BlockCopy, BlockMove, BlockDelete,
    BlockHide, BlockIndent, BlockUnindent, GotoBlockBegin, GotoBlockEnd,
};

struct TKeyBinding {
    QKeyCombination Key;
    QKeyCombination Second; // Qt::Key_unknown: a single key
    TEditorCommand Command;
    bool IsChord() const { return Second.key() != Qt::Key_unknown; }
};

constexpr int KeyMappingCount = 5;

// "Default", "Classic", "Brief", "Epsilon", "Visual Studio".
const QStringList& KeyMappingNames();
// The index of a mapping name, or 0 ("Default") for an unknown name.
int KeyMappingIndex(const QString& name);
// The table of a mapping (by index; an unknown index gives "Default").
const QList<TKeyBinding>& KeyMappingTable(int index);

// What a key does in a mapping. The second key of a chord matches with or
// without Ctrl (Ctrl+K B and Ctrl+K Ctrl+B). A key with the keypad modifier
// that no binding names with it is looked up without it.
struct TKeyLookup {
    enum TKind { None, Prefix, Bound } Kind = None;
    TEditorCommand Command{};
};
TKeyLookup LookUpKey(const QList<TKeyBinding>& table, QKeyCombination key);
TKeyLookup LookUpSecondKey(const QList<TKeyBinding>& table, QKeyCombination prefix,
                           QKeyCombination key);

// The keys that the menus of the program use, shortcuts and the Alt+letter
// of the menu bar; no mapping binds them.
const QList<QKeyCombination>& MenuKeys();

// Readable text of a binding ("Ctrl+K, B") and of a command ("Block begin"),
// for the README and the help's editor-shortcuts topic.
QString KeyText(const TKeyBinding& binding);
QString CommandText(TEditorCommand command);
// A Markdown table of one mapping: key, command.
QString KeyMappingMarkdown(int index);
