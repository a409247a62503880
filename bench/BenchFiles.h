#pragma once
// The generated source a benchmark opens, written in one piece.

#include <QByteArray>
#include <QFile>
#include <QString>

inline bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
