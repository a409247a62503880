#pragma once
// Small path utilities shared by opening files, the build and the settings.
// Paths use the platform's separator; there are no 8.3 short names here.

#include <QDateTime>
#include <QString>
#include <QStringList>

// True for an existing file that is read-only: one this process may not
// write, or whose permissions grant writing to nobody (which also counts for
// an administrator, who could write it anyway).
bool IsReadOnlyFile(const QString& path);

// Trailing blanks removed; otherwise the path itself (a stable form of it).
QString ShortPathOf(const QString& path);

// The file's last-write time packed as a 32-bit DOS date and time (date in
// the high 16 bits, local time), or 0 when the file cannot be opened for
// reading and writing (missing, read-only, a folder). 0 means "no date".
quint32 FileDateOf(const QString& path);

// Packs a local date and time into the DOS form: bits 25-31 year-1980,
// 21-24 month, 16-20 day, 11-15 hour, 5-10 minute, 0-4 seconds/2. Years
// outside 1980..2107 are clamped to that range.
quint32 DosDateTimeOf(const QDateTime& localTime);

// Appends the separator unless the text is empty or already ends in one.
QString AddBackslash(const QString& folder);

// True when the extension (no dot) equals one of the ";"-separated items of
// the list, after trimming both ends of the extension and of the whole list
// and lower-casing both. An empty extension matches nothing.
bool ExtensionInList(const QString& extension, const QString& list);

// The extension of a file name: the text after the last "." of its file-name
// part, without the dot; empty when the file-name part has no ".".
QString ExtensionOf(const QString& path);

// The file-name part of a path (no folder).
QString FileNamePart(const QString& path);

// The folder part of a path, ending in the separator; empty for a bare name.
QString FolderPart(const QString& path);

// The full (absolute) form of a path, relative parts resolved against the
// current directory; the letter case and the name itself are kept as given.
QString FullPathOf(const QString& path);

// Keeps the folder part, cuts the file-name part before its first "." (a
// name without "." stays whole) and appends the suffix: ("/w/a.b.pas",
// ".bak") gives "/w/a.bak". Serves the backup and configuration file names.
QString DerivedFileName(const QString& path, const QString& suffix);

// Replaces "sys:" by sysFolder and "src:" by srcFolder (both ending in the
// separator), each occurrence, case-insensitively; "\" becomes "/" on
// systems whose separator is "/".
QString ExpandPathMacros(const QString& entry, const QString& sysFolder, const QString& srcFolder);

// Splits a ";"-separated list into its entries, each passed through
// ExpandPathMacros. A list of n ";"-separated items gives n entries; a
// trailing ";" gives one more, empty entry (meaning the current directory).
QStringList SplitPathList(const QString& list, const QString& sysFolder, const QString& srcFolder);

// The files a look-up by name (the jump to a report row) tries, in order: the
// name in its own folder, then in each folder of the search list
// (";"-separated, "sys:" and "src:" expanded; an empty entry is the current
// directory).
QStringList LookUpCandidates(const QString& path, const QString& searchList, const QString& sysFolder,
                             const QString& srcFolder);

// Case-insensitive file-name equality as the design compares names (letters
// a to z turned to capitals). For look-ups of a name in folders only, once
// the exact name is not found: it says nothing about a file's identity.
bool SameFileNameIgnoringCase(const QString& a, const QString& b);

// How this platform's file systems compare names: letter case counts on
// Linux and the other Unix systems, not on Windows and macOS.
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
inline constexpr Qt::CaseSensitivity FileNameCaseSensitivity = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity FileNameCaseSensitivity = Qt::CaseSensitive;
#endif

// Whether two paths, as written, name the same file on this platform:
// UPPER.PAS and upper.pas are two files where letter case counts.
bool SameFilePath(const QString& a, const QString& b);

// A file's identity (is it open already): its canonical absolute path, with
// links, "." and ".." resolved; the cleaned absolute path while it does not
// exist. Compare identities with SameFilePath.
QString FileIdentity(const QString& path);

// Whether two paths, however written, name the same file (their identities).
inline bool IsSameFile(const QString& a, const QString& b) { return SameFilePath(FileIdentity(a), FileIdentity(b)); }

// The path as it exists on a case-sensitive file system. Configuration files
// keep paths in capitals and without blanks, so a path that does not exist as
// written is resolved one component at a time against the folder listings,
// ignoring letter case and blanks ("/HOME/ME/MYPROJECTS" finds
// "/home/me/My Projects"); the spelling written is kept where it exists, and
// components that match nothing (a folder still to be made) stay as written,
// as does everything after them. A relative path is resolved against the
// current directory and stays relative; "." and ".." are kept.
QString ResolvePathIgnoringCase(const QString& path);
