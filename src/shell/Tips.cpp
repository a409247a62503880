/*
 * Builds and drives the Tip of the Day dialog. The constructor lays out a white panel above a row
 * holding the start-up check box and the Next Tip and Close buttons; the panel has a painted
 * strip, a heading, two link pictures, a rule and the tip field. FormShow reads the tips file into
 * tips_ and records in fileRead_ whether that worked. ShowNextTip and NextTipButtonClick then step
 * TipIndex through tips_ and put the chosen tip in the field as HTML. ShowModal runs FormShow
 * first and enters exec only when it succeeded, and because TipIndex outlives a showing, a later
 * FormShow goes on from the tip last shown.
 */
#include "shell/Tips.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/MessageBoxes.h"
#include "settings/EnvironmentSettings.h"
#include "shell/AuxTexts.h"
#include "platform/Images16.h"
#include "shell/LinkPictures.h"

namespace {

// Width in pixels of the left strip; the bulb (x 12 to 44) and its base (x 21 to 35) are drawn at
// fixed positions inside it.
constexpr int StripWidth = 56;

// The picture strip at the left: a light on a blue ground.
QPixmap StripPicture(int height)
{
    // fillRect paints every pixel with the gradient ground, which matters because a new QPixmap's
    // contents are undefined; the bulb and its base go on top, the base starting at y 45 so it
    // tucks under the circle, which reaches y 46.
    QPixmap pixmap(StripWidth, height);
    QPainter p(&pixmap);
    QLinearGradient ground(0, 0, 0, height);
    ground.setColorAt(0, QColor(0x1F, 0x4E, 0x9C));
    ground.setColorAt(1, QColor(0x6C, 0x9C, 0xE0));
    p.fillRect(pixmap.rect(), ground);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bulb(12, 14, 32, 32);
    p.setBrush(QColor(0xFF, 0xE9, 0x7A));
    p.setPen(QPen(QColor(0xB0, 0x8A, 0x10), 1.5));
    p.drawEllipse(bulb);
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawRect(QRectF(21, 45, 14, 9));
    return pixmap;
}

} // namespace

