#include "shell/MDIFrame.h"
#include "options/EnvOpts.h"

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

#include "buildrun/BuildCommands.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "settings/ConfigFile.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/MessageBoxes.h"
#include "settings/EnvironmentSettings.h"
#include "platform/Images16.h"
#include "shell/ModFiles.h"
#include "shell/NonameNames.h"
#include "shell/OutputPane.h"
#include "platform/PathHelpers.h"
#include "buildrun/PrimaryFile.h"
#include "shell/AuxWindows.h"
#include "shell/ShellTexts.h"
#include "shell/TileLayout.h"
#include "tools/Eval.h"
#include "tools/FindFls.h"
#include "tools/ShellInt.h"

TFrameForm* FrameForm = nullptr;
TReopenList ReopenList;
TCaretMemory CaretMemory;
QString StartDirectory;

namespace {

// New windows start over at the top left after this many steps.
constexpr int CascadeSteps = 10;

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

    BuildClientArea();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ConnectCommands();
    ConnectEditCommandButtons();

    // The dialogs that live as long as the frame.
    ModifiedForm = new TModifiedForm(this);
    EvalForm = new TEvalForm(this);
    MakeAuxWindows(this);
    TShellIntForm::Install(this, FileAssociation1);
    CreateBuildSettingsDialogs(this);

    OpenFileDialog.Request.Filter = QString::fromLatin1(OpenFileFilter);
    OpenFileDialog.Request.MultiSelect = true;
    BrowseDialog.Request.Title = QString::fromLatin1(ChangeDirectoryCaption);

    Timer = new QTimer(this);
    Timer->setInterval(ExternalChangeTimerMs);
    connect(Timer, &QTimer::timeout, this, &TFrameForm::TimerTimer);
    Timer->start();
}

TFrameForm::~TFrameForm()
{
    if (FrameForm == this)
        FrameForm = nullptr;
}

void TFrameForm::BuildClientArea()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ClientArea = new QMdiArea(central);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ClientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ClientArea->setActivationOrder(QMdiArea::StackingOrder);
    layout->addWidget(ClientArea, 1);

    ReportPager = new TReportPager(central);
    Splitter1 = new TSplitterBar(ReportPager, ReportPagerMinHeight, central);
    layout->addWidget(Splitter1);
    layout->addWidget(ReportPager);
    setCentralWidget(central);

    connect(Splitter1, &TSplitterBar::Moved, this, &TFrameForm::PlaceOutputPane);
    connect(ClientArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        MergeMenus();
        if (auto* form = qobject_cast<TEditForm*>(window))
            form->FormActivate();
        else
            UpdateCommandStates();
    });
}

