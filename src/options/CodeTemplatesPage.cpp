/*
 * Builds and runs the options page that edits code templates: a two-column grid of names and
 * descriptions, a code box for the selected template's lines, and Add, Edit and Delete, which
 * share one modal TEditCodeTemplate. Templates is the working list, and CurrentTemplate is the
 * entry whose code the box shows. Every step that moves the selection or changes the list first
 * calls StoreTemplateCode, so typed code lands in the right entry. The filling_ flag mutes the
 * grid's cell-change handler while the code moves the selection itself. LoadTemplates and
 * SaveTemplates move the list to and from the templates file, and a file that failed to load is
 * not overwritten unless the list changed.
 */
#include "options/CodeTemplatesPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/DCMemo.h"
#include "editor/EditorSetup.h"
#include "editor/PascalParser.h"
#include "editor/TemplateExpansion.h"
#include "platform/MessageBoxes.h"
#include "settings/TemplatesStream.h"

namespace {

constexpr int NameColumnWidth = 93;
constexpr int EditDialogWidth = 347;
constexpr int EditDialogHeight = 115;
const char* const AddCaption = "Add Code Template";
const char* const EditCaption = "Edit Code Template";
const char* const IntactTemplatesShown =
    "\n\nThe %1 templates read before the damage are shown. When you change the templates, the damaged "
    "file is kept beside the new one.";
const char* const DamagedFileKept = "The damaged templates file was kept as %1.";

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// Ok and Cancel end exec() with Accepted or Rejected, and Ok is the default button, so Enter
// accepts. The size is fixed at the layout's size hint, grown to at least the width and height
// constants.
TEditCodeTemplate::TEditCodeTemplate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditCodeTemplate"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ShortcutBox = new QLineEdit(this);
    ShortcutBox->setObjectName(QStringLiteral("ShortcutBox"));
    DescriptionBox = new QLineEdit(this);
    DescriptionBox->setObjectName(QStringLiteral("DescriptionBox"));
    form->addRow(QStringLiteral("Shortcut Name:"), ShortcutBox);
    form->addRow(QStringLiteral("Description:"), DescriptionBox);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = Button(this, "OkButton", "&Ok");
    OkButton->setDefault(true);
    CancelButton = Button(this, "CancelButton", "&Cancel");
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(EditDialogWidth, EditDialogHeight)));
}

// The page is a QObject child of the sheet, and the parser it owns colours the code box. The
// closing FillTemplatesGrid runs on a still empty list, so there is one blank row, the code box is
// read-only and Edit is disabled until LoadTemplates runs.
TCodeTemplatesPage::TCodeTemplatesPage(QWidget* sheet)
    : QObject(sheet), pascalParser_(std::make_unique<TPascalParser>())
{
    setObjectName(QStringLiteral("CodeTemplatesPage"));
    auto* layout = new QGridLayout(sheet);

    TemplatesGrid = new QTableWidget(sheet);
    TemplatesGrid->setObjectName(QStringLiteral("TemplatesGrid"));
    TemplatesGrid->setColumnCount(2);
    TemplatesGrid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description")});
    TemplatesGrid->verticalHeader()->hide();
    TemplatesGrid->verticalHeader()->setDefaultSectionSize(TemplatesGrid->fontMetrics().height() + 6);
    TemplatesGrid->horizontalHeader()->setHighlightSections(false);
    TemplatesGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TemplatesGrid->setColumnWidth(0, NameColumnWidth);
    TemplatesGrid->horizontalHeader()->setStretchLastSection(true);
    TemplatesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TemplatesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TemplatesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TemplatesGrid->setWordWrap(false);
    TemplatesGrid->installEventFilter(this);
    auto* gridLabel = new QLabel(QStringLiteral("&Templates:"), sheet);
    gridLabel->setBuddy(TemplatesGrid);

    AddButton = Button(sheet, "AddButton", "&Add");
    EditButton = Button(sheet, "EditButton", "&Edit");
    DeleteButton = Button(sheet, "DeleteButton", "&Delete");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {AddButton, EditButton, DeleteButton})
        buttons->addWidget(button);
    buttons->addStretch();

    CodeBox = new TDCMemo(sheet);
    CodeBox->setObjectName(QStringLiteral("CodeBox"));
    CodeBox->TemplatesType = QStringLiteral("None");
    CodeBox->CodeTemplates.clear();
    CodeBox->SetSyntaxParser(pascalParser_.get());
    CodeBox->installEventFilter(this);
    auto* codeLabel = new QLabel(QStringLiteral("&Code:"), sheet);
    codeLabel->setBuddy(CodeBox);

    layout->addWidget(gridLabel, 0, 0);
    layout->addWidget(TemplatesGrid, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(codeLabel, 2, 0);
    layout->addWidget(CodeBox, 3, 0, 1, 2);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(3, 1);

    // One edit dialog, made with the page and used for every Add and Edit.
    EditDialog = new TEditCodeTemplate(sheet->window());

    // Only a user's move to another row reaches TemplatesGridClick. Moves made by
    // FillTemplatesGrid or SelectRow set filling_ and are ignored, and row -1 (no current cell) is
    // skipped.
    connect(TemplatesGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (!filling_ && row >= 0 && row != previous)
                    TemplatesGridClick(row);
            });
    connect(AddButton, &QPushButton::clicked, this, &TCodeTemplatesPage::AddButtonClick);
    connect(EditButton, &QPushButton::clicked, this, &TCodeTemplatesPage::EditButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TCodeTemplatesPage::DeleteButtonClick);
    FillTemplatesGrid();
}

