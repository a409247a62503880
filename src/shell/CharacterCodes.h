#pragma once
// The character map's codes: 32 to 255 in 16 columns and 14 rows, shown in
// the DOS code page 437 (OEM) or in Windows-1252 (ANSI). Whatever is shown,
// the character inserted is the Windows-1252 one: what the editor writes back
// as that byte in a Windows-1252 file.

#include <QChar>

inline constexpr int CharMapColumns = 16;
inline constexpr int CharMapRows = 14;
inline constexpr int CharMapFirstCode = 32;

enum class TCharDisplay { Oem, Ansi };

// The code of the cell in column c and row r.
constexpr int CharMapCodeAt(int column, int row) { return CharMapFirstCode + CharMapColumns * row + column; }

// The character drawn for a code (0..255) in a display.
QChar DisplayCharOf(int code, TCharDisplay display);

// The character inserted for a code: its Windows-1252 character.
QChar InsertCharOf(int code);
