/*
 * Draws a bookmark's gutter mark: a rounded, filled square sized to the line height, with the
 * bookmark's digit centred on it in white.
 */
#include "editor/GutterPictures.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr QRgb BookmarkFill = 0xFF1C3F94;
constexpr QRgb BookmarkEdge = 0xFF0A1F55;
constexpr QRgb BookmarkDigit = 0xFFFFFFFF;
constexpr int MinPictureSize = 8;

} // namespace

QImage BookmarkPicture(int digit, int lineHeight)
{
    // A line height of 16 gives a 14-pixel square; any height below 10 gives the minimum of 8.
    const int size = qMax(MinPictureSize, lineHeight - 2);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgba(BookmarkEdge));
    painter.setBrush(QColor::fromRgba(BookmarkFill));
    // The half-pixel offset puts the 1-pixel antialiased edge on pixel centres, and the corner
    // radius is a fifth of the size.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font;
    font.setBold(true);
    font.setPixelSize(qMax(6, size - 4));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(BookmarkDigit));
    // Only the last digit is drawn, so 12 shows "2". The font is 4 pixels smaller than the square,
    // for example 10 pixels for a size of 14, and never smaller than 6.
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(digit % 10));
    return image;
}
