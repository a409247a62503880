#pragma once
// Loading the environment settings at start-up and saving them at shutdown.
// The machine-wide part holds the installation layout and the compiler
// switches; the per-user part everything else.

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

#include "settings/EnvironmentSettings.h"

inline constexpr const char* SettingsKeyPath = "SOFTWARE\\ORX Development\\ORX Pascal Lite 3";
inline constexpr qint32 SettingsRevision = 390;
inline constexpr const char* SamplesFolderName = "/SAMPLES";
inline constexpr const char* DefaultCompilerPath = "/BIN/ORXPC.IDE";

// Settings held by windows rather than by the record: the frame's normal
// geometry and state, the tool bar's look, the tips check box, the output
// pane and the Run button. Filled with the windows' current state before
// loading (so absent values keep it) and before saving.
struct TComponentSettings {
    qint32 FrameHeight = 452;
    qint32 FrameWidth = 659;
    qint32 FrameTop = 0;
    qint32 FrameLeft = 0;
    qint32 FrameState = wsMaximized;
    bool FlatToolBar = true;
    bool DisableTips = false;
    std::optional<bool> OutputWindowShown; // on loading: only when stored
    bool ShowRunButton = true;
};

// Makes sure the key exists and RootDir is stored; RootDir and BinSubdir
// take the installation's values. A root that cannot be written is skipped.
void PrepareSettingsKey();

// Reads the stored values into the record and the components. Last File 5
// to 1 go to addToReopenList in that order. Returns false on a first-run
// start (no or another revision stamp): then only the current directory
// moves to the samples folder and nothing else is read.
// A settings file that exists but cannot be read (not a regular file, no
// access) leaves the defaults in force; *problem then says why.
bool LoadSettings(TComponentSettings& components,
                  const std::function<void(const QString&)>& addToReopenList, QString* problem = nullptr);

// Writes the record, the components, the current directory and the Reopen
// entries. A machine-wide part that cannot be written is skipped; false with
// *error when the per-user part could not be written.
bool SaveSettings(const TComponentSettings& components, const QStringList& reopenEntries,
                  QString* error);
