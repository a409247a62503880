/*
 * Builds the About dialog: a self-painted two-line title, the edition and version labels, the
 * maker line, two link labels, a navy square holding the application icon, and a framed panel of
 * memory figures. The constructor creates every widget and keeps the ones other code may reach in
 * public members. It then places them in nested box layouts and sets the first size. The memory
 * figures are read once, when the dialog is built, and are not refreshed while it stays open.
 */
#include "shell/About.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/AuxTexts.h"
#include "platform/Images16.h"
#include "shell/LinkPictures.h"
#include "platform/MemoryStatus.h"

namespace {

// "ORX" above "Pascal", drawn twice: a grey copy two pixels down and right
// as the shadow, then the text itself.
class TProductName : public QWidget {
public:
    // The size is measured from the font: as wide as "Pascal" plus 4 pixels and two lines high
    // plus 2, which leaves room for the shadow drawn 2 pixels down and right.
    explicit TProductName(QWidget* parent) : QWidget(parent)
    {
        font_ = QFont(QString::fromLatin1(AboutTitleFont));
        // The style hint lets font matching fall back to a sans-serif face when the named family
        // is not installed.
        font_.setStyleHint(QFont::SansSerif);
        // The size is set in pixels rather than points, so the title keeps the same pixel size at
        // any screen resolution.
        font_.setPixelSize(AboutTitlePixels);
        font_.setBold(true);
        const QFontMetrics metrics(font_);
        setFixedSize(metrics.horizontalAdvance(QStringLiteral("Pascal")) + 4, 2 * metrics.height() + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font_);
        const QFontMetrics metrics(font_);
        // Each call draws both words by their baselines, the first at the ascent and the second
        // one line height lower, with both shifted by the offset in x and y.
        const auto draw = [&](int offset, const QColor& colour) {
            p.setPen(colour);
            p.drawText(offset, metrics.ascent() + offset, QStringLiteral("ORX"));
            p.drawText(offset, metrics.height() + metrics.ascent() + offset, QStringLiteral("Pascal"));
        };
        // The shadow is painted first, so the navy text painted after it lies on top.
        draw(2, QColor(0x90, 0x90, 0x90));
        draw(0, QColor(0x00, 0x00, 0x80));
    }

private:
    QFont font_;
};

// The label is owned by its parent; an object name is set only when one is given, so the caption
// labels in the memory panel get none.
QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromLatin1(AboutCaption));
    // Drops the context-help button that a dialog's title bar can otherwise carry.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ORXLabel = new TProductName(this);
    ORXLabel->setObjectName(QStringLiteral("ORXLabel"));
    EditionLabel = MakeLabel(QString::fromLatin1(AboutEdition), "EditionLabel", this);
    // Starts from the label's own font, so only the weight changes and the inherited family and
    // size stay.
    QFont bold = EditionLabel->font();
    bold.setBold(true);
    EditionLabel->setFont(bold);
    VersionLabel = MakeLabel(QString::fromLatin1(AboutVersion), "VersionLabel", this);
    QLabel* maker = MakeLabel(QString::fromUtf8(AboutMakerLine), "MakerLabel", this);
    maker->setWordWrap(true);

    const QString web = QString::fromLatin1(MakerWebAddress);
    const QString mail = QString::fromLatin1(MakerSupportAddress);
    WebLabel = new TLinkLabel(web, web, this);
    WebLabel->setObjectName(QStringLiteral("WebLabel"));
    // The shown text becomes an HTML anchor whose target and caption are both the web address.
    WebLabel->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(web));
    MailLabel = new TLinkLabel(QStringLiteral("mailto:") + mail, mail, this);
    MailLabel->setObjectName(QStringLiteral("MailLabel"));
    MailLabel->setText(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(mail));
    // With text interaction off, QLabel itself neither selects the text nor follows the anchors;
    // any clicking is left to TLinkLabel.
    for (QLabel* link : {static_cast<QLabel*>(WebLabel), static_cast<QLabel*>(MailLabel)})
        link->setTextInteractionFlags(Qt::NoTextInteraction);

    LogoBox = new QFrame(this);
    LogoBox->setObjectName(QStringLiteral("LogoBox"));
    // Auto-fill makes the frame paint its palette's Window colour, so the navy set below shows as
    // a filled square.
    LogoBox->setAutoFillBackground(true);
    QPalette square = LogoBox->palette();
    square.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    LogoBox->setPalette(square);
    // The frame is 8 pixels larger than the logo in each direction, and the image sits at (4, 4),
    // which leaves a 4-pixel navy border on every side.
    LogoBox->setFixedSize(LogoWidth + 8, LogoHeight + 8);
    LogoImage = new QLabel(LogoBox);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    // A translucent label background lets the navy frame show around the icon.
    LogoImage->setAttribute(Qt::WA_TranslucentBackground);
    LogoImage->setAlignment(Qt::AlignCenter);
    // The icon is drawn square at LogoHeight - 9 = 64 pixels and centred in the 89-pixel-wide
    // label.
    LogoImage->setPixmap(ApplicationIcon().pixmap(QSize(LogoHeight - 9, LogoHeight - 9)));
    LogoImage->setGeometry(4, 4, LogoWidth, LogoHeight);

    // Taken once, when the box is made.
    const TMemoryStatus memory = QueryMemoryStatus();
    // Both figures come from the same snapshot, so they describe one moment.
    PhysMemLabel = MakeLabel(PhysicalMemoryText(memory), "PhysMemLabel", this);
    FreeResLabel = MakeLabel(MemoryLoadText(memory), "FreeResLabel", this);
    auto* memoryFrame = new QFrame(this);
    memoryFrame->setFrameShape(QFrame::StyledPanel);
    auto* memoryGrid = new QGridLayout(memoryFrame);
    // The captions sit in column 0 and the values, right-aligned, in column 1, with one row per
    // figure.
    memoryGrid->addWidget(MakeLabel(QString::fromLatin1(AboutPhysMemCaption), nullptr, memoryFrame), 0, 0);
    memoryGrid->addWidget(PhysMemLabel, 0, 1, Qt::AlignRight);
    memoryGrid->addWidget(MakeLabel(QString::fromLatin1(AboutMemInUseCaption), nullptr, memoryFrame), 1, 0);
    memoryGrid->addWidget(FreeResLabel, 1, 1, Qt::AlignRight);

    OkButton = new QPushButton(QStringLiteral("&OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // As the default button, OK also answers Enter and closes the box through accept.
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(ORXLabel);
    texts->addWidget(EditionLabel);
    texts->addWidget(VersionLabel);
    // The stretch keeps the title, edition and version at the top of their column when the logo
    // box is taller.
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    // Stretch factor 1 gives all spare width to the text column, while the fixed-size logo stays
    // at the top right.
    top->addLayout(texts, 1);
    top->addWidget(LogoBox, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(maker);
    layout->addWidget(WebLabel);
    layout->addWidget(MailLabel);
    layout->addWidget(memoryFrame);
    layout->addWidget(OkButton, 0, Qt::AlignHCenter);
    // This is only the first size; the layout can still make the dialog larger if its contents
    // need more room.
    resize(AboutClientWidth, AboutClientHeight);
}
