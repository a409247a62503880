#pragma once
// The fixed texts and numbers of Find in Files: the dialog's captions, the
// progress labels, the message, the row layout and the worker's batching.

// The dialog.
inline constexpr const char* FindFilesCaption = "Find Text";
inline constexpr const char* TextToFindCaption = "&Text to find:";
inline constexpr const char* OptionsCaption = "Options";
inline constexpr const char* CaseSensitiveCaption = "&Case sensitive";
inline constexpr const char* WholeWordsCaption = "&Whole words only";
inline constexpr const char* WhereCaption = "Where";
inline constexpr const char* WhereOpenFilesCaption = "Search all &open files";
inline constexpr const char* WhereDirectoriesCaption = "Search in &dierctories";
inline constexpr const char* SearchOptionsCaption = "Search Directory Options";
inline constexpr const char* FileMaskCaption = "File mask:";
inline constexpr const char* FileMaskItems[] = {"*.pas", "*.inc", "*.asm", "*.*"};
inline constexpr const char* DirDlgCaption = "...";
inline constexpr const char* IncludeDirsCaption = "Include subdirectories";
inline constexpr const char* OkCaption = "&Ok";
inline constexpr const char* CancelCaption = "&Cancel";
inline constexpr const char* BrowseTitle = "Select a folder to search";

// The progress labels: each caption, then a blank and the value.
inline constexpr const char* SearchingLabelCaption = "Searching:";
inline constexpr const char* FilesMatchingCaption = "Files Matching:";
inline constexpr const char* TotalFilesCaption = "Total Files:";
inline constexpr const char* LinesFoundCaption = "Lines Found:";

inline constexpr const char* BlankSearchMessage = "The search string cannot be blank.";

// A mask without a file-name part searches every file.
inline constexpr const char* AllFilesMask = "*.*";

// A row keeps this many characters of its line.
inline constexpr int FindRowTextLimit = 255;

// How many texts the find box remembers.
inline constexpr int FindHistoryLimit = 16;

// The worker hands rows over in batches: at most this many rows, and at
// least this often while it searches (milliseconds), so that the labels move
// and the list fills without flooding the user-interface thread.
inline constexpr int FindBatchRows = 512;
inline constexpr int FindBatchMilliseconds = 50;
// A folder search reads on one thread for each core, up to this many, and
// keeps up to the second figure of files per thread read ahead of the rows
// handed on (their rows wait in memory until then).
inline constexpr int FindMaxThreads = 8;
inline constexpr int FindFilesAheadPerThread = 64;
// Each reading thread's buffer starts this large (bytes): most source files
// fit it and are read without asking their size.
inline constexpr qsizetype FindReadBufferBytes = 256 * 1024;
// How often a waiting folder search looks whether it was stopped.
inline constexpr int FindStopPollMilliseconds = 20;
