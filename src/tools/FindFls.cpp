/*
 * Builds the non-modal Find Text dialog and runs its searches. OkButtonClick checks and remembers
 * the text, marks the report's Find channel busy and switches to the progress panel. It then
 * either lists the hits in the open windows at once and closes, or starts worker_ on a folder
 * search whose batches and end come back as queued calls on the dialog's thread. Every way of
 * closing passes through done, where FormClose stops a running worker, lists what it had already
 * posted and clears the busy flag. The FindFls functions keep the installed workbench, register
 * the command that is enabled only while that flag is clear, and make the dialog lazily.
 */
#include "tools/FindFls.h"
#include "editor/SearchOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/HistoryBox.h"
#include "platform/MessageBoxes.h"
#include "platform/NamedWidget.h"
#include "platform/PathHelpers.h"
#include "platform/ImageIndex.h"
#include "workbench/CommandTable.h"
#include "workbench/ReportService.h"
#include "workbench/Workbench.h"
#include "tools/FindFlsTexts.h"

namespace {

QString Caption(const char* text) { return QString::fromLatin1(text); }

QString CounterText(const char* caption, qint64 value)
{
    return Caption(caption) + QLatin1Char(' ') + QString::number(value);
}

// Enter anywhere in the dialog goes to Ok (and does nothing while Ok is
// disabled), so no button takes Enter for itself.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = Named(new QPushButton(Caption(caption), parent), name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The flags keep the dialog above other windows with only a title and close button, and
// setModal(false) lets the user keep working in the editors while it is open.
TFindFilesForm::TFindFilesForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FindFilesForm"));
    setWindowTitle(Caption(FindFilesCaption));
    setModal(false);
    BrowseDialog.Request.Title = Caption(BrowseTitle);
    BuildControls();

    connect(OkButton, &QPushButton::clicked, this, &TFindFilesForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TFindFilesForm::CancelButtonClick);
    connect(DirDlgButton, &QPushButton::clicked, this, &TFindFilesForm::DirDlgButtonClick);
    connect(whereGroup_, &QButtonGroup::idClicked, this, &TFindFilesForm::WhereBoxClick);
    // Both worker connections are queued, so WorkerBatch and WorkerFinished run on the dialog's
    // thread whichever thread emits; FormClose relies on these being posted calls it can deliver
    // early.
    connect(&worker_, &TFindFilesWorker::Batch, this, &TFindFilesForm::WorkerBatch, Qt::QueuedConnection);
    connect(&worker_, &QThread::finished, this, &TFindFilesForm::WorkerFinished, Qt::QueuedConnection);
}

TFindFilesForm::~TFindFilesForm()
{
    worker_.Stop();
}

