/*
 * Builds the Run Parameters dialog and keeps its history box. Execute runs the dialog modally: OK
 * stores the box's text in RunParameters and moves it to the top of the history, while Cancel
 * restores the text shown before. An event filter on both buttons turns a printable keystroke
 * without Ctrl or Alt into a cancel, while Return, Enter, Space and Tab keep their usual work.
 */
#include "buildrun/RunParam.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "buildrun/BuildCommands.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/BuildSettingsTexts.h"
#include "platform/HistoryBox.h"

namespace {
constexpr int MinBoxWidth = 320;

// A key that types a character rather than working the button or moving the
// focus.
bool TypesCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: case Qt::Key_Tab: case Qt::Key_Backtab:
        return false;
    default:
        // Only a printable first character typed without Ctrl or Alt counts, so shortcut
        // combinations still reach the button.
        return !key->text().isEmpty() && key->text().at(0).isPrint()
               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
}
} // namespace

TRunParamForm::TRunParamForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RunParamForm"));
    setWindowTitle(QString::fromLatin1(RunParametersCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The history grows on OK only, not on every Enter.
    ParamBox = MakeHistoryBox(this);
    ParamBox->setObjectName(QStringLiteral("ParamBox"));
    ParamBox->setMinimumWidth(MinBoxWidth);
    auto* label = new QLabel(QString::fromLatin1(ParametersLabel), this);
    label->setBuddy(ParamBox);

    auto* buttons = new QDialogButtonBox(this);
    OkButton = MakeDialogButton(buttons, "OkButton", OkAccelCaption, QDialogButtonBox::AcceptRole);
    CancelButton = MakeDialogButton(buttons, "CancelButton", CancelAccelCaption, QDialogButtonBox::RejectRole);
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    OkButton->installEventFilter(this);
    CancelButton->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ParamBox);
    layout->addWidget(buttons);
}

void TRunParamForm::Execute()
{
    // Kept because the user may edit the box before cancelling, and Cancel puts this text back.
    const QString noted = ParamBox->currentText();
    if (exec() != QDialog::Accepted) {
        ParamBox->setEditText(noted);
        return;
    }
    const QString line = ParamBox->currentText();
    RunParameters = line;
    // An empty line is stored as the parameters but never enters the history.
    if (line.isEmpty())
        return;
    // The newest line leads the history, once.
    const int earlier = ParamBox->findText(line, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (earlier >= 0)
        ParamBox->removeItem(earlier);
    // Trims from the end so the history is full after the insert; e.g. with a size of 10 and 10
    // items, one removal leaves 9, then the insert makes 10 again.
    while (ParamBox->count() >= ParameterHistorySize)
        ParamBox->removeItem(ParamBox->count() - 1);
    ParamBox->insertItem(0, line);
    ParamBox->setCurrentIndex(0);
}

void TRunParamForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ParamBox->setFocus();
    // Selected so that typing replaces the earlier parameters at once.
    ParamBox->lineEdit()->selectAll();
}

bool TRunParamForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && TypesCharacter(static_cast<QKeyEvent*>(event))) {
        // Returning true swallows the key, so the button never acts on it.
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
