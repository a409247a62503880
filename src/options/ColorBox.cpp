/*
 * Fills a combo box with named colours. Each item carries its colour number as data, with a swatch
 * icon painted through ColorOfNumber. SetColorNumber selects the item whose data matches, or
 * appends a "Custom" item named by the colour's name, so the same number set again finds that
 * item. ColorPicked fires from activated, which Qt emits only for a user's choice, so setting a
 * colour from code never emits it.
 */
#include "options/ColorBox.h"

#include <QPainter>
#include <QPixmap>

#include "editor/DCMemo.h"

namespace {

struct TNamedColor {
    const char* Name;
    quint32 Number;
};

constexpr TNamedColor NamedColors[] = {
    {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000}, {"Purple", 0x800080}, {"Teal", 0x808000}, {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF}, {"Lime", 0x00FF00}, {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000}, {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
    {"Button face", 0x8000000F}, {"Button shadow", 0x80000010}, {"Gray text", 0x80000011},
    {"Window", 0x80000005}, {"Window text", 0x80000008}, {"Highlight", 0x8000000D},
};

// A black-outlined rectangle filling the 16 by 12 pixmap edge to edge.
QIcon Swatch(quint32 number)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(ColorOfNumber(number));
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    for (const TNamedColor& color : NamedColors)
        AddColor(QString::fromLatin1(color.Name), color.Number);
    connect(this, &QComboBox::activated, this, [this](int) { emit ColorPicked(ColorNumber()); });
}

void TColorBox::AddColor(const QString& name, quint32 number)
{
    addItem(Swatch(number), name, QVariant::fromValue(number));
}

quint32 TColorBox::ColorNumber() const { return currentData().value<quint32>(); }

void TColorBox::SetColorNumber(quint32 number)
{
    int index = findData(QVariant::fromValue(number));
    if (index < 0) {
        AddColor(QStringLiteral("Custom ") + ColorOfNumber(number).name(), number);
        index = count() - 1;
    }
    setCurrentIndex(index);
}
