/*
 * Builds the program's main window, sets the process-wide frame pointer and wires in the modules,
 * menus, tool bar, status bar and report pane, in a fixed constructor order. Editor windows are
 * subwindows of a QMdiArea. EditWindows and ActiveEditor read its stacking order, so the topmost
 * window counts as active even without keyboard focus. A repeating timer asks the active editor to
 * check its file for outside changes, and the timer is stopped while the check runs. Closing the
 * frame is refused while the compiler runs or when any editor refuses; otherwise the settings are
 * saved. AskToSave lists the modified windows, saves the chosen ones and writes every window's
 * text.
 */
#include "shell/MDIFrame.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <QListWidget>

#include "buildrun/BuildCommands.h"
#include "buildrun/BuildModule.h"
#include "debug/DebugModule.h"
#include "buildrun/PrimaryFile.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "options/OptionsCommands.h"
#include "platform/Images16.h"
#include "platform/MessageBoxes.h"
#include "platform/PathHelpers.h"
#include "settings/ConfigFile.h"
#include "settings/EnvironmentSettings.h"
#include "shell/AuxWindows.h"
#include "shell/Help.h"
#include "shell/ModFiles.h"
#include "shell/NonameNames.h"
#include "shell/OutputPane.h"
#include "shell/ShellTexts.h"
#include "shell/TileLayout.h"
#include "tools/Eval.h"
#include "tools/CodeInsight.h"
#include "tools/FindFls.h"
#include "tools/ShellInt.h"
#include "workbench/CommandTable.h"
#include "workbench/ReportNavigation.h"
#include "workbench/ReportService.h"

// The constructor sets this and the destructor clears it, but only while it still points at that
// frame; TimerTimer reads it before restarting.
TFrameForm* FrameForm = nullptr;
TReopenList ReopenList;
TCaretMemory CaretMemory;
QString StartDirectory;

namespace {

// New windows start over at the top left after this many steps.
constexpr int CascadeSteps = 10;

// Keeps only URLs that name local files. Null data or data without URLs gives an empty list, which
// the drag handlers take as a refusal.
QStringList LocalFilesOf(const QMimeData* mime)
{
    QStringList files;
    if (mime && mime->hasUrls())
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace

TFrameForm::TFrameForm(QWidget* parent) : QMainWindow(parent)
{
    FrameForm = this;
    setObjectName(QStringLiteral("FrameForm"));
    setWindowTitle(QString::fromLatin1(FrameCaption));
    setWindowIcon(ApplicationIcon());
    resize(659, 452);
    SetDefaultSettings();
    setAcceptDrops(true);

    // The command table must exist before the builders that follow, which register commands in it
    // or read it. ConnectReportService uses pager_, so BuildClientArea has to run before it.
    commands_ = new TCommandTable(this);
    BuildClientArea();
    DeclareCommands();
    InstallModules();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ConnectReportService();
    // The save question dialog is made once here and reused by every AskToSave call.
    modifiedForm_ = new TModifiedForm(this);

    openFileDialog_.Request.Filter = QString::fromLatin1(OpenFileFilter);
    openFileDialog_.Request.MultiSelect = true;
    browseDialog_.Request.Title = QString::fromLatin1(ChangeDirectoryCaption);

    // The timer starts at once and repeats. TimerTimer returns early while no editor window is
    // open.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(ExternalChangeTimerMs);
    connect(timer_, &QTimer::timeout, this, &TFrameForm::TimerTimer);
    timer_->start();
}

void TFrameForm::InstallModules()
{
    // The build dialogs come first: help connects their Help buttons.
    BuildModule::Install(*this, *commands_);
    DebugModule::Install(*this, *commands_);
    FindFls::Install(*this, *commands_);
    CodeInsight::Install(*this, *commands_);
    TEvalForm::Install(this, *commands_);
    TShellIntForm::Install(this, *commands_);
    DeclareOptionsCommands(*commands_);
    MakeAuxWindows(*this, *commands_);
    Help::Install(this, *commands_);
}

void TFrameForm::ConnectReportService()
{
    TReportService& reports = TReportService::Instance();
    connect(&reports, &TReportService::PageRequested, this, [this] { SetOutputPaneShown(true); });
    connect(&reports, &TReportService::BusyChanged, this, [this] { UpdateCommandStates(); });
    connect(pager_, &TReportPager::ShowWanted, this, [this] { SetOutputPaneShown(true); });
    // A row chosen in the pager is passed to GotoReportPosition together with this frame as the
    // workbench.
    connect(pager_, &TReportPager::RowChosen, this, [this](const QString& row) { GotoReportPosition(*this, row); });
}

TFrameForm::~TFrameForm()
{
    // A frame clears the global only if the global still names that frame.
    if (FrameForm == this)
        FrameForm = nullptr;
    // The windows that go with the frame must not reach it half destroyed.
    DebugModule::Uninstall();
    BuildModule::Uninstall();
    FindFls::Uninstall();
    CodeInsight::Uninstall();
}

void TFrameForm::BuildClientArea()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    clientArea_ = new QMdiArea(central);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    clientArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    clientArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Activation follows the stacking order, so Next and Previous walk the windows as they lie on
    // top of each other.
    clientArea_->setActivationOrder(QMdiArea::StackingOrder);
    layout->addWidget(clientArea_, 1);

    pager_ = new TReportPager(central);
    pager_->SetReportColumnWidths(ReportColumn0Width, ReportColumn1Width);
    // Layout order is the MDI area, which takes all the stretch, then the splitter bar, then the
    // pager.
    splitter_ = new TSplitterBar(pager_, ReportPagerMinHeight, central);
    layout->addWidget(splitter_);
    layout->addWidget(pager_);
    setCentralWidget(central);

    connect(splitter_, &TSplitterBar::Moved, this, &TFrameForm::PlaceOutputPane);
    // The menus are merged on every activation. An editor then runs its own activation code; when
    // the window is not an editor, or there is none, the command states are refreshed here.
    connect(clientArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        MergeMenus();
        if (auto* form = qobject_cast<TEditForm*>(window))
            form->FormActivate();
        else
            UpdateCommandStates();
    });
}

