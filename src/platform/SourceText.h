#pragma once
// Turning a source file's bytes into editor text and back.
//
// Editor text is UTF-8 with LF line ends. A file is read as UTF-8 when it is
// valid UTF-8 (a byte-order mark is remembered), else as Windows-1252, with
// CR LF, LF and CR all accepted as line ends. Writing puts the line end of the
// chosen format after every line, the last one included, and encodes back to
// the file's encoding, so a load-and-save round trip loses nothing.

#include <QByteArray>
#include <QFile>
#include <QString>

enum class TOutFormat { ofWindows, ofMac, ofUnix };

enum class TTextEncoding { Utf8, Utf8Bom, Windows1252 };

struct TDecodedSource {
    QByteArray Utf8;  // LF line ends
    TTextEncoding Encoding = TTextEncoding::Utf8;
};

// The line end bytes of a format: CR LF, CR or LF.
QByteArray LineEndOf(TOutFormat format);

bool IsValidUtf8(const QByteArray& bytes);

// The characters of a run of UTF-8 bytes: its bytes that do not continue a
// character, counted in one pass.
qsizetype Utf8CharacterCount(const char* bytes, qsizetype size);

// Bytes as read from a file to editor text. Bytes handed over with
// std::move are converted in their own buffer where the text allows (UTF-8).
TDecodedSource DecodeSource(QByteArray fileBytes);

struct TEncodedSource {
    QByteArray Bytes;
    // The encoding actually written: a Windows-1252 document that now holds
    // characters outside that code page is written as UTF-8 rather than
    // losing them.
    TTextEncoding Encoding = TTextEncoding::Utf8;
};

// Editor text (UTF-8; LF, CR LF or CR line ends) to file bytes: every line
// end becomes the format's, a last line without one gets one, and the text is
// encoded in the given encoding.
TEncodedSource EncodeSource(const QByteArray& utf8Text, TTextEncoding encoding, TOutFormat format);

// The byte offset in the editor text of the first character that the
// encoding cannot hold, or -1 when it holds them all (UTF-8 holds all).
qsizetype FirstUnencodable(const QByteArray& utf8Text, TTextEncoding encoding);

// Windows-1252 <-> Unicode. The five bytes the code page leaves undefined map
// to the C1 controls of the same number, so every byte round-trips.
QString DecodeWindows1252(const QByteArray& bytes);
// False when a character has no byte in the code page.
bool EncodeWindows1252(const QString& text, QByteArray* out);

// Writes the bytes to the file atomically: a new file is written next to it
// and replaces the old one only when the whole write succeeded; an existing
// file keeps its permissions. A file that exists and is not writable is
// refused. On failure *error gets a message for the user and the file on disk
// is as it was.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// Why a file could not be written, found by a trial write of a new file
// beside it of the given size (at least as large as the file is now and a
// few kilobytes): the system's own text ("Read-only file system", "No space
// left on device", "Permission denied"), or empty when the trial succeeds.
// The trial file is removed.
QString WriteFailureReason(const QString& path, qint64 size = 0);

// Refuses, with the message a failed write would give, a file that exists
// and may not be written; true when writing may go ahead.
bool MayWriteFile(const QString& path, QString* error);

// Copies the file to the backup name. The copy is written under a temporary
// name beside the backup and renamed over it only when complete, so an older
// backup survives a failed copy (a full disk). The backup gets the file's
// permissions. False, with the reason in *error, when the file cannot be read
// or the copy fails.
bool MakeBackupCopy(const QString& path, const QString& backupPath, QString* error);

// No cap on the size read.
inline constexpr qint64 NoSizeLimit = -1;

// Reads the whole file; on failure *error gets a message for the user
// ("Cannot open file <path>. <reason>"). Every file the program reads goes
// through here. Only regular files are read: a device or a pipe would never
// end, and the open does not wait, so a pipe without a writer cannot hang the
// window. A file larger than maxBytes is refused with a message naming the
// limit, before anything is read.
bool ReadWholeFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = NoSizeLimit);

// Checks, by the same rules and with the same messages, that a file another
// reader opens itself (the settings store) can be read without blocking.
bool ProbeReadableFile(const QString& path, QString* error);

// Opens the file (named by the QFile) for reading by the same rules, for a
// reader that reads a part at a time (the help index).
bool OpenForReading(QFile& file, QString* error);
