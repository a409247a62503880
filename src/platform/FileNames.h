#pragma once
// File names as the system keeps them (bytes) and as the program keeps them
// (text). A name's bytes need not be UTF-8 (a file made under another
// locale, "caf\xe9.pas"): each byte that is not part of a UTF-8 character is
// kept as one of the lone surrogates U+DC80..U+DCFF, so every name turns
// into text and back into the very same bytes. Whatever opens, saves or
// looks at a file by name goes through EncodeFileName.

#include <QByteArray>
#include <QString>
#include <QStringList>

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

// The program's arguments, decoded as file names are.
QStringList DecodedArguments(int argc, char** argv);

// A name as captions and report rows show it. A byte kept as a surrogate
// shows as "\xHH" and a control character (a newline in a name) as "\n",
// "\r", "\t" or "\xHH"; a name that needs any of these shows each
// backslash as "\\", so that ParseShownFileName gives the name back. Other
// names show as they are.
QString ShownFileName(const QString& name);

// The name a shown name stands for: the escapes of ShownFileName undone.
// A text holding no backslash is the name itself; so is one whose
// backslashes are no such escapes.
QString ParseShownFileName(const QString& shown);

// What the system says about a named file (symbolic links followed).
struct TFileStatus {
    bool Exists = false;
    bool IsFolder = false;
    bool IsRegular = false;
    qint64 Size = 0;
    qint64 Links = 0;       // names the file has (hard links)
    uint Permissions = 0;   // the mode's permission bits
};
TFileStatus StatFile(const QString& path);
