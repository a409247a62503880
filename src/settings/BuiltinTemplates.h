#pragma once
// The sixteen code templates every editor starts with; the templates file
// replaces them when it exists. In the code, "|" marks where the caret goes.

#include <QString>
#include <QStringList>
#include <QList>

struct TCodeTemplate {
    QString Name;
    QString Description;
    QStringList Code;

    bool operator==(const TCodeTemplate&) const = default;
};

const QList<TCodeTemplate>& BuiltinCodeTemplates();
