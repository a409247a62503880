/*
 * Paints the loading picture once, in the constructor: a vertical blue gradient with centred
 * title, name, version and loading texts on a 410 by 300 pixmap. The window holding it is one
 * pixel larger each way. Its timer starts when the window is shown and stops when it is hidden.
 * Each tick calls repaint, which redraws the stored picture and a black frame over it.
 */
#include "shell/Loading.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "shell/ShellTexts.h"

namespace {

// With the window at 411 by 301, the frame drawn at width-1 and height-1 lands on column 410 and
// row 300, just outside the 410 by 300 picture. Its left and top lines cover the picture's first
// column and row.
constexpr int ClientWidth = 411;
constexpr int ClientHeight = 301;
constexpr int PictureWidth = 410;
constexpr int PictureHeight = 300;

QPixmap DrawPicture()
{
    QPixmap pixmap(PictureWidth, PictureHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, PictureHeight);
    sky.setColorAt(0, QColor(0x10, 0x3a, 0x8c));
    sky.setColorAt(1, QColor(0x5b, 0x8f, 0xd6));
    p.fillRect(pixmap.rect(), sky);

    QFont big(QStringLiteral("DejaVu Sans"), 48, QFont::Black);
    p.setFont(big);
    // The title is drawn first in translucent black, 4 pixels right and down, then in white at the
    // true place, which gives a drop shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRect(4, 44, PictureWidth, 90), Qt::AlignHCenter, QStringLiteral("ORX"));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 40, PictureWidth, 90), Qt::AlignHCenter, QStringLiteral("ORX"));

    QFont name(QStringLiteral("DejaVu Sans"), 24, QFont::Bold);
    p.setFont(name);
    p.drawText(QRect(0, 130, PictureWidth, 40), Qt::AlignHCenter, QStringLiteral("Pascal Lite"));

    QFont small(QStringLiteral("DejaVu Sans"), 10);
    p.setFont(small);
    p.setPen(QColor(0xe8, 0xee, 0xff));
    p.drawText(QRect(0, 190, PictureWidth, 20), Qt::AlignHCenter, QStringLiteral("Version 3.90"));
    // The loading line sits 40 pixels above the bottom, from y 260 to 280.
    p.drawText(QRect(0, PictureHeight - 40, PictureWidth, 20), Qt::AlignHCenter,
               QStringLiteral("Loading..."));
    return pixmap;
}

} // namespace

TLoadingBox::TLoadingBox(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("LoadingBox"));
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The picture is painted only here; each paint event just copies it.
    picture_ = DrawPicture();
    Timer = new QTimer(this);
    Timer->setInterval(LoadingBoxRepaintMs);
    // qOverload<> selects the argument-less repaint, which paints at once instead of queueing a
    // request as update does.
    connect(Timer, &QTimer::timeout, this, qOverload<>(&QWidget::repaint));
    // Without a primary screen the box keeps its default place.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TLoadingBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    // The frame is drawn over the picture's edge, one pixel wide.
    p.setPen(Qt::black);
    p.drawRect(0, 0, width() - 1, height() - 1);
}

void TLoadingBox::showEvent(QShowEvent*) { Timer->start(); }

void TLoadingBox::hideEvent(QHideEvent*) { Timer->stop(); }