TCodeTemplatesPage::~TCodeTemplatesPage() = default;

void TCodeTemplatesPage::LoadTemplates()
{
    // The code is coloured as in the editors.
    ChangeSyntax(*CodeBox);
    QString error;
    QList<TCodeTemplate> intact;
    // LoadTemplatesFile fills Templates; on failure it sets error and puts the templates read
    // whole before the damage in intact.
    const TTemplatesLoad result = LoadTemplatesFile(TemplatesFilePath(), &Templates, &error, &intact);
    loadFailed_ = result == TTemplatesLoad::Failed;
    if (loadFailed_) {
        // The templates before the damage are the user's to keep; the list
        // stays as it was when none could be read.
        if (!intact.isEmpty()) {
            Templates = intact;
            error += QString::fromLatin1(IntactTemplatesShown).arg(intact.size());
        }
        MessageBoxes::ShowError(TemplatesGrid->window(), error);
    }
    // The snapshot lets SaveTemplates tell whether anything changed since this load.
    // CurrentTemplate is reset so that, if the list is now empty, no stale index is left for
    // StoreTemplateCode to write into.
    listAtLoad_ = Templates;
    CurrentTemplate = -1;
    FillTemplatesGrid();
}

void TCodeTemplatesPage::SaveTemplates()
{
    // The code box goes into its template first, so code typed there counts in the comparison
    // below and is written.
    StoreTemplateCode();
    const QString path = TemplatesFilePath();
    // Only a file that exists is written; one that could not be read is
    // left for the user to mend unless the templates were changed here.
    if (!QFileInfo::exists(path) || (loadFailed_ && Templates == listAtLoad_))
        return;
    QString error;
    QString kept;
    // A file that could not be read is kept beside before it is replaced.
    if (loadFailed_) {
        // KeepDamagedTemplatesFile gives the path the damaged file was kept under, or an empty
        // string with error set. If keeping fails, the save is abandoned rather than overwrite the
        // file without a copy.
        kept = KeepDamagedTemplatesFile(path, &error);
        if (kept.isEmpty()) {
            MessageBoxes::ShowError(TemplatesGrid->window(), error);
            return;
        }
    }
    if (!SaveTemplatesFile(path, Templates, &error)) {
        MessageBoxes::ShowError(TemplatesGrid->window(), error);
        return;
    }
    // This is cleared after a successful save, so a later save overwrites the file without keeping
    // it again.
    loadFailed_ = false;
    if (!kept.isEmpty())
        MessageBoxes::Show(TemplatesGrid->window(), {TMsgKind::Information, QString(),
                                                     QString::fromLatin1(DamagedFileKept).arg(kept), mbOK});
}

int TCodeTemplatesPage::SelectedRow() const { return TemplatesGrid->currentRow(); }

void TCodeTemplatesPage::SelectRow(int row)
{
    filling_ = true;
    TemplatesGrid->setCurrentCell(row, 0);
    filling_ = false;
}

// Rebuilds every row from Templates and clamps the old current row into the list. For example,
// with 5 templates and row 4 selected, deleting row 4 leaves 4 templates with row 3 selected; with
// no current row (-1), row 0 is chosen. An empty list still gets one blank row. The code box is
// not stored here, so callers store it before changing the list.
void TCodeTemplatesPage::FillTemplatesGrid()
{
    filling_ = true;
    const int count = int(Templates.size());
    const int selected = qBound(0, SelectedRow(), qMax(0, count - 1));
    TemplatesGrid->clearContents();
    TemplatesGrid->setRowCount(qMax(1, count));
    for (int row = 0; row < count; ++row) {
        TemplatesGrid->setItem(row, 0, new QTableWidgetItem(Templates.at(row).Name));
        TemplatesGrid->setItem(row, 1, new QTableWidgetItem(Templates.at(row).Description));
    }
    TemplatesGrid->setCurrentCell(selected, 0);
    filling_ = false;
    if (count == 0) {
        CodeBox->SetUtf8Text({});
        CurrentTemplate = -1;
        EditButton->setEnabled(false);
    } else {
        ShowTemplateCode(selected);
        EditButton->setEnabled(true);
    }
    // Typing in the code box reaches a template only while one is shown.
    CodeBox->SetReadOnly(CurrentTemplate < 0);
}

