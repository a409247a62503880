#pragma once
// The small windows of the workbench: the Window List, the character map,
// the Tip of the Day and the About box. They are made once, owned by the
// frame, and reached through the frame's View and Help items.

class TFrameForm;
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

// Makes the four windows and connects the frame's items to them.
void MakeAuxWindows(TFrameForm* frame);

// The frame's four windows (null members before MakeAuxWindows).
TAuxWindows AuxWindowsOf(const TFrameForm* frame);

// At start-up: the Tip of the Day when "Show tips at startup" is on.
void ShowTipsAtStartUp(TFrameForm* frame);
