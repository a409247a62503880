#pragma once
// The folder search of Find in Files, free of windows: the search state taken
// from the dialog, the file mask, the walk over a folder tree and the rows
// and counters it produces. The dialog runs it on a worker thread; the
// find_in_files program runs it on the command line.

#include <atomic>
#include <QString>

#include "tools/FindFlsMatch.h"

struct TFindSearchState {
    TFindPattern Pattern;
    // The folder as typed, made absolute and ending in "/": rows show it so.
    QString Folder;
    // The file-name pattern ("*" any run, "?" any one character), matched
    // ignoring letter case; empty or "*.*" matches every name.
    QString Mask;
    bool IncludeSubfolders = false;
};

struct TFindCounters {
    qint64 LinesFound = 0;
    qint64 TotalFiles = 0;
    qint64 FilesMatching = 0;
};

// The file mask box completed as Ok completes it: a text whose part after the
// last "/" is empty gets "*.*" ("" becomes "*.*", "/src/" becomes
// "/src/*.*"); any other text stays.
QString CompleteFileMask(const QString& maskBox);

// The state of a folder search: the text to find, the completed mask box
// split at its last "/" into folder and mask (no folder part means the
// current directory), and the options.
TFindSearchState FolderSearchState(const QString& text, const QString& completedMaskBox,
                                   bool caseSensitive, bool wholeWords, bool includeSubfolders);

bool FileMaskMatches(const QString& mask, const QString& name);

// A hit row: the file, "(", the line number, "): " and the row text.
QString FindRowOf(const QString& file, qint64 line, QStringView text);

// What a folder search reports, in order, on the thread that runs it.
class TFindSink {
public:
    virtual ~TFindSink() = default;
    // A file is about to be read: its folder (as rows show it, ending in
    // "/") and name, both as the walk found them; ShownFileName gives them
    // as the window shows a name. Most sinks show one in many, so the
    // search leaves that to them.
    virtual void Searching(const QString& folder, const QString& name) = 0;
    // A hit: the file as rows show it, the line number and the row text,
    // which FindRowOf makes into the row. The row is left to the sink: a
    // search that finds every line of a tree makes a row for each.
    virtual void Row(const QString& file, qint64 line, QStringView text) = 0;
    // A file was read; the counters include it.
    virtual void Counted(const TFindCounters& counters) = 0;
};

// Searches the files of the state's folder that match the mask and, with
// IncludeSubfolders, then those of each subfolder in turn, depth first: a
// folder's own files come before its subfolders, names in byte order.
// Links to folders are not followed; only regular files (and links to them)
// are read, and one that cannot be read is passed over without being
// counted. A folder that does not exist as typed is looked up ignoring
// letter case. Running is read between entries: clearing it stops the
// search after the files being read.
//
// threads files are read and matched at a time (0: one for each core); the
// sink hears of the files, rows and counters in the same order whatever
// the number, always on the calling thread.
void SearchFolders(const TFindSearchState& state, const std::atomic<bool>& running, TFindSink& sink,
                   TFindCounters& counters, int threads = 0);

// The number of threads a folder search uses by default.
int FindThreadsToUse();
