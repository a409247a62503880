#pragma once
// The Reopen list: the five most recent files, entry 1 the most recent.

#include <array>
#include <QString>
#include <QStringList>

class TReopenList {
public:
    static constexpr int Size = 5;

    // Puts a path at the head of the list: a path already listed at place k
    // (k > 1) changes places with entry 1; an unknown path pushes the others
    // down and the oldest falls off. Non-empty paths are taken in their full
    // form; names compare without regard to letter case.
    void Add(const QString& path);

    // Entry k, 1 to Size; empty when unused.
    const QString& Entry(int k) const { return entries_.at(static_cast<size_t>(k - 1)); }
    QStringList Entries() const;
    void Clear();

    // The menu caption of item k: "&k " followed by entry k.
    QString Caption(int k) const;

private:
    std::array<QString, Size> entries_;
};