void TFindFilesForm::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* textRow = new QHBoxLayout;
    Label1 = Named(new QLabel(Caption(TextToFindCaption), this), "Label1");
    FindBox = Named(MakeHistoryBox(this), "FindBox");
    FindBox->setMaxCount(FindHistoryLimit);
    FindBox->setMinimumContentsLength(28);
    Label1->setBuddy(FindBox);
    textRow->addWidget(Label1);
    textRow->addWidget(FindBox, 1);
    layout->addLayout(textRow);

    auto* choiceRow = new QHBoxLayout;
    OptionsBox = Named(new QGroupBox(Caption(OptionsCaption), this), "OptionsBox");
    auto* options = new QVBoxLayout(OptionsBox);
    SensitiveRadio = Named(new QCheckBox(Caption(CaseSensitiveCaption), OptionsBox), "SensitiveRadio");
    WholeWordsRadio = Named(new QCheckBox(Caption(WholeWordsCaption), OptionsBox), "WholeWordsRadio");
    options->addWidget(SensitiveRadio);
    options->addWidget(WholeWordsRadio);
    choiceRow->addWidget(OptionsBox, 1);

    WhereBox = Named(new QGroupBox(Caption(WhereCaption), this), "WhereBox");
    auto* where = new QVBoxLayout(WhereBox);
    // The ids given to addButton are the item indexes 0 and 1, which are the wiOpenFiles and
    // wiDirectories values, so WhereIndex can return checkedId as it is.
    whereGroup_ = new QButtonGroup(this);
    const char* whereCaptions[] = {WhereOpenFilesCaption, WhereDirectoriesCaption};
    for (int i = 0; i < 2; ++i) {
        WhereItems[i] = new QRadioButton(Caption(whereCaptions[i]), WhereBox);
        WhereItems[i]->setObjectName(QStringLiteral("WhereBoxItem%1").arg(i));
        whereGroup_->addButton(WhereItems[i], i);
        where->addWidget(WhereItems[i]);
    }
    choiceRow->addWidget(WhereBox, 1);
    layout->addLayout(choiceRow);

    // The directory options and the progress panel share one place.
    auto* place = new QGridLayout;
    SearchOptionsBox = Named(new QGroupBox(Caption(SearchOptionsCaption), this), "SearchOptionsBox");
    auto* search = new QGridLayout(SearchOptionsBox);
    Label2 = Named(new QLabel(Caption(FileMaskCaption), SearchOptionsBox), "Label2");
    FileMaskBox = Named(MakeHistoryBox(SearchOptionsBox), "FileMaskBox");
    for (const char* item : FileMaskItems)
        FileMaskBox->addItem(Caption(item));
    // Adding items to the editable box makes the first one current; clearing the edit text leaves
    // the mask box empty until the user types or browses.
    FileMaskBox->setEditText(QString());
    Label2->setBuddy(FileMaskBox);
    DirDlgButton = MakeButton(SearchOptionsBox, "DirDlgButton", DirDlgCaption);
    DirDlgButton->setFixedWidth(DirDlgButton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    IncludeDirsCheckBox = Named(new QCheckBox(Caption(IncludeDirsCaption), SearchOptionsBox), "IncludeDirsCheckBox");
    search->addWidget(Label2, 0, 0);
    search->addWidget(FileMaskBox, 0, 1);
    search->addWidget(DirDlgButton, 0, 2);
    search->addWidget(IncludeDirsCheckBox, 1, 1, 1, 2);
    search->setColumnStretch(1, 1);
    place->addWidget(SearchOptionsBox, 0, 0);

    SrchPanel = Named(new QWidget(this), "SrchPanel");
    auto* panel = new QGridLayout(SrchPanel);
    SearchingLabel = Named(new QLabel(Caption(SearchingLabelCaption), SrchPanel), "SearchingLabel");
    // A long path must not widen the dialog.
    SearchingLabel->setMinimumWidth(1);
    SearchingLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FMatchingLabel = Named(new QLabel(Caption(FilesMatchingCaption), SrchPanel), "FMatchingLabel");
    TotalFLabel = Named(new QLabel(Caption(TotalFilesCaption), SrchPanel), "TotalFLabel");
    FoundLabel = Named(new QLabel(Caption(LinesFoundCaption), SrchPanel), "FoundLabel");
    Animate1 = Named(new QProgressBar(SrchPanel), "Animate1");
    Animate1->setRange(0, 0); // runs to and fro while the search lasts
    Animate1->setTextVisible(false);
    panel->addWidget(SearchingLabel, 0, 0, 1, 3);
    panel->addWidget(FMatchingLabel, 1, 0);
    panel->addWidget(TotalFLabel, 1, 1);
    panel->addWidget(FoundLabel, 1, 2);
    panel->addWidget(Animate1, 2, 0, 1, 3);
    SrchPanel->hide();
    place->addWidget(SrchPanel, 0, 0);
    layout->addLayout(place);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkButton = MakeButton(this, "OkButton", OkCaption);
    // With every button's autoDefault off, Ok is the only default, so Enter in any field acts as
    // Ok.
    OkButton->setDefault(true);
    CancelButton = MakeButton(this, "CancelButton", CancelCaption);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    SetWhereIndex(wiDirectories);
    WhereBoxClick();
}

