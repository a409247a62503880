#pragma once
// The small pictures and link labels the tips dialog and the About box share:
// a globe for the web site, an envelope for the support address, and labels
// that open their address when clicked and offer to copy it.

#include <QLabel>
#include <QPixmap>

QPixmap WebPicture();
QPixmap MailPicture();

// "https://..." or "mailto:...", opened through the desktop.
void OpenAddress(const QString& url);

// A label that opens its address when clicked, with a hand cursor, a hint and
// "Copy Link Location" on its pop-up menu.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& url, const QString& hint, QWidget* parent);
    QString Url() const { return url_; }
    void CopyLinkLocation() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString url_;
};
