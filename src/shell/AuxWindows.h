#pragma once
// The small windows of the workbench: the Window List, the character map,
// the Tip of the Day and the About box. They are made once, owned by the
// main window, and reached through the commands they declare in the View
// and Help menus.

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

// Makes the four windows, children of the workbench's main window, and
// declares their commands.
void MakeAuxWindows(IWorkbench& workbench, TCommandTable& commands);

// The main window's four windows (null members before MakeAuxWindows).
TAuxWindows AuxWindowsOf(const QWidget* mainWindow);

// "Show tips at startup": the tips dialog's check box, stored as the
// negation Disable Tips.
bool ShowTipsAtStartup();
void SetShowTipsAtStartup(bool show);

// At start-up: the Tip of the Day when "Show tips at startup" is on.
void ShowTipsAtStartUp(const QWidget* mainWindow);
