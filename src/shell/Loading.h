#pragma once
// The loading box shown while the program starts: a borderless white window
// on top, centred, with a picture in a one-pixel frame, repainted by its own
// timer so it stays drawn while start-up keeps the program busy.

#include <QWidget>

class QTimer;

class TLoadingBox : public QWidget {
    Q_OBJECT
public:
    explicit TLoadingBox(QWidget* parent = nullptr);
    QTimer* Timer = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPixmap picture_;
};
