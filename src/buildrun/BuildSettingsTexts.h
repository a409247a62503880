/*
 * Groups the captions, labels and messages of each dialog as constexpr C strings, which the
 * dialogs turn into QStrings with fromLatin1. An "&" in a label marks the accelerator letter that
 * Qt underlines. The file filters pair a description with its patterns, separated by "|".
 */
#pragma once
// The fixed texts of the build settings dialogs.

// Compiler Options.
inline constexpr const char* CompilerOptionsCaption = "Compiler Options";
inline constexpr const char* SwitchesGroupCaption = "Switches";
inline constexpr const char* SizesGroupCaption = "Sizes";
inline constexpr const char* PrimaryFileGroupCaption = "Primary file:";
inline constexpr const char* Use16Caption = "Use 16-bit integers by default";
inline constexpr const char* Use32Caption = "Use 32-bit words by default";
inline constexpr const char* SaveCfgCaption = "Save Configuration File";
inline constexpr const char* ActiveWindowCaption = "Active window";
// Stays in the primary file box only until the dialog first shows and puts the primary file name
// there.
inline constexpr const char* NoActiveWindowText = "Active Window (none)";
inline constexpr const char* ChoosePrimaryFileTitle = "Choose primary file";
// Descriptions and pattern lists alternate, separated by "|"; inside a pattern list, ";" separates
// the patterns.
inline constexpr const char* PrimaryFileFilter =
    "Pascal files (*.pas;*.pp;*.dpr)|*.pas;*.pp;*.dpr|All files (*)|*";
inline constexpr const char* OkCaption = "OK";
inline constexpr const char* CancelCaption = "Cancel";
inline constexpr const char* HelpCaption = "Help";

// Directories/Conditionals.
inline constexpr const char* DirectoriesCaption = "Directories/Conditionals";
inline constexpr const char* RootPathLabel = "Roo&t Path:";
inline constexpr const char* StubNameLabel = "&Stub name:";
inline constexpr const char* CompilerNameLabel = "&Compiler:";
inline constexpr const char* SourcePathLabel = "Sourc&e path:";
inline constexpr const char* UnitPathLabel = "&Unit path:";
inline constexpr const char* ObjPathLabel = "OB&J path:";
inline constexpr const char* DefinesLabel = "Conditional &defines:";
// A define the compiler would refuse; %1 is the name as the box splits it.
inline constexpr const char* BadDefineText =
    "Conditional defines: \"%1\" is not a name the compiler takes. A define starts with a letter or "
    "\"_\" and holds only letters, digits and \"_\"; separate defines with \";\".";
inline constexpr const char* ChooseFolderTitle = "Choose folder";
inline constexpr const char* ChooseStubTitle = "Choose stub";
// Both cases of the extension are listed so that either one matches.
inline constexpr const char* StubFilter = "Programs (*.exe)|*.exe;*.EXE|All files (*)|*";

// Output Directory.
inline constexpr const char* OutputDirectoryCaption = "Output Directory";
inline constexpr const char* OutPathLabel = "&Output to specified directory:";
inline constexpr const char* OutPathCheckCaption = "Output to &source directory";

// Run Parameters.
inline constexpr const char* RunParametersCaption = "Run Parameters";
inline constexpr const char* ParametersLabel = "&Parameters";
// How many earlier parameter lines the box offers.
inline constexpr int ParameterHistorySize = 20;

// The OK and Cancel of the three smaller dialogs carry accelerators.
inline constexpr const char* OkAccelCaption = "&OK";
inline constexpr const char* CancelAccelCaption = "&Cancel";
inline constexpr const char* HelpAccelCaption = "&Help";