void TFrameForm::ConnectCommands()
{
    auto onActive = [this](auto member) {
        return [this, member] {
            if (TEditForm* form = ActiveEditor())
                member(form);
        };
    };
    connect(New1, &QAction::triggered, this, &TFrameForm::New1Click);
    connect(NewButton, &QAction::triggered, this, &TFrameForm::New1Click);
    connect(Open1, &QAction::triggered, this, &TFrameForm::Open1Click);
    connect(OpenButton, &QAction::triggered, this, &TFrameForm::Open1Click);
    connect(ChangeDirectory1, &QAction::triggered, this, &TFrameForm::ChangeDirectory1Click);
    connect(MainCloseAllItem, &QAction::triggered, this, &TFrameForm::MainCloseAllItemClick);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    for (int k = 0; k < TReopenList::Size; ++k)
        connect(LastFile[k], &QAction::triggered, this, [this, k] {
            const QString path = ReopenList.Entry(k + 1);
            if (!path.isEmpty())
                OpenFile(path);
        });

    connect(SaveButton, &QAction::triggered, this, onActive([](TEditForm* f) { f->SaveItemClick(); }));
    connect(SaveAllButton, &QAction::triggered, this, &TFrameForm::SaveAllItemClick);
    connect(CutButton, &QAction::triggered, this, onActive([](TEditForm* f) { f->Cut1->trigger(); }));
    connect(CopyButton, &QAction::triggered, this, onActive([](TEditForm* f) { f->Copy1->trigger(); }));
    connect(PasteButton, &QAction::triggered, this, onActive([](TEditForm* f) { f->Paste1->trigger(); }));
    connect(UndoButton, &QAction::triggered, this, onActive([](TEditForm* f) { f->UndoItem2->trigger(); }));

    connect(ViewItem, &QMenu::aboutToShow, this, [this] { ToolbarItem->setChecked(MainToolBar->isVisible()); });
    connect(ToolbarItem, &QAction::triggered, this, [this](bool on) { MainToolBar->setVisible(on); });
    connect(FindInFilesItem, &QAction::triggered, this, &FindFls::FindInFilesItemClick);
    connect(CompReportItem, &QAction::triggered, this, &TFrameForm::CompReportItemClick);
    connect(EvalCalcItem, &QAction::triggered, this, [this] {
        EvalForm->ShowModal();
    });
    connect(OutputButton, &QAction::triggered, this, &TFrameForm::CompReportItemClick);
    connect(Environment1, &QAction::triggered, this, &ShowEnvironmentOptions);

    connect(ExecutItem, &QAction::triggered, this, &TFrameForm::ExecutItemClick);
    connect(ExecuteButton, &QAction::triggered, this, &TFrameForm::ExecutItemClick);
    connect(CompileItem, &QAction::triggered, this, &TFrameForm::CompileItemClick);
    connect(CompileButton, &QAction::triggered, this, &TFrameForm::CompileItemClick);
    connect(MakeItem, &QAction::triggered, this, &TFrameForm::MakeItemClick);
    connect(MakeButton, &QAction::triggered, this, &TFrameForm::MakeItemClick);
    connect(BuildItem, &QAction::triggered, this, &TFrameForm::BuildItemClick);
    connect(BuildButton, &QAction::triggered, this, &TFrameForm::BuildItemClick);
    connect(ParametersItem, &QAction::triggered, this, &ParametersItemClick);
    connect(CompilerOptionsItem, &QAction::triggered, this, &CompilerOptionsItemClick);
    connect(CompilerOptionsButton, &QAction::triggered, this, &CompilerOptionsItemClick);
    connect(Directories1, &QAction::triggered, this, &Directories1Click);
    connect(OutputDirectoryItem, &QAction::triggered, this, &OutputDirectoryItemClick);

    for (int kind = 0; kind < TargetKindCount; ++kind)
        connect(TargetItems[kind], &QAction::triggered, this, [this, kind] { TargetItemClick(kind); });

    connect(NextItem, &QAction::triggered, this, &TFrameForm::NextItemClick);
    connect(PreviousItem, &QAction::triggered, this, &TFrameForm::PreviousItemClick);
    connect(TileHorizontallyItem, &QAction::triggered, this, &TFrameForm::TileHorizontallyItemClick);
    connect(TileHButton, &QAction::triggered, this, &TFrameForm::TileHorizontallyItemClick);
    connect(TileVerticallyItem, &QAction::triggered, this, &TFrameForm::TileVerticallyItemClick);
    connect(TileVButton, &QAction::triggered, this, &TFrameForm::TileVerticallyItemClick);
    connect(Cascade1, &QAction::triggered, this, &TFrameForm::Cascade1Click);
    connect(ArrangeButton, &QAction::triggered, this, &TFrameForm::Cascade1Click);
    connect(Arrangeicons1, &QAction::triggered, this, &TFrameForm::Arrangeicons1Click);
    connect(Window1, &QMenu::aboutToShow, this, &TFrameForm::FillWindowMenu);
}

// --- Editor windows ---

QList<TEditForm*> TFrameForm::EditWindows() const
{
    QList<TEditForm*> forms;
    const QList<QMdiSubWindow*> stack = ClientArea->subWindowList(QMdiArea::StackingOrder);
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
    QMdiSubWindow* window = ClientArea->activeSubWindow();
    if (!window) {
        // Without keyboard focus (another program in front) the MDI area
        // reports no active window; the topmost one is still the one the
        // user works in.
        const QList<QMdiSubWindow*> stack = ClientArea->subWindowList(QMdiArea::StackingOrder);
        window = stack.isEmpty() ? nullptr : stack.last();
    }
    return qobject_cast<TEditForm*>(window);
}

int TFrameForm::EditWindowCount() const { return int(ClientArea->subWindowList().size()); }

TEditForm* TFrameForm::MakeEditWindow()
{
    auto* form = new TEditForm;
    ConnectEditWindow(form);
    ConnectEditCommands(form);
    ClientArea->addSubWindow(form);
    const int count = EditWindowCount();
    if (count == 1) {
        form->ApplyWindowStateValue(EnvironmentSettings.EditorWindowState);
    } else {
        // New windows step down and right from the top left corner, as
        // system-placed MDI windows do, so every caption stays in sight; a
        // place an open window holds is skipped, so none hides another.
        const int step = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
        QList<QPoint> taken;
        for (const TEditForm* other : EditWindows())
            if (other != form && !other->isMinimized() && !other->isMaximized())
                taken << other->pos();
        form->move(CascadePlace(taken, step, CascadeSteps));
        form->show();
    }
    ClientArea->setActiveSubWindow(form);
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
    const QString name = ChooseNonameName(captions);
    form->setWindowTitle(name);
    form->FileName = AddBackslash(QDir::currentPath()) + name;
    form->FileDate = 0;
    form->IsUntitled = true;
    form->IsStartupBlank = false;
    form->Editor->ClearModified();
    form->ShowEditInfo();
    UpdateCommandCaptions();
}

void TFrameForm::Open1Click()
{
    if (!OpenFileDialog.Execute(this))
        return;
    const QStringList files = OpenFileDialog.Files();
    for (const QString& file : files)
        OpenFile(file);
}

