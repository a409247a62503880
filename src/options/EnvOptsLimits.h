#pragma once
// The fixed numbers of the Environment Options dialog: its size, the ranges
// of its numeric boxes, the sample text and the help topics of its pages.

inline constexpr int EnvOptClientWidth = 440;
inline constexpr int EnvOptClientHeight = 402;
inline constexpr int SampleBoxHeight = 96;

// The ranges of the numeric boxes are the settings' own (loading keeps to
// them too).
#include "settings/EditorOptionRules.h"

// The font put into the font box when mono-sized fonts are switched.
inline constexpr const char* MonoFontName = "Courier";

inline constexpr const char* SampleLines[] = {
    "(* Hello World Program *)", "program Hello", "", "begin", "  Writeln('Hello World!');", "end.",
};

// Help topics of the pages "Preference", "Editor", "Display", "Code Templates".
inline constexpr const char* PageHelpTopics[] = {"VELMOR", "VELMOR_EDITOR", "VELMOR_DISPLAY",
                                                 "VELMOR_CODE_TEMPL"};