void TFrameForm::OnActive(void (*command)(TEditForm*))
{
    if (TEditForm* form = ActiveEditor())
        command(form);
}

// --- Editor windows ---

QList<TEditForm*> TFrameForm::EditWindows() const
{
    QList<TEditForm*> forms;
    // The stacking order lists the bottom window first and the topmost last, so walking it
    // backwards gives the topmost first.
    const QList<QMdiSubWindow*> stack = clientArea_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (auto* form = qobject_cast<TEditForm*>(*it))
            forms << form;
    // The active window leads even when the stack has not caught up yet.
    if (auto* active = ActiveEditor()) {
        forms.removeOne(active);
        forms.prepend(active);
    }
    return forms;
}

TEditForm* TFrameForm::ActiveEditor() const
{
    QMdiSubWindow* window = clientArea_->activeSubWindow();
    if (!window) {
        // Without keyboard focus (another program in front) the MDI area
        // reports no active window; the topmost one is still the one the
        // user works in.
        const QList<QMdiSubWindow*> stack = clientArea_->subWindowList(QMdiArea::StackingOrder);
        window = stack.isEmpty() ? nullptr : stack.last();
    }
    // The result is null when the area has no windows or the window found is not an editor.
    return qobject_cast<TEditForm*>(window);
}

void TFrameForm::ActivateWindow(TEditForm* form) { clientArea_->setActiveSubWindow(form); }

QWidget* TFrameForm::MainWindow() const { return const_cast<TFrameForm*>(this); }

void TFrameForm::AddPanePage(QWidget* page, const QString& caption) { pager_->addTab(page, caption); }

void TFrameForm::ShowPanePage(QWidget* page)
{
    SetOutputPaneShown(true);
    pager_->setCurrentWidget(page);
}

// Counts every subwindow, minimized ones included.
int TFrameForm::EditWindowCount() const { return int(clientArea_->subWindowList().size()); }

