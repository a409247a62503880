#pragma once
// The fixed texts and sizes of the small windows: the Window List, the
// character map, the Tip of the Day and the About box.

// Window List.
inline constexpr const char* WinListCaption = "Window List";
inline constexpr int WinListWidth = 410;
inline constexpr int WinListHeight = 214;
inline constexpr int WinListMinWidth = 320;
inline constexpr int WinListMinHeight = 160;

// Character map.
inline constexpr const char* CharMapCaption = "Character Map [%1]";
inline constexpr int CharMapColumnWidth = 12;
inline constexpr int CharMapRowHeight = 16;
inline constexpr int CharMapFontPixels = 12;
inline constexpr const char* CharMapFontName = "Courier New";
inline constexpr int CharMapClientWidth = 219;
inline constexpr int CharMapClientHeight = 320;

// Tip of the Day.
inline constexpr const char* TipsCaption = "Tip of the Day";
inline constexpr const char* TipsHeading = "Did you know...";
inline constexpr const char* TipsHeadingFont = "Times New Roman";
inline constexpr int TipsHeadingPixels = 19;
inline constexpr const char* TipFieldFont = "Arial";
inline constexpr int TipFieldPixels = 13;
inline constexpr int TipsClientWidth = 411;
inline constexpr int TipsClientHeight = 251;

// The maker's addresses, shown by the tips dialog and the About box.
inline constexpr const char* MakerName = "ORX Development";
inline constexpr const char* MakerWebAddress = "https://www.orxpascal.example/";
inline constexpr const char* MakerSupportAddress = "support@orxpascal.example";

// About box.
inline constexpr const char* AboutCaption = "About ORX Pascal";
inline constexpr const char* AboutVersion = "Version 3.90";
inline constexpr const char* AboutEdition = "Lite Edition";
inline constexpr const char* AboutMakerLine = "Copyright \u00A9 ORX Development. All rights reserved.";
inline constexpr const char* AboutPhysMemCaption = "Physical Memory Available to Windows:";
inline constexpr const char* AboutMemInUseCaption = "Memory in Use";
inline constexpr const char* AboutTitleFont = "Impact";
inline constexpr int AboutTitlePixels = 45;
inline constexpr const char* CopyLinkLocationText = "Copy Link Location";
inline constexpr int AboutClientWidth = 330;
inline constexpr int AboutClientHeight = 242;
inline constexpr int LogoWidth = 89;
inline constexpr int LogoHeight = 73;
