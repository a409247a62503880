#pragma once
// The Tip of the Day dialog: one tip at a time from the tips file, the next
// on request, and the choice whether it greets the user at start-up.

#include <QDialog>

#include "shell/TipsFile.h"

class QCheckBox;
class QPushButton;
class QTextBrowser;
class TLinkLabel;

class TTipsForm : public QDialog {
    Q_OBJECT
public:
    explicit TTipsForm(QWidget* parent);

    QTextBrowser* TipField = nullptr;
    QCheckBox* ShowTipsCheckBox = nullptr;
    QPushButton* NextTipButton = nullptr;
    QPushButton* CloseButton = nullptr;
    TLinkLabel* WebImage = nullptr;
    TLinkLabel* MailImage = nullptr;

    // The tip shown last; TipIndexUnset until the first showing.
    int TipIndex = TipIndexUnset;
    // The tips file: BIN folder + "orxpl.tps".
    static QString TipsFilePath();

    // Reads the tips file and shows the next tip; false (nothing to show)
    // when there is no tips file.
    bool FormShow();
    // Shows the dialog modally when there are tips; otherwise it closes at
    // once without a word.
    int ShowModal();
    void NextTipButtonClick();

private:
    void ShowNextTip();
    TTips tips_;
    bool fileRead_ = false;
};