TTipsForm::TTipsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TipsForm"));
    setWindowTitle(QString::fromLatin1(TipsCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("TipsPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    // The palette is set on the panel, so it and the widgets inside it that inherit it get a white
    // ground and black text whatever the desktop theme.
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::Text, Qt::black);
    panel->setPalette(white);

    auto* strip = new QLabel(panel);
    strip->setObjectName(QStringLiteral("StripImage"));
    // The picture is 60 pixels shorter than the dialog's starting client height; top alignment
    // keeps it at the top when the dialog is made taller.
    strip->setPixmap(StripPicture(TipsClientHeight - 60));
    strip->setAlignment(Qt::AlignTop);

    auto* heading = new QLabel(QString::fromLatin1(TipsHeading), panel);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QFont headingFont(QString::fromLatin1(TipsHeadingFont));
    headingFont.setStyleHint(QFont::Serif);
    headingFont.setPixelSize(TipsHeadingPixels);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    const QString web = QString::fromLatin1(MakerWebAddress);
    const QString mail = QString::fromLatin1(MakerSupportAddress);
    WebImage = new TLinkLabel(web, web, panel);
    WebImage->setObjectName(QStringLiteral("WebImage"));
    WebImage->setPixmap(WebPicture());
    MailImage = new TLinkLabel(QStringLiteral("mailto:") + mail, mail, panel);
    MailImage->setObjectName(QStringLiteral("MailImage"));
    MailImage->setPixmap(MailPicture());

    auto* rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    TipField = new QTextBrowser(panel);
    TipField->setObjectName(QStringLiteral("TipField"));
    TipField->setFrameShape(QFrame::NoFrame);
    TipField->setReadOnly(true);
    TipField->setUndoRedoEnabled(false);
    // Links that TipHtml puts into a tip are handed to the desktop to open rather than loaded into
    // the field itself.
    TipField->setOpenExternalLinks(true);
    TipField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TipField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TipField->setLineWrapMode(QTextEdit::WidgetWidth);
    // A run without blanks (a long address) breaks where the field ends:
    // looking for a word boundary in it would keep the layout busy for
    // seconds.
    TipField->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    TipField->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QFont tipFont(QString::fromLatin1(TipFieldFont));
    tipFont.setStyleHint(QFont::SansSerif);
    tipFont.setPixelSize(TipFieldPixels);
    TipField->setFont(tipFont);

    auto* top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(WebImage);
    top->addWidget(MailImage);
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(rule);
    right->addWidget(TipField, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 8, 8);
    panelLayout->addWidget(strip);
    panelLayout->addLayout(right, 1);

    ShowTipsCheckBox = new QCheckBox(QStringLiteral("&Show tips at startup"), this);
    ShowTipsCheckBox->setObjectName(QStringLiteral("ShowTipsCheckBox"));
    ShowTipsCheckBox->setChecked(true);
    NextTipButton = new QPushButton(QStringLiteral("&Next Tip"), this);
    NextTipButton->setObjectName(QStringLiteral("NextTipButton"));
    // Close alone is the default button, so Enter closes the dialog even while Next Tip has the
    // focus; an auto-default Next Tip would take Enter whenever it was focused.
    NextTipButton->setAutoDefault(false);
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ShowTipsCheckBox, 1);
    bottom->addWidget(NextTipButton);
    bottom->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(bottom);
    resize(TipsClientWidth, TipsClientHeight);

    connect(NextTipButton, &QPushButton::clicked, this, &TTipsForm::NextTipButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

// BinFolder() and the file name are joined as they stand, with no separator added here.
QString TTipsForm::TipsFilePath() { return BinFolder() + QLatin1String(TipsFileName); }

bool TTipsForm::FormShow()
{
    // Focus goes to Close on each showing, so an immediate Enter or Space closes the dialog.
    CloseButton->setFocus();
    // Nothing of an earlier reading remains.
    tips_ = TTips{};
    // error stays empty when the file does not exist, so a missing tips file makes FormShow return
    // false silently; only a file that exists but cannot be read gets a message box.
    QString error;
    const std::optional<TTips> read = ReadTipsFile(TipsFilePath(), &error);
    // NextTipButtonClick checks fileRead_; after a failed read tips_ stays the empty TTips set
    // above.
    fileRead_ = read.has_value();
    if (!fileRead_) {
        if (!error.isEmpty())
            MessageBoxes::ShowError(parentWidget(), error);
        return false;
    }
    tips_ = *read;
    // Only the first successful showing picks a start; later showings go on from TipIndex. The
    // start is stepped once by ShowNextTip: with 5 tips and a random 7, FirstTipIndex gives 7 % 4
    // = 3 and tip 4 is shown first.
    if (TipIndex == TipIndexUnset)
        TipIndex = FirstTipIndex(int(tips_.Tips.size()), QRandomGenerator::global()->generate());
    ShowNextTip();
    return true;
}

int TTipsForm::ShowModal()
{
    if (!FormShow())
        return QDialog::Rejected;
    return exec();
}

void TTipsForm::ShowNextTip()
{
    // NextTipIndex wraps to 0 at the end, also when a re-read file holds fewer tips than TipIndex
    // counts; with no tips the index becomes 0 and TipText falls back to the collected text.
    TipIndex = NextTipIndex(TipIndex, int(tips_.Tips.size()));
    // Addresses in a tip become links, as the tip field marks them.
    TipField->setHtml(TipHtml(ShownTipText(TipText(tips_, TipIndex))));
}

void TTipsForm::NextTipButtonClick()
{
    // After a failed read the field keeps whatever it showed before.
    if (fileRead_)
        ShowNextTip();
}
