#pragma once
// How the build commands look for a primary file: its title, the captions
// and hints that name it, which commands its kind allows and which pictures
// the Execute command shows.

#include <QString>

// The file's name without its folder, with an extension of three letters
// ("hello.pas" gives "hello") or four ("index.html" gives "index") removed;
// one- and two-letter extensions stay.
QString PrimaryFileTitle(const QString& fileName);

struct TBuildCaptions {
    QString ExecuteHint, ExecuteCaption;
    QString CompileHint, CompileCaption;
    QString MakeHint, MakeCaption;
    QString BuildHint, BuildCaption;
};

// The captions naming the primary file (title T): hints "Compile T", menu
// captions "Compile "T"", and "Browse" in place of "Execute" for HTML.
TBuildCaptions BuildCaptionsFor(const QString& title, int primaryFileKind);

// The plain captions shown while no build command can run.
TBuildCaptions PlainBuildCaptions();
inline constexpr const char* PlainRunHint = "Run";

// Which commands a kind of primary file allows, and the pictures of Execute.
struct TBuildCommandRules {
    bool RunAndCompile;    // Run, Compile, Make, Build and Parameters
    bool Execute;          // Execute (or Browse)
    int ExecuteImage;      // of the Execute command (item and button)
    int RunImage;          // of the Run button; -1 leaves it
};
TBuildCommandRules BuildCommandRulesFor(int primaryFileKind);

// The build commands whose state follows the primary file.
enum class TBuildCommandId { Execute, Run, Compile, Make, Build, Parameters };

// What their states depend on.
struct TBuildState {
    // Editor windows open (a closing one not counted).
    int WindowCount = 0;
    bool PrimaryFixed = false;
    QString PrimaryFile;
    int PrimaryKind = 3;
};

// A command's state: enabled, and its caption, hint and picture; empty
// texts and a negative picture leave what the command shows.
struct TBuildCommandLook {
    bool Enabled = false;
    QString Caption;
    QString Hint;
    int Image = -1;
};

// The commands can run on the active window's file, or on a fixed primary
// file without any window; what the file's kind allows, under captions
// that name it (plain ones while nothing can run).
TBuildCommandLook BuildCommandLook(TBuildCommandId command, const TBuildState& state);
