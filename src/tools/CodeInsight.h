#pragma once
// Code insight in the editor windows: identifier completion (Ctrl+Space),
// parameter hints (typing "(" or Ctrl+Shift+Space), Find Declaration
// (Ctrl+click, the Search menu and the pop-up menu) and going back from it.
// Names come from the window's own text and from the declaration index of
// the primary file's folder, the open windows' folders, the unit search
// paths and the Free Pascal sources; the index is built on a worker thread
// at the first use and kept in a cache file, so the editor never waits for
// it.
//
// The module declares its commands in the command table; the frame places
// them in every editor window's Edit and Search menus and its pop-up menu,
// and tells the module what each window types.

class IWorkbench;
class TCommandTable;
class TEditForm;

namespace CodeInsight {

void Install(IWorkbench& workbench, TCommandTable& commands);
void Uninstall();

void FindDeclarationAtCaret(TEditForm* form);
// Back to where the last jump to a declaration started.
void BackFromDeclaration(TEditForm* form);
void CompleteIdentifier(TEditForm* form);
void ShowParameterHints(TEditForm* form);
// Typing: "(" opens the hints, "," and ")" bring them up to date.
void CharacterTyped(TEditForm* form, int character);
// The caret moved: the hints follow it, or close outside the call.
void CaretMoved(TEditForm* form);

// Starts building the index when it is not built or out of date; for
// tests, waits for it up to the time given; true when it is built.
bool WaitForIndex(int milliseconds);

} // namespace CodeInsight
