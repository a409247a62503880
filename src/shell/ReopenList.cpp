#include "shell/ReopenList.h"

#include "platform/PathHelpers.h"

#include <utility>

void TReopenList::Add(const QString& path)
{
    const QString entry = path.isEmpty() ? path : FullPathOf(path);
    const QString key = ShortPathOf(entry);
    auto matches = [&key](const QString& listed) { return SameFilePath(ShortPathOf(listed), key); };

    // Empty places take part: adding an empty path to a list with a free
    // place just moves that place to the head.
    bool known = false;
    for (const QString& listed : entries_)
        known = known || matches(listed);

    if (known) {
        // The listed spelling is kept; entry 1 already matching leaves the
        // list as it is.
        for (size_t k = 1; k < entries_.size(); ++k) {
            if (matches(entries_[k])) {
                std::swap(entries_[0], entries_[k]);
                break;
            }
        }
        return;
    }

    for (size_t k = entries_.size() - 1; k > 0; --k)
        entries_[k] = entries_[k - 1];
    entries_[0] = entry;
}

QStringList TReopenList::Entries() const
{
    return QStringList(entries_.begin(), entries_.end());
}

void TReopenList::Clear()
{
    entries_.fill(QString());
}

QString TReopenList::Caption(int k) const
{
    return QStringLiteral("&%1 %2").arg(k).arg(Entry(k));
}
