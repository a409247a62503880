/*
 * Paints two 24-pixel pictures on transparent pixmaps: a blue globe crossed by an inner ellipse
 * and two axis lines, and a cream envelope with a flap. It also implements a label that keeps one
 * address. Releasing the left button inside the label opens that address through the desktop. The
 * label's pop-up menu holds one action, which copies the address to the clipboard with a leading
 * mailto: removed.
 */
#include "shell/LinkPictures.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "shell/AuxTexts.h"

namespace {

constexpr int PictureSize = 24;

// Every picture starts from this square of PictureSize with all pixels transparent, so only what
// is painted shows.
QPixmap BlankPicture()
{
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap WebPicture()
{
    QPixmap pixmap = BlankPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // With a 2.5 inset the globe spans 2.5 to 21.5 of the 24 pixels, leaving room for the 1.2-wide
    // outline.
    const QRectF globe(2.5, 2.5, PictureSize - 5, PictureSize - 5);
    p.setBrush(QColor(0x3A, 0x7B, 0xD5));
    p.setPen(QPen(QColor(0x1B, 0x3F, 0x7A), 1.2));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE8, 0xF1, 0xFF), 1.0));
    // Narrowing the 19-wide globe by 5.5 on each side leaves an inner ellipse 8 wide, drawn as the
    // meridians.
    p.drawEllipse(globe.adjusted(5.5, 0, -5.5, 0));
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    return pixmap;
}

QPixmap MailPicture()
{
    QPixmap pixmap = BlankPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The envelope is 19 by 13 and runs from y 5.5 to 18.5.
    const QRectF envelope(2.5, 5.5, PictureSize - 5, PictureSize - 11);
    p.setBrush(QColor(0xFF, 0xF4, 0xC8));
    p.setPen(QPen(QColor(0x80, 0x60, 0x20), 1.2));
    p.drawRect(envelope);
    QPainterPath flap;
    flap.moveTo(envelope.topLeft());
    // The flap runs from both top corners down to one pixel below the envelope's centre.
    flap.lineTo(envelope.center().x(), envelope.center().y() + 1);
    flap.lineTo(envelope.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    return pixmap;
}

void OpenAddress(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

TLinkLabel::TLinkLabel(const QString& url, const QString& hint, QWidget* parent) : QLabel(parent), url_(url)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(hint);
}

void TLinkLabel::CopyLinkLocation() const
{
    // The address without its scheme for mail, as a user would paste it.
    QString text = url_;
    if (text.startsWith(QLatin1String("mailto:")))
        text.remove(0, 7);
    QGuiApplication::clipboard()->setText(text);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The base handler runs first. The address opens only when the left button is released inside
    // the label, so a press dragged off the label before release opens nothing.
    if (rect().contains(event->position().toPoint()) && event->button() == Qt::LeftButton)
        OpenAddress(url_);
}

void TLinkLabel::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QString::fromLatin1(CopyLinkLocationText), this, &TLinkLabel::CopyLinkLocation);
    menu.exec(event->globalPos());
}