void TFrameForm::MainCloseAllItemClick()
{
    // A fixed primary file keeps the build commands alive without windows.
    const bool primaryFileFixed = PrimaryFileFixed();
    const QList<TEditForm*> windows = EditWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
    // A window whose user cancelled its close question keeps its commands.
    if (EditWindowCount() == 0)
        SetFileCommands(primaryFileFixed, false);
}

bool TFrameForm::OutputPaneShown() const { return CompReportItem->isChecked(); }

void TFrameForm::CompReportItemClick()
{
    // The item and the button check themselves when clicked; the pane's own
    // visibility is what gets toggled.
    SetOutputPaneShown(ReportPager->isHidden());
}

void TFrameForm::SetOutputPaneShown(bool shown)
{
    CompReportItem->setChecked(shown);
    OutputButton->setChecked(shown);
    if (!shown) {
        // The splitter bar stays, so the pane can be dragged back open.
        ReportPager->hide();
        return;
    }
    ReportPager->show();
    Splitter1->show();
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
    BrowseDialog.SetFileName(QDir::currentPath());
    if (BrowseDialog.Execute(this))
        QDir::setCurrent(BrowseDialog.FileName());
}

void TFrameForm::NextItemClick() { ClientArea->activateNextSubWindow(); }

void TFrameForm::PreviousItemClick() { ClientArea->activatePreviousSubWindow(); }

void TFrameForm::TileEditWindows(bool horizontal)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : ClientArea->subWindowList(QMdiArea::StackingOrder))
        if (!w->isMinimized())
            windows.prepend(w);
    const QList<QRect> rects = TileRects(int(windows.size()), ClientArea->viewport()->rect(), horizontal);
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(rects.at(i));
    }
}

void TFrameForm::TileHorizontallyItemClick() { TileEditWindows(true); }

void TFrameForm::TileVerticallyItemClick() { TileEditWindows(false); }

void TFrameForm::Cascade1Click()
{
    ClientArea->cascadeSubWindows();
    if (TEditForm* form = ActiveEditor())
        form->Editor->viewport()->update();
}

void TFrameForm::Arrangeicons1Click()
{
    // Minimized windows line up along the bottom edge, left to right.
    const QRect area = ClientArea->viewport()->rect();
    int x = 0, y = area.bottom();
    for (QMdiSubWindow* w : ClientArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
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
    Timer->stop();
    form->CheckExternalChange();
    if (FrameForm == this)
        Timer->start();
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
    c.FrameState = isMaximized() ? wsMaximized : isMinimized() ? wsMinimized : isVisible() ? wsNormal : storedState_;
    c.FlatToolBar = flatToolBar_;
    c.DisableTips = !ShowTipsAtStartup;
    c.OutputWindowShown = OutputButton->isChecked();
    c.ShowRunButton = RunButton->isVisible();
    return c;
}

void TFrameForm::ApplyComponentSettings(const TComponentSettings& c)
{
    setGeometry(c.FrameLeft, c.FrameTop, c.FrameWidth, c.FrameHeight);
    storedState_ = c.FrameState;
    SetFlatToolBar(c.FlatToolBar);
    ShowTipsAtStartup = !c.DisableTips;
    if (c.OutputWindowShown)
        SetOutputPaneShown(*c.OutputWindowShown);
    RunButton->setVisible(c.ShowRunButton);
}

void TFrameForm::ShowInStoredState()
{
    switch (storedState_) {
    case wsNormal: show(); break;
    case wsMinimized: showMinimized(); break;
    default: showMaximized(); break;
    }
}

void TFrameForm::SetFlatToolBar(bool flat)
{
    flatToolBar_ = flat;
    for (QAction* action : MainToolBar->actions())
        if (auto* button = qobject_cast<QToolButton*>(MainToolBar->widgetForAction(action)))
            button->setAutoRaise(flat);
}

void TFrameForm::SetStatusPanel(int index, const QString& text)
{
    QLabel* panel = StatusPanels[index];
    panel->setText(text);
    // The caret panel grows with its numbers (line 500,001; column
    // 1,048,579), so that neither hides the other.
    if (index == 0) {
        const QMargins margins = panel->contentsMargins();
        const int needed = panel->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right()
                           + 2 * panel->frameWidth();
        panel->setFixedWidth(std::max(StatusPanelWidths[0], needed));
    }
}

QString TFrameForm::StatusPanelText(int index) const { return StatusPanels[index]->text(); }

// --- Events ---

void TFrameForm::closeEvent(QCloseEvent* event)
{
    // The build that runs needs its windows until it has ended.
    if (CompilerRunning) {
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
    if (TEditForm* active = ActiveEditor())
        EnvironmentSettings.EditorWindowState = active->WindowStateValue();
    Timer->stop();
    QString error;
    if (!SaveSettings(ComponentSettings(), ReopenList.Entries(), &error))
        MessageBoxes::ShowError(this, error);
    event->accept();
}

void TFrameForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        ReportPager->HistoryMemo->SetUtf8Text({});
    }
}

void TFrameForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateCommandStates();
}

void TFrameForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFilesOf(event->mimeData()).isEmpty()) {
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
