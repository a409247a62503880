/*
 * Decides whether a text may be loaded. It checks the control's position limit first, then an
 * estimate of the memory needed against the free memory, and returns the refusal message for the
 * first limit that fails.
 */
#include "editor/LoadLimits.h"

#include <QLocale>

namespace {

constexpr double Megabyte = 1024.0 * 1024.0;

QString Megabytes(quint64 bytes)
{
    return QLocale::c().toString(double(bytes) / Megabyte, 'f', 0) + QStringLiteral(" MB");
}

} // namespace

QString FileLoadRefusal(const QString& path, qint64 textBytes, bool hasLongLines, quint64 freeMemory)
{
    if (textBytes >= EditorPositionLimit)
        return QStringLiteral("Cannot open file %1. It holds %2 bytes; the editor holds texts of less than %3 bytes.")
            .arg(path)
            .arg(textBytes)
            .arg(EditorPositionLimit);
    // A 100 MB text with long lines needs an estimated 900 MB, against 400 MB without them.
    const quint64 needed = quint64(textBytes) * quint64(hasLongLines ? MemoryPerLongLineTextByte : MemoryPerTextByte);
    if (needed > freeMemory)
        return QStringLiteral("Cannot open file %1. Opening it needs about %2 of memory; %3 is free.")
            .arg(path, Megabytes(needed), Megabytes(freeMemory));
    return QString();
}
