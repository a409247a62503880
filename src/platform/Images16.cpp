#include "platform/Images16.h"

#include <QFile>
#include <QHash>

// The pictures live in the GUI library, which is linked statically: its
// resources must be registered by hand before their first use.
static void RegisterImages16()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(images16);
        return true;
    }();
    Q_UNUSED(registered);
}

QIcon Images16(int index)
{
    RegisterImages16();
    static QHash<int, QIcon> cache;
    auto it = cache.constFind(index);
    if (it != cache.constEnd())
        return *it;
    const QString path = QStringLiteral(":/images16/%1.png").arg(index, 2, 10, QLatin1Char('0'));
    QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    cache.insert(index, icon);
    return icon;
}

QIcon ApplicationIcon()
{
    RegisterImages16();
    return QIcon(QStringLiteral(":/app-icon.png"));
}