TEditForm* TFrameForm::MakeEditWindow()
{
    // A new window ends the Close All state that keeps only the build commands.
    closedAll_ = false;
    auto* form = new TEditForm;
    ConnectEditWindow(form);
    ConnectEditCommands(form);
    clientArea_->addSubWindow(form);
    const int count = EditWindowCount();
    if (count == 1) {
        // Only the first window takes the saved editor window state, for example maximized; every
        // later window is cascaded.
        form->ApplyWindowStateValue(EnvironmentSettings.EditorWindowState);
    } else {
        // New windows step down and right from the top left corner, as
        // system-placed MDI windows do, so every caption stays in sight; a
        // place an open window holds is skipped, so none hides another.
        const int step = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
        QList<QPoint> taken;
        // Only normal-state windows other than the new one count as places already taken.
        for (const TEditForm* other : EditWindows())
            if (other != form && !other->isMinimized() && !other->isMaximized())
                taken << other->pos();
        form->move(CascadePlace(taken, step, CascadeSteps));
        form->show();
    }
    // Both branches end with the new window active and the menus merged for it.
    clientArea_->setActiveSubWindow(form);
    MergeMenus();
    return form;
}

// --- Commands ---

void TFrameForm::New1Click()
{
    TEditForm* form = MakeEditWindow();
    LoadGlobalConfig(form->Config);
    QStringList captions;
    for (TEditForm* other : EditWindows())
        if (other != form)
            captions << other->windowTitle();
    // The name is chosen from the titles of all the other windows.
    const QString name = ChooseNonameName(captions);
    form->setWindowTitle(name);
    // The untitled file's path points into the current directory.
    form->FileName = AddBackslash(QDir::currentPath()) + name;
    form->FileDate = 0;
    form->IsUntitled = true;
    form->IsStartupBlank = false;
    // The modified flag is cleared last, so the new window starts out unmodified.
    form->Editor->ClearModified();
    form->ShowEditInfo();
    UpdateCommandStates();
}

void TFrameForm::Open1Click()
{
    if (!openFileDialog_.Execute(this))
        return;
    const QStringList files = openFileDialog_.Files();
    for (const QString& file : files)
        OpenFile(file);
}

void TFrameForm::MainCloseAllItemClick()
{
    const QList<TEditForm*> windows = EditWindows();
    // Windows close from the end of the list. The active window, which leads the list, therefore
    // closes last.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
    // A window whose user cancelled its close question keeps its commands;
    // a fixed primary file keeps the build commands alive without windows.
    if (EditWindowCount() == 0) {
        closedAll_ = true;
        UpdateCommandStates();
    }
}

// The checked state of the report command stands for whether the pane is shown.
bool TFrameForm::OutputPaneShown() const { return Command("CompReportItem")->isChecked(); }

void TFrameForm::CompReportItemClick()
{
    // The item and the button check themselves when clicked; the pane's own
    // visibility is what gets toggled.
    SetOutputPaneShown(pager_->isHidden());
}

void TFrameForm::SetOutputPaneShown(bool shown)
{
    // Setting the check state here keeps the menu item and the button in step when the call comes
    // from the settings or a signal instead of a click.
    Command("CompReportItem")->setChecked(shown);
    if (!shown) {
        // The splitter bar stays, so the pane can be dragged back open.
        pager_->hide();
        return;
    }
    pager_->show();
    splitter_->show();
    PlaceOutputPane();
}

void TFrameForm::PlaceOutputPane()
{
    // The layout keeps the order splitter, pane, status bar; it only needs to
    // be told to lay out again.
    centralWidget()->layout()->invalidate();
}

void TFrameForm::ChangeDirectory1Click()
{
    // The browse dialog opens at the current directory, and only an accepted choice changes it.
    browseDialog_.SetFileName(QDir::currentPath());
    if (browseDialog_.Execute(this))
        QDir::setCurrent(browseDialog_.FileName());
}

void TFrameForm::NextItemClick() { clientArea_->activateNextSubWindow(); }

void TFrameForm::PreviousItemClick() { clientArea_->activatePreviousSubWindow(); }

