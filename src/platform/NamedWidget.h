#pragma once
// A widget made and named in one expression, so a dialog's layout code
// reads as a list of its named parts (the names are how tests find them).

#include <QString>

template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
