/*
 * Builds the Modified Files dialog in code: a list with multiple selection above three buttons.
 * The buttons end the dialog with Accepted, ForgetResult or Rejected. Enter is caught both in
 * keyPressEvent and in an event filter installed on the list and on each button, so it rejects
 * wherever the focus is. None of the buttons is a default, so Enter never presses one.
 */
#include "shell/ModFiles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The dialog's starting size in pixels; the layout resizes from here.
constexpr int DesignedWidth = 433;
constexpr int DesignedHeight = 133;

// Only a key press of Return or the keypad Enter counts; any other event type, including the key
// release, returns false.
bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

TModifiedForm::TModifiedForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ModifiedForm"));
    setWindowTitle(QStringLiteral("Modified Files"));
    resize(DesignedWidth, DesignedHeight);

    FilesListBox = new QListWidget(this);
    FilesListBox->setObjectName(QStringLiteral("FilesListBox"));
    FilesListBox->setSelectionMode(QAbstractItemView::MultiSelection);

    SaveButton = new QPushButton(QStringLiteral("&Save selected files"), this);
    Button2 = new QPushButton(QStringLiteral("&Forget"), this);
    Button1 = new QPushButton(QStringLiteral("&Cancel"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setObjectName(QStringLiteral("Button1"));
    // With autoDefault on, a focused button would become the default and QDialog would click it on
    // Enter.
    for (QPushButton* b : {SaveButton, Button2, Button1}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
    FilesListBox->installEventFilter(this);
    connect(SaveButton, &QPushButton::clicked, this, &QDialog::accept);
    // done(2) ends exec() with a value apart from Accepted (1) and Rejected (0).
    connect(Button2, &QPushButton::clicked, this, [this] { done(ForgetResult); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FilesListBox, 1);
    layout->addLayout(buttons);
}

void TModifiedForm::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TModifiedForm::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnter(event)) {
        reject();
        // Returning true keeps the key from the watched list or button, so only the rejection
        // happens.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
