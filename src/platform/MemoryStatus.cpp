/*
 * Reads the system's memory figures and formats them for display: from the text of /proc/meminfo
 * when that parses, else on Linux from sysinfo, else all zeros. ParseMemInfo gets each value
 * through MemInfoValue, which scans the lines one by one.
 */
#include "platform/MemoryStatus.h"

#include <QFile>
#include <QList>
#include <QLocale>

#if defined(Q_OS_LINUX)
#include <sys/sysinfo.h>
#endif

namespace {

// The value in kB of a "Name:   1234 kB" line, or nothing.
std::optional<quint64> MemInfoValue(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Only the text before the colon, with its blanks trimmed, is compared, so "MemTotalX"
        // never matches "MemTotal". A matching line whose value does not parse is passed over, and
        // a later line with the same name may still answer.
        if (colon < 0 || line.left(colon).trimmed() != name)
            continue;
        QByteArray value = line.mid(colon + 1).trimmed();
        if (value.endsWith("kB"))
            value.chop(2);
        bool ok = false;
        const quint64 kb = value.trimmed().toULongLong(&ok);
        if (ok)
            return kb;
    }
    return std::nullopt;
}

} // namespace

std::optional<TMemoryStatus> ParseMemInfo(const QByteArray& text)
{
    const std::optional<quint64> totalKb = MemInfoValue(text, "MemTotal");
    // Past 2^53 kB, the later (total - available) * 100 + total / 2 could leave 64 bits; at or
    // under that bound it stays below 2^60.
    if (!totalKb || *totalKb == 0 || *totalKb > (quint64(1) << 53))
        return std::nullopt;
    std::optional<quint64> availableKb = MemInfoValue(text, "MemAvailable");
    if (!availableKb)
        availableKb = MemInfoValue(text, "MemFree");
    const quint64 available = qMin(availableKb.value_or(0), *totalKb);
    TMemoryStatus status;
    status.TotalPhysical = *totalKb * 1024;
    status.AvailablePhysical = available * 1024;
    // Rounded to the nearest percent: 1000 kB total and 575 available give (425 * 100 + 500) /
    // 1000 = 43.
    status.MemoryLoad = int(((*totalKb - available) * 100 + *totalKb / 2) / *totalKb);
    return status;
}

TMemoryStatus QueryMemoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly))
        if (const std::optional<TMemoryStatus> status = ParseMemInfo(file.readAll()))
            return *status;
#if defined(Q_OS_LINUX)
    struct sysinfo info {};
    if (sysinfo(&info) == 0 && info.totalram > 0) {
        // sysinfo counts memory in units of mem_unit bytes; a zero unit is taken as single bytes.
        const quint64 unit = info.mem_unit ? info.mem_unit : 1;
        TMemoryStatus status;
        status.TotalPhysical = quint64(info.totalram) * unit;
        status.MemoryLoad = int((quint64(info.totalram - info.freeram) * 100) / quint64(info.totalram));
        status.AvailablePhysical = quint64(info.freeram) * unit;
        return status;
    }
#endif
    return {};
}

QString PhysicalMemoryText(const TMemoryStatus& status)
{
    // Grouped by the user's locale, with "," where the locale has no
    // grouping of its own.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    // Turned back into kilobytes from the stored bytes.
    return locale.toString(qulonglong(status.TotalPhysical / 1024)) + QStringLiteral(" KB");
}

QString MemoryLoadText(const TMemoryStatus& status) { return QStringLiteral("%1 %").arg(status.MemoryLoad); }
