#pragma once
// The fixed numbers of the Environment Options dialog: its size, the ranges
// of its numeric boxes, the sample text and the help topics of its pages.

inline constexpr int EnvOptClientWidth = 440;
inline constexpr int EnvOptClientHeight = 402;
inline constexpr int SampleBoxHeight = 96;

inline constexpr int MaxHorizontalPosMin = 32, MaxHorizontalPosMax = 9999;
inline constexpr int SpacesInTabMin = 1, SpacesInTabMax = 256;
inline constexpr int BlockIndentMin = 0, BlockIndentMax = 256;
inline constexpr int TabStop1Min = 0, TabStop1Max = 98;
inline constexpr int TabStop2Min = 1, TabStop2Max = 99;
inline constexpr int RightMarginMin = 1, RightMarginMax = 4096;
inline constexpr int GutterWidthMin = 8, GutterWidthMax = 512;
inline constexpr int LeftIndentMin = 0, LeftIndentMax = 512;
inline constexpr int FontSizeMin = 1, FontSizeMax = 32;

// The font put into the font box when mono-sized fonts are switched.
inline constexpr const char* MonoFontName = "Courier";

inline constexpr const char* SampleLines[] = {
    "(* Hello World Program *)", "program Hello", "", "begin", "  Writeln('Hello World!');", "end.",
};

// Help topics of the pages "Preference", "Editor", "Display", "Code Templates".
inline constexpr const char* PageHelpTopics[] = {"VELMOR", "VELMOR_EDITOR", "VELMOR_DISPLAY",
                                                 "VELMOR_CODE_TEMPL"};