void TFrameForm::TileEditWindows(bool horizontal)
{
    QList<QMdiSubWindow*> windows;
    // Minimized windows are left out. Prepending to the bottom-to-top list puts the topmost window
    // first, so it gets the first tile.
    for (QMdiSubWindow* w : clientArea_->subWindowList(QMdiArea::StackingOrder))
        if (!w->isMinimized())
            windows.prepend(w);
    const QList<QRect> rects = TileRects(int(windows.size()), clientArea_->viewport()->rect(), horizontal);
    for (int i = 0; i < windows.size(); ++i) {
        // showNormal runs before setGeometry, so a maximized window can take its tile.
        windows[i]->showNormal();
        windows[i]->setGeometry(rects.at(i));
    }
}

void TFrameForm::TileHorizontallyItemClick() { TileEditWindows(true); }

void TFrameForm::TileVerticallyItemClick() { TileEditWindows(false); }

void TFrameForm::Cascade1Click()
{
    clientArea_->cascadeSubWindows();
    // After cascading, only the active editor's text area is asked to repaint.
    if (TEditForm* form = ActiveEditor())
        form->Editor->viewport()->update();
}

void TFrameForm::Arrangeicons1Click()
{
    // Minimized windows line up along the bottom edge, left to right.
    const QRect area = clientArea_->viewport()->rect();
    // Example: with a viewport 600 wide and 400 high (bottom 399) and icons 160 by 30, icons go at
    // x 0, 160 and 320 with their tops at 370. The fourth would end at 640, so it wraps to x 0
    // with its top at 340.
    int x = 0, y = area.bottom();
    for (QMdiSubWindow* w : clientArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        // The x > 0 test lets an icon wider than the viewport still go at x 0 instead of wrapping
        // again.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        // Moving to y - height + 1 puts the icon's bottom edge on the row y.
        w->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void TFrameForm::TimerTimer()
{
    TEditForm* form = ActiveEditor();
    if (!form)
        return;
    // No second question while the user decides on the first.
    timer_->stop();
    form->CheckExternalChange();
    // The timer restarts only while FrameForm still names this frame; the destructor clears it.
    if (FrameForm == this)
        timer_->start();
}

// --- Settings held by the frame ---

TComponentSettings TFrameForm::ComponentSettings() const
{
    TComponentSettings c;
    const QRect g = geometry();
    c.FrameHeight = g.height();
    c.FrameWidth = g.width();
    c.FrameTop = g.top();
    c.FrameLeft = g.left();
    // A shown frame reports its present state. A frame that is not yet visible reports the state
    // the settings gave it.
    c.FrameState = isMaximized() ? wsMaximized : isMinimized() ? wsMinimized : isVisible() ? wsNormal : storedState_;
    c.FlatToolBar = flatToolBar_;
    // The stored flag is the inverse of showing tips at startup.
    c.DisableTips = !ShowTipsAtStartup();
    c.OutputWindowShown = Command("CompReportItem")->isChecked();
    c.ShowRunButton = Command("RunButton")->isVisible();
    return c;
}

void TFrameForm::ApplyComponentSettings(const TComponentSettings& c)
{
    setGeometry(c.FrameLeft, c.FrameTop, c.FrameWidth, c.FrameHeight);
    storedState_ = c.FrameState;
    SetFlatToolBar(c.FlatToolBar);
    SetShowTipsAtStartup(!c.DisableTips);
    // The stored value is optional; without one the pane is left as it is.
    if (c.OutputWindowShown)
        SetOutputPaneShown(*c.OutputWindowShown);
}

void TFrameForm::ShowInStoredState()
{
    // Any stored value other than normal or minimized shows the frame maximized, which is also the
    // default.
    switch (storedState_) {
    case wsNormal: show(); break;
    case wsMinimized: showMinimized(); break;
    default: showMaximized(); break;
    }
}

void TFrameForm::SetFlatToolBar(bool flat)
{
    flatToolBar_ = flat;
    // Only entries shown as tool buttons change; separators and other widgets are skipped.
    for (QAction* action : toolBar_->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action)))
            button->setAutoRaise(flat);
}

