#pragma once
// The fixed texts and numbers of code insight (completion, parameter
// hints, Find Declaration).

// Where the Free Pascal sources are installed (package fpc-source): one
// folder per version; the newest is indexed, its rtl and packages.
inline constexpr const char* FpcSourceBase = "/usr/share/fpcsrc";
inline constexpr const char* FpcSourceParts[] = {"rtl", "packages"};

// The index is rebuilt (unchanged files are only looked at) when it is
// older than this at a lookup, or when the folders to index changed.
inline constexpr int IndexRefreshSeconds = 60;
// The cache file in the user's cache folder.
inline constexpr const char* IndexCacheName = "declarations.cache";
// How long a status bar message stays.
inline constexpr int StatusMessageMilliseconds = 5000;
// Text before the caret read to find the call it is in.
inline constexpr int CallSearchBytes = 4096;

inline constexpr const char* NotFoundText = "Declaration of %1 not found";
inline constexpr const char* NoIdentifierText = "No identifier at the cursor";
inline constexpr const char* IndexingText = "Indexing declarations...";
inline constexpr const char* NoBackText = "No place to go back to";
inline constexpr const char* CacheUnwritableText = "The declaration cache %1 cannot be written: %2";
