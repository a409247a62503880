#pragma once
// The About box: product name, edition, version, the maker with web and
// e-mail links, a logo and the memory figures taken at start-up.

#include <QDialog>

class QLabel;
class QPushButton;
class TLinkLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);

    QWidget* ORXLabel = nullptr;
    QLabel* EditionLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* PhysMemLabel = nullptr;
    QLabel* FreeResLabel = nullptr;
    QLabel* LogoImage = nullptr;
    QWidget* LogoBox = nullptr;
    TLinkLabel* WebLabel = nullptr;
    TLinkLabel* MailLabel = nullptr;
    QPushButton* OkButton = nullptr;
};
