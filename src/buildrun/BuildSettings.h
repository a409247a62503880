#pragma once
// The rules of the build settings dialogs (Compiler Options,
// Directories/Conditionals, Output Directory), without their windows: what
// each dialog shows for a configuration, which size texts it accepts, and
// what confirming it stores.

#include <array>
#include <limits>
#include <optional>
#include <QString>

#include "settings/CompilerConfig.h"

struct TEnvironmentSettings;

// --- Compiler Options ---

// The size boxes of the compiler options, in the order they are stored.
enum TSizeBox { sbRes, sbExe, sbObj, sbStack, SizeBoxCount };

struct TSizeBoxInfo {
    const char* Name;  // the box in the dialog
    const char* Label;
    qint32 TCFGInfo::*Field;
    qint32 Min;
    qint32 Max;
};

// The limits a box accepts when the user leaves it or confirms the dialog.
inline constexpr qint32 MinModuleSize = 100000;       // EXE and OBJ sizes
inline constexpr qint32 MinStackSize = 1024;
inline constexpr qint32 MaxStackOrResSize = 1073741824; // 1024 MB

inline constexpr std::array<TSizeBoxInfo, SizeBoxCount> SizeBoxes = {{
    {"ResSizeBox", "Max resource size:", &TCFGInfo::ResMax, std::numeric_limits<qint32>::min(), MaxStackOrResSize},
    {"ExeSizeBox", "Max EXE size:", &TCFGInfo::ExeMax, MinModuleSize, std::numeric_limits<qint32>::max()},
    {"ObjSizeBox", "Max OBJ size:", &TCFGInfo::ObjMax, MinModuleSize, std::numeric_limits<qint32>::max()},
    {"StackSizeBox", "Stack size:", &TCFGInfo::Stack, MinStackSize, MaxStackOrResSize},
}};

// The box's number when its text is a whole number within the box's limits.
std::optional<qint32> SizeBoxValue(TSizeBox box, const QString& text);
// What a box holds after the user leaves it: its text when acceptable,
// otherwise the configuration's value in decimal.
QString SizeBoxTextOnExit(TSizeBox box, const QString& text, qint32 current);
// Why the box's text cannot be stored, for the user; empty when it can.
QString SizeBoxProblem(TSizeBox box, const QString& text);

// What the Compiler Options dialog shows and the user changes.
struct TCompilerOptionsState {
    bool SaveCfg = false;
    std::array<QString, SizeBoxCount> Sizes;
    std::array<bool, CompilerSwitchCount> Switches{};
    bool Use16 = false; // "USE16" is one of the units
    bool Use32 = false; // "USE32" is one of the units
    bool operator==(const TCompilerOptionsState&) const = default;
};

TCompilerOptionsState CompilerOptionsOf(const TCFGInfo& config);
// Stores a confirmed dialog: SaveCfg; the MS-DOS target (with its stub
// when another kind was in force when the dialog was opened); the sizes the
// dialog accepts; every switch; "USE16" and "USE32" added once or removed.
void StoreCompilerOptions(const TCompilerOptionsState& state, int targetWhenOpened, TCFGInfo& config);

// --- Directories/Conditionals ---

// The defines as the user sees them: in list order, separated by ";".
QString JoinDefines(const TConfigList& defines);
// Empties the list and adds the names of the text: runs of letters A to Z,
// digits and "_" after upper-casing; any other character ends a name.
void ParseDefines(const QString& text, TConfigList& defines);
// Why the defines text cannot be stored, naming the first of its names the
// compiler would refuse ("1" out of "x-1"); empty when every name is one
// the compiler takes.
QString DefinesProblem(const QString& text);

struct TDirectoriesState {
    QString RootDir;
    QString Compiler;
    QString Stub;
    bool StubEnabled = true; // only the MS-DOS target takes a stub of its own
    QString SrcPath;
    QString ObjPath;    // the unit path
    QString ObjImpPath; // the OBJ path
    QString Defines;
    bool operator==(const TDirectoriesState&) const = default;
};

TDirectoriesState DirectoriesOf(const TCFGInfo& config, const TEnvironmentSettings& settings);
void StoreDirectories(const TDirectoriesState& state, TCFGInfo& config, TEnvironmentSettings& settings);

// --- Output Directory ---

// "Output to source directory" clears the output folder; otherwise the box's
// text is taken as it stands (empty also means the source folder).
void StoreOutPath(bool toSourceDirectory, const QString& folder, TCFGInfo& config);
