/*
 * Shows a prompt, a line edit filled with the current line and already selected, and OK and Cancel
 * buttons. The overriding accept checks the text before the dialog may close, and LineNumber reads
 * the same text again afterwards.
 */
#include "editor/GotoLineDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/EditorTexts.h"
#include "platform/MessageBoxes.h"

TGotoLineDialog::TGotoLineDialog(int current, int lineCount, QWidget* parent)
    : QDialog(parent), lineCount_(lineCount)
{
    setObjectName(QStringLiteral("GotoLineDialog"));
    setWindowTitle(QString::fromLatin1(GotoLineCaption));
    auto* label = new QLabel(QString::fromLatin1(GotoLinePrompt), this);
    LineEdit = new QLineEdit(QString::number(current), this);
    LineEdit->setObjectName(QStringLiteral("LineEdit"));
    // The text starts selected, so typing a number replaces it.
    LineEdit->selectAll();
    label->setBuddy(LineEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes through the overriding accept, so the checks run before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TGotoLineDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(LineEdit);
    layout->addWidget(buttons);
}

int TGotoLineDialog::LineNumber() const
{
    bool ok = false;
    const int n = LineEdit->text().trimmed().toInt(&ok);
    // Text that does not parse gives 0, which is never a valid line.
    return ok ? n : 0;
}

void TGotoLineDialog::accept()
{
    bool ok = false;
    // The text is trimmed first, so " 42 " reads as 42 while "4a" is rejected.
    const QString text = LineEdit->text().trimmed();
    const int n = text.toInt(&ok);
    if (!ok) {
        MessageBoxes::Show(this, {TMsgKind::Error, QString(), QString::fromLatin1(NotALineNumber).arg(text), mbOK});
        return;
    }
    // With lineCount 120, entering 0 or 121 shows "between 1 and 120". Returning before
    // QDialog::accept keeps the dialog open.
    if (n < 1 || n > lineCount_) {
        MessageBoxes::Show(this, {TMsgKind::Error, QString(), QString::fromLatin1(LineOutOfRange).arg(lineCount_), mbOK});
        return;
    }
    QDialog::accept();
}
