/*
 * Builds a line edit and a browse button in a margin-free row and forwards the edit's changes as
 * textChanged. Browse hands the current text to the embedded TFileDialog as its starting point. It
 * then writes back the confirmed name with native separators, either replacing the text or, for a
 * folder list, adding it through WithFolder.
 */
#include "platform/FileNameEdit.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {
constexpr char16_t ListSeparator = u';';

TDialogKind DialogKindOf(TFileNameKind kind)
{
    return kind == TFileNameKind::File ? TDialogKind::Open : TDialogKind::Folder;
}
} // namespace

TFileNameEdit::TFileNameEdit(TFileNameKind kind, const QString& dialogTitle, QWidget* parent)
    : QWidget(parent), Dialog(DialogKindOf(kind)), kind_(kind)
{
    Dialog.Request.Title = dialogTitle;
    Edit = new QLineEdit(this);
    BrowseButton = new QToolButton(this);
    BrowseButton->setText(QStringLiteral("..."));
    BrowseButton->setToolTip(dialogTitle);
    // The dialogs' keys go to the edit boxes and buttons; the small button is
    // reached with the mouse, as a file-name box's glyph is.
    BrowseButton->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(Edit);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Edit, 1);
    layout->addWidget(BrowseButton);

    connect(Edit, &QLineEdit::textChanged, this, &TFileNameEdit::textChanged);
    connect(BrowseButton, &QToolButton::clicked, this, &TFileNameEdit::Browse);
}

QString TFileNameEdit::text() const { return Edit->text(); }

void TFileNameEdit::setText(const QString& text) { Edit->setText(text); }

void TFileNameEdit::Browse()
{
    // A list starts the dialog in its last folder.
    const QString current = kind_ == TFileNameKind::FolderList
                                ? text().section(ListSeparator, -1).trimmed()
                                : text().trimmed();
    Dialog.SetFileName(current);
    if (!Dialog.Execute(window()))
        return;
    const QString chosen = QDir::toNativeSeparators(Dialog.FileName());
    setText(kind_ == TFileNameKind::FolderList ? WithFolder(text(), chosen) : chosen);
    Edit->setFocus();
}

QString TFileNameEdit::WithFolder(const QString& list, const QString& folder)
{
    // Entries are compared trimmed and case-sensitively. For example, "a; c" with "c" stays as it
    // is, "a;" with "c" gives "a;c", and a blank list gives just "c".
    const QStringList entries = list.split(ListSeparator, Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        if (entry.trimmed() == folder)
            return list;
    if (list.trimmed().isEmpty())
        return folder;
    return list.endsWith(ListSeparator) ? list + folder : list + ListSeparator + folder;
}