int TFindFilesForm::WhereIndex() const { return whereGroup_->checkedId(); }

void TFindFilesForm::SetWhereIndex(int index)
{
    // setChecked does not emit the group's idClicked signal, so the dependent controls are updated
    // here by calling WhereBoxClick directly; index must be 0 or 1.
    WhereItems[index]->setChecked(true);
    WhereBoxClick();
}

bool TFindFilesForm::Searching() const { return searching_; }

void TFindFilesForm::SetTextToFind(const QString& text) { FindBox->setEditText(text); }

void TFindFilesForm::WhereBoxClick()
{
    const bool folders = WhereIndex() == wiDirectories;
    FileMaskBox->setEnabled(folders);
    IncludeDirsCheckBox->setEnabled(folders);
    DirDlgButton->setEnabled(folders);
}

void TFindFilesForm::DirDlgButtonClick()
{
    // The box gets the chosen folder through AddBackslash; when nothing follows its last "/", Ok's
    // CompleteFileMask appends AllFilesMask to it.
    if (BrowseDialog.Execute(this) && !BrowseDialog.Files().isEmpty())
        FileMaskBox->setEditText(AddBackslash(BrowseDialog.Files().constFirst()));
}

void TFindFilesForm::RememberText(const QString& text)
{
    // The match is exact and case-sensitive, so "Foo" and "foo" stay separate entries, while a
    // repeated text moves to the top instead of appearing twice.
    const int old = FindBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (old >= 0)
        FindBox->removeItem(old);
    FindBox->insertItem(0, text);
    FindBox->setEditText(text);
}

void TFindFilesForm::SetSearchingLook(bool searching)
{
    // While searching, the progress panel replaces the folder options and everything that could
    // start another search is disabled; Cancel stays enabled so the user can stop the search.
    SearchOptionsBox->setVisible(!searching);
    SrchPanel->setVisible(searching);
    for (QWidget* w : std::initializer_list<QWidget*>{SensitiveRadio, WholeWordsRadio, WhereBox, OkButton, FindBox})
        w->setEnabled(!searching);
}

void TFindFilesForm::ShowCounters()
{
    FoundLabel->setText(CounterText(LinesFoundCaption, counters_.LinesFound));
    TotalFLabel->setText(CounterText(TotalFilesCaption, counters_.TotalFiles));
    FMatchingLabel->setText(CounterText(FilesMatchingCaption, counters_.FilesMatching));
}

void TFindFilesForm::OkButtonClick()
{
    if (!OkButton->isEnabled())
        return;
    const QString text = FindBox->currentText();
    if (text.isEmpty()) {
        MessageBoxes::Show(this, {TMsgKind::Error, windowTitle(), Caption(BlankSearchMessage), mbOK});
        return;
    }
    RememberText(text);
    TReportService& reports = TReportService::Instance();
    // The Find channel is shown and marked busy before either kind of search, which disables the
    // command through CanStart until FormClose clears the flag.
    reports.ShowPage(TReportChannel::Find);
    reports.SetBusy(TReportChannel::Find, true);
    SetSearchingLook(true);
    // The completed mask is written back so the box shows what is searched; the open-windows
    // search below does not use it.
    const QString mask = CompleteFileMask(FileMaskBox->currentText());
    FileMaskBox->setEditText(mask);

    // The open-windows search finishes inside this call; close then goes through done, and since
    // searching_ is still false, FormClose only clears the busy flag.
    if (WhereIndex() == wiOpenFiles) {
        FindFls::SearchOpenWindows(text, SensitiveRadio->isChecked(), WholeWordsRadio->isChecked());
        close();
        return;
    }
    const TFindSearchState state = FolderSearchState(text, mask, SensitiveRadio->isChecked(),
                                                     WholeWordsRadio->isChecked(), IncludeDirsCheckBox->isChecked());
    counters_ = {};
    ShowCounters();
    SearchingLabel->setText(Caption(SearchingLabelCaption));
    searching_ = true;
    worker_.Begin(state);
}

