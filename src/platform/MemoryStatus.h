#pragma once
// The system's memory status: total physical memory and the memory load in
// percent for the About box, the memory free for use for opening a file.

#include <optional>
#include <QByteArray>
#include <QString>

struct TMemoryStatus {
    quint64 TotalPhysical = 0;  // bytes
    int MemoryLoad = 0;         // percent in use
    quint64 AvailablePhysical = 0; // bytes free for use without swapping
};

// From the text of /proc/meminfo (MemTotal and MemAvailable, else MemFree);
// nothing when MemTotal is missing or zero.
std::optional<TMemoryStatus> ParseMemInfo(const QByteArray& text);

// The running system's status (zeros when it cannot be had).
TMemoryStatus QueryMemoryStatus();

// "523,760 KB": the total in kilobytes with thousands grouped.
QString PhysicalMemoryText(const TMemoryStatus& status);
// "42 %".
QString MemoryLoadText(const TMemoryStatus& status);