void TCodeTemplatesPage::ShowTemplateCode(int index)
{
    if (index < 0 || index >= Templates.size())
        return;
    CodeBox->SetUtf8Text(Templates.at(index).Code.join(QLatin1Char('\n')).toUtf8());
    CurrentTemplate = index;
    CodeBox->SetReadOnly(false);
}

void TCodeTemplatesPage::StoreTemplateCode()
{
    if (CurrentTemplate < 0 || CurrentTemplate >= Templates.size())
        return;
    // Every line counts, a last empty one too; an empty box is no code.
    const QString text = QString::fromUtf8(CodeBox->Utf8Text()).remove(u'\r');
    // Carriage returns are dropped before the split, so "begin\r\nend\n" gives "begin", "end" and
    // an empty line. Splitting an empty text would give one empty line, hence the explicit empty
    // list.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    Templates[CurrentTemplate].Code = KeepFirstCaretMark(lines);
}

// The code typed for the template shown so far is stored before the picked one is shown. An empty
// list has only the blank placeholder row, so there is nothing to show.
void TCodeTemplatesPage::TemplatesGridClick(int row)
{
    if (Templates.isEmpty())
        return;
    StoreTemplateCode();
    ShowTemplateCode(row);
}

void TCodeTemplatesPage::AddButtonClick()
{
    // What was typed in the code box belongs to the template shown.
    StoreTemplateCode();
    EditDialog->ShortcutBox->clear();
    EditDialog->DescriptionBox->clear();
    EditDialog->setWindowTitle(QString::fromLatin1(AddCaption));
    EditDialog->ShortcutBox->setFocus();
    if (EditDialog->exec() != QDialog::Accepted)
        return;
    const QString name = EditDialog->ShortcutBox->text().trimmed();
    const QString description = EditDialog->DescriptionBox->text().trimmed();
    // A name that is empty after trimming adds nothing and beeps; the description may be empty.
    if (name.isEmpty()) {
        QApplication::beep();
        return;
    }
    // The new template starts with no code. The row count is raised first so that SelectRow can
    // make the new last row current; FillTemplatesGrid then keeps that row and shows its empty
    // code.
    Templates.append({name, description, {}});
    TemplatesGrid->setRowCount(int(Templates.size()));
    SelectRow(int(Templates.size()) - 1);
    FillTemplatesGrid();
}

// The shared dialog is filled with the selected template's name and description, and Cancel leaves
// the template as it was. The code is stored first and shown again afterwards, which also makes
// this template the current one.
void TCodeTemplatesPage::EditButtonClick()
{
    const int index = SelectedRow();
    if (index < 0 || index >= Templates.size())
        return;
    StoreTemplateCode();
    EditDialog->ShortcutBox->setText(Templates.at(index).Name);
    EditDialog->DescriptionBox->setText(Templates.at(index).Description);
    EditDialog->setWindowTitle(QString::fromLatin1(EditCaption));
    EditDialog->ShortcutBox->setFocus();
    if (EditDialog->exec() != QDialog::Accepted)
        return;
    TCodeTemplate& item = Templates[index];
    item.Name = EditDialog->ShortcutBox->text().trimmed();
    item.Description = EditDialog->DescriptionBox->text().trimmed();
    TemplatesGrid->item(index, 0)->setText(item.Name);
    TemplatesGrid->item(index, 1)->setText(item.Description);
    ShowTemplateCode(index);
}

// CurrentTemplate becomes -1 before the refill, because after the removal the old index may name
// another template or lie past the end.
void TCodeTemplatesPage::DeleteButtonClick()
{
    const int index = SelectedRow();
    if (Templates.isEmpty() || index < 0 || index >= Templates.size())
        return;
    StoreTemplateCode();
    Templates.removeAt(index);
    CurrentTemplate = -1;
    FillTemplatesGrid();
}

bool TCodeTemplatesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete without modifiers on the grid does what the Delete button does, and the key is
        // consumed so the grid does not also handle it.
        if (watched == TemplatesGrid && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteButtonClick();
            return true;
        }
        // Escape cancels the dialog from the code box too.
        if (watched == CodeBox && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            if (auto* dialog = qobject_cast<QDialog*>(CodeBox->window()))
                dialog->reject();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