// Each batch carries running totals, so they replace counters_ rather than add to it; an empty
// Searching keeps the last path on the label.
void TFindFilesForm::WorkerBatch(const TFindBatch& batch)
{
    if (!batch.Searching.isEmpty())
        SearchingLabel->setText(Caption(SearchingLabelCaption) + QLatin1Char(' ') + batch.Searching);
    counters_ = batch.Counters;
    ShowCounters();
    FindFls::AddFindReportRows(batch.Rows);
}

// searching_ is false once FormClose has stopped the worker, and isRunning is true when a queued
// finished call from an earlier run arrives after a new run began, so neither case closes the
// dialog.
void TFindFilesForm::WorkerFinished()
{
    // A search that ended by itself closes the dialog as Cancel does.
    if (searching_ && !worker_.isRunning())
        close();
}

void TFindFilesForm::CancelButtonClick() { close(); }

// Cancel, the close button, Escape and a search that ends by itself all end here, so FormClose
// runs before the dialog hides.
void TFindFilesForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TFindFilesForm::FormClose()
{
    // searching_ is cleared before stopping so that the finished call delivered below sees no
    // running search and does not close again.
    if (searching_) {
        // The worker never waits for this thread, so waiting for it cannot
        // hang; the rows it handed over before it stopped are listed.
        searching_ = false;
        worker_.Stop();
        // Only this dialog's queued slot calls are delivered here, so the rows of batches posted
        // before the stop are listed before the Find channel is marked idle.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    TReportService::Instance().SetBusy(TReportChannel::Find, false);
}

void TFindFilesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFindFilesForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFindFilesForm::FormShow()
{
    SetSearchingLook(false);
    WhereBoxClick();
    FindBox->setFocus();
    FindBox->lineEdit()->selectAll();
}

void TFindFilesForm::FormActivate()
{
    if (!searching_)
        FindBox->setFocus();
}

namespace FindFls {

void AddFindReportRows(const QStringList& rows)
{
    // One batch through the report service: the list paints once for all
    // the rows, not once a row.
    TReportService& reports = TReportService::Instance();
    reports.AddRows(TReportChannel::Find, rows);
    reports.Flush();
}

namespace {
IWorkbench* InstalledWorkbench = nullptr;
} // namespace

void Install(IWorkbench& workbench, TCommandTable& commands)
{
    InstalledWorkbench = &workbench;
    commands.Add({.Id = "FindInFilesItem", .Caption = "Fin&d In Files...", .Image = imgFindInFiles,
                  .Run = [](bool) { FindInFilesItemClick(); },
                  .Enabled = [](const TCommandContext&) { return CanStart(); }});
}

void Uninstall() { InstalledWorkbench = nullptr; }

IWorkbench* Workbench() { return InstalledWorkbench; }

bool CanStart() { return !TReportService::Instance().IsBusy(TReportChannel::Find); }

TFindFilesForm* Form()
{
    // The QPointer turns null when the dialog is deleted, for instance with its parent main
    // window, so the next call makes a new one.
    static QPointer<TFindFilesForm> form;
    if (!form && InstalledWorkbench) {
        form = new TFindFilesForm(InstalledWorkbench->MainWindow());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // adjustSize first gives the new dialog its real size, so the centring uses the right
            // half-size; this happens only when the dialog is made.
            form->adjustSize();
            form->move(screen->availableGeometry().center() - form->rect().center());
        }
    }
    return form;
}

void FindInFilesItemClick()
{
    TFindFilesForm* form = Form();
    if (!form)
        return;
    // The check boxes start from the editors' last search choices.
    form->SensitiveRadio->setChecked(SharedSearchFlags.CaseSensitive);
    form->WholeWordsRadio->setChecked(SharedSearchFlags.WholeWordsOnly);
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace FindFls
