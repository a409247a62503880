/*
 * Sets up a numeric box's name, range and edit-part name, and picks what replaces rejected text
 * when the box loses it.
 */
#include "options/NumberBox.h"

#include <QLineEdit>

TNumberBox::TNumberBox(QWidget* parent, const char* name, int min, int max, TFixup fixup)
    : QSpinBox(parent), fixup_(fixup)
{
    setObjectName(QString::fromLatin1(name));
    setRange(min, max);
    setKeyboardTracking(false);
    QString editName = objectName();
    editName.replace(QLatin1String("UpDown"), QLatin1String("Edit"));
    lineEdit()->setObjectName(editName);
}

void TNumberBox::fixup(QString& input) const
{
    // Without a bound Setting getter, Qt's own fixup is used.
    if (fixup_ == TFixup::Setting && Setting)
        input = QString::number(Setting());
    else
        QSpinBox::fixup(input);
}