void TFrameForm::SetStatusPanel(int index, const QString& text)
{
    // index must lie between 0 and 4, one of the five status panels.
    QLabel* panel = statusPanels_[index];
    panel->setText(text);
    // The caret panel grows with its numbers (line 500,001; column
    // 1,048,579), so that neither hides the other.
    if (index == 0) {
        const QMargins margins = panel->contentsMargins();
        const int needed = panel->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right()
                           + 2 * panel->frameWidth();
        // The panel never shrinks below its configured width. A text 180 pixels wide with margins
        // and frame of 10 makes it 190 when the configured width is smaller.
        panel->setFixedWidth(std::max(StatusPanelWidths[0], needed));
    }
}

QString TFrameForm::StatusPanelText(int index) const { return statusPanels_[index]->text(); }

void TFrameForm::ApplyClipboardSetting() { pager_->ApplyClipboardSetting(); }

// --- Events ---

void TFrameForm::closeEvent(QCloseEvent* event)
{
    // The build that runs needs its windows until it has ended.
    if (CompilerRunning()) {
        event->ignore();
        return;
    }
    // Every window may refuse; one Cancel keeps everything open.
    const QList<TEditForm*> windows = EditWindows();
    for (TEditForm* form : windows)
        if (!form->FormCloseQuery()) {
            event->ignore();
            return;
        }
    // The active window's state is stored, and the next first editor window takes it in
    // MakeEditWindow.
    if (TEditForm* active = ActiveEditor())
        EnvironmentSettings.EditorWindowState = active->WindowStateValue();
    // The change timer stops before the settings are saved, so no check starts while the frame
    // closes.
    timer_->stop();
    QString error;
    // A failed save is reported, but the frame still closes.
    if (!SaveSettings(ComponentSettings(), ReopenList.Entries(), &error))
        MessageBoxes::ShowError(this, error);
    event->accept();
}

void TFrameForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The history memo is emptied only on the frame's first show.
        pager_->HistoryMemo->SetUtf8Text({});
    }
}

void TFrameForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Command states are refreshed each time the frame becomes the active window again, for
    // example after another program was in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateCommandStates();
}

void TFrameForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFilesOf(event->mimeData()).isEmpty()) {
        // Drags that carry no local file are left unaccepted, so no drop is offered. Accepted
        // drags use the link action.
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
}

void TFrameForm::dragMoveEvent(QDragMoveEvent* event)
{
    if (!LocalFilesOf(event->mimeData()).isEmpty()) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
}

void TFrameForm::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFilesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->setDropAction(Qt::LinkAction);
    event->accept();
    // Opening may ask questions; let the drag finish first.
    QTimer::singleShot(0, this, [this, files] { DropFileTargetDrop(files); });
}

void TFrameForm::DropFileTargetDrop(const QStringList& files)
{
    for (const QString& file : files)
        OpenFile(ShortPathOf(file));
}

bool TFrameForm::AskToSave()
{
    const QList<TEditForm*> windows = EditWindows();
    // The list is rebuilt on each call, with every modified window's file name preselected.
    modifiedForm_->FilesListBox->clear();
    for (TEditForm* form : windows)
        if (form->Editor->Modified()) {
            auto* item = new QListWidgetItem(form->FileName, modifiedForm_->FilesListBox);
            item->setSelected(true);
        }
    const int result = modifiedForm_->exec();
    // Any result other than Save or Forget, such as Cancel, returns false and nothing is written.
    if (result != QDialog::Accepted && result != TModifiedForm::ForgetResult)
        return false;
    if (result == QDialog::Accepted) {
        // Selected names are matched back to windows by file name, so every window showing that
        // file is saved.
        for (const QListWidgetItem* item : modifiedForm_->FilesListBox->selectedItems())
            for (TEditForm* form : EditWindows())
                if (form->FileName == item->text())
                    form->SaveItemClick();
    }
    // Every window's text goes to its file, changed or not, so the compiler
    // sees what the user sees.
    for (TEditForm* form : EditWindows())
        form->WriteDocument();
    return true;
}
