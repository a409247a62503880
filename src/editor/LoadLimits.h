#pragma once
// Which files the editor control can hold safely. Its text positions are
// 32-bit, so a text of 2 GiB or more breaks it outright; and it takes about
// four times a file's size in memory (eight and more for lines of many
// megabytes, whose layout is large). A file beyond either limit is refused
// before it is loaded, so nothing else open is put at risk.

#include <QString>

// The control's positions end here: a text this long or longer is refused.
inline constexpr qint64 EditorPositionLimit = 0x7FFFFFFF;
// Memory the control takes for each byte of text, and for each byte of a
// text that has a line longer than the long-line length.
inline constexpr qint64 MemoryPerTextByte = 4;
inline constexpr qint64 MemoryPerLongLineTextByte = 9;

// Empty when a text of textBytes (UTF-8) may be loaded with freeMemory bytes
// free; else the message for the user, naming the file and the limit.
QString FileLoadRefusal(const QString& path, qint64 textBytes, bool hasLongLines, quint64 freeMemory);
