#pragma once
// The small windows of the workbench: the Window List, the character map,
// the Tip of the Day and the About box. Each is made the first time it is
// opened, owned by the main window from then on, and reached through the
// commands they declare in the View and Help menus.

class IWorkbench;
class QWidget;
class TCommandTable;
class TWinList;
class TCharacterMapForm;
class TTipsForm;
class TAboutBox;

struct TAuxWindows {
    TWinList* WinList = nullptr;
    TCharacterMapForm* CharacterMapForm = nullptr;
    TTipsForm* TipsForm = nullptr;
    TAboutBox* AboutBox = nullptr;
};

// Declares the four windows' commands; the windows will be children of the
// workbench's main window.
void MakeAuxWindows(IWorkbench& workbench, TCommandTable& commands);

// The four windows of the last main window given to MakeAuxWindows, made
// now if they were not yet (null members before MakeAuxWindows and once
// that window is gone).
TAuxWindows AuxWindows();

// "Show tips at startup": the tips dialog's check box, stored as the
// negation Disable Tips.
bool ShowTipsAtStartup();
void SetShowTipsAtStartup(bool show);

// At start-up: the Tip of the Day when "Show tips at startup" is on.
void ShowTipsAtStartUp(const QWidget* mainWindow);
