/*
 * Go to declaration, identifier completion and parameter hints for Pascal editor windows, all
 * backed by a declaration index that a TIndexBuilder thread builds from the project, unit-path and
 * Free Pascal source folders and keeps in a cache file. The state they share lives in one TInsight
 * reached through Insight(): the current index, the running builder, the roots and age of the last
 * build, the back stack of jumps, a pending lookup and the hint label. The public commands call
 * RefreshIndex first, so a build starts in the background when needed. BuildFinished runs on the
 * GUI thread to install the result and replay a lookup that found nothing meanwhile. Each lookup
 * also scans the window's current text, so unsaved edits are found before the index knows them.
 */
#include "tools/CodeInsight.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

#include "buildrun/PrimaryFile.h"
#include "editor/CaretChoiceList.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/SettingsStore.h"
#include "tools/CodeInsightRules.h"
#include "tools/CodeInsightTexts.h"
#include "tools/DeclarationIndex.h"
#include "workbench/CommandTable.h"
#include "workbench/Workbench.h"

namespace {

using Sci = QsciScintillaBase;
using TIndexPtr = std::shared_ptr<const TDeclarationIndex>;

// Builds the index on its own thread: loads the cache first when nothing
// is known yet, rescans the roots, writes the cache.
class TIndexBuilder : public QThread {
public:
    // The builder gets copies of the roots and a shared pointer to the current index, so the GUI
    // thread can keep using and replacing its own index while this thread runs.
    TIndexBuilder(QList<TIndexRoot> roots, TIndexPtr known, QString cachePath)
        : roots_(std::move(roots)), known_(std::move(known)), cachePath_(std::move(cachePath))
    {
    }
    // Only sets the atomic flag; the scan and the current-check poll it, and run then returns
    // without a result.
    void Stop() { stop_ = true; }
    TIndexPtr Result() const { return result_; }
    QString Error() const { return error_; }

protected:
    // Runs on the builder thread and touches no shared TInsight state; the GUI thread reads
    // result_ and error_ only after the thread has finished.
    void run() override
    {
        TIndexPtr known = known_;
        // With no index yet, as on the first build of a session, the cache on disk is the starting
        // point so unchanged files need not be scanned again.
        if (!known || known->FileCount() == 0)
            known = std::make_shared<const TDeclarationIndex>(TDeclarationIndex::Load(cachePath_));
        // Nothing changed since (the usual start): the cache is the index,
        // without scanning anything or writing the cache again.
        if (known->FileCount() > 0 && DeclarationIndexIsCurrent(roots_, *known, stop_)) {
            result_ = std::move(known);
            return;
        }
        // Built from the known index, so files it already holds can be reused by
        // BuildDeclarationIndex.
        auto built = std::make_shared<TDeclarationIndex>(BuildDeclarationIndex(roots_, *known, stop_));
        // A stopped build leaves result_ empty, so BuildFinished keeps the index it had.
        if (stop_)
            return;
        // The cache folder may not exist yet on a fresh installation.
        QDir().mkpath(QFileInfo(cachePath_).path());
        QString error;
        // A cache that cannot be written is reported but does not discard the index just built.
        if (!built->Save(cachePath_, &error))
            error_ = QString::fromLatin1(CacheUnwritableText).arg(cachePath_, error);
        result_ = std::move(built);
    }

private:
    QList<TIndexRoot> roots_;
    TIndexPtr known_;
    QString cachePath_;
    std::atomic<bool> stop_{false};
    TIndexPtr result_;
    QString error_;
};

// A place on the back stack: the file path, plus the window itself for a window whose file name
// does not lead back to it.
struct TPlace {
    QString Path;
    QPointer<TEditForm> Form; // for a window without a file
    int Line = 0;
    int Column = 0;
};

// A lookup asked for while the index was being built, done when it is.
struct TPendingLookup {
    QPointer<TEditForm> Form;
    long Position = -1;
};

// All the module's state, shared by every command; Uninstall resets it to these defaults.
struct TInsight {
    IWorkbench* Workbench = nullptr;
    TIndexPtr Index;
    QPointer<TIndexBuilder> Builder;
    QList<TIndexRoot> BuiltRoots;
    QElapsedTimer Age;
    QList<TPlace> BackStack;
    TPendingLookup Pending;
    QPointer<QLabel> Hint;
};

// A function-local static, created on first use.
TInsight& Insight()
{
    static TInsight insight;
    return insight;
}

void ShowStatus(const QString& text)
{
    if (!Insight().Workbench)
        return;
    if (auto* window = qobject_cast<QMainWindow*>(Insight().Workbench->MainWindow()))
        window->statusBar()->showMessage(text, StatusMessageMilliseconds);
}

// The folder under FpcSourceBase whose name sorts last, or empty when there is none.
QString NewestFpcSource()
{
    const QDir base(QString::fromLatin1(FpcSourceBase));
    const QStringList versions = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return versions.isEmpty() ? QString() : base.filePath(versions.last());
}

bool IsFpcSource(const QString& path)
{
    return path.startsWith(QString::fromLatin1(FpcSourceBase) + QLatin1Char('/'));
}

// The folders to index: the primary file's (or the active window's), the
// open windows', the unit search paths of the configuration and the Free
// Pascal sources.
QList<TIndexRoot> IndexRoots()
{
    QList<TIndexRoot> roots;
    // Skips empty and non-existent folders and folders already listed, so the root list compares
    // equal between calls when nothing changed.
    auto add = [&roots](const QString& folder, bool recursive) {
        const QString clean = QDir::cleanPath(folder);
        if (folder.isEmpty() || !QFileInfo(clean).isDir())
            return;
        const TIndexRoot root{clean, recursive};
        if (!roots.contains(root))
            roots << root;
    };
    const IWorkbench* workbench = Insight().Workbench;
    // The primary file's folder; without a primary file, the active window's folder.
    QString base = QFileInfo(PrimaryFileName()).absolutePath();
    if (PrimaryFileName().isEmpty() && workbench && workbench->ActiveEditor())
        base = QFileInfo(workbench->ActiveEditor()->FileName).absolutePath();
    add(base, false);
    if (workbench)
        for (const TEditForm* form : workbench->EditWindows())
            if (QFileInfo::exists(form->FileName))
                add(QFileInfo(form->FileName).absolutePath(), false);
    // The unit search path: ";"-separated, relative to the primary file's
    // folder; "SRC:" stands for that folder. Entries of the compiler's own
    // folders ("SYS:") are left to the Free Pascal sources below.
    for (QString entry : CurrentConfig().ObjPath.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        entry = entry.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (entry.startsWith(QLatin1String("SYS:"), Qt::CaseInsensitive))
            continue;
        if (entry.startsWith(QLatin1String("SRC:"), Qt::CaseInsensitive))
            entry = entry.mid(4);
        // A relative entry resolves against base; an absolute one is kept as it is.
        add(QDir(base).absoluteFilePath(entry), false);
    }
    const QString fpc = NewestFpcSource();
    if (!fpc.isEmpty())
        for (const char* part : FpcSourceParts)
            add(fpc + QLatin1Char('/') + QLatin1String(part), true);
    return roots;
}

// In the user's cache folder; with a settings folder of its own
// (ORXP_REGISTRY: tests, a second installation) beside the settings.
QString CachePath()
{
    const QString folder = qEnvironmentVariableIsSet("ORXP_REGISTRY")
                               ? RegistryFolder()
                               : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                     + QLatin1String("/ORX Development/");
    return folder + QLatin1String(IndexCacheName);
}

// Declared ahead because BuildFinished replays a pending lookup through it.
void LookUp(TEditForm* form, long position);

// Called on the GUI thread from the builder's finished signal.
void BuildFinished(TIndexBuilder* builder)
{
    TInsight& insight = Insight();
    if (builder->Result()) {
        insight.Index = builder->Result();
        // Age starts at the moment the index is installed, which is what RefreshIndex measures
        // against IndexRefreshSeconds.
        insight.Age.restart();
    }
    if (!builder->Error().isEmpty())
        ShowStatus(builder->Error());
    // Cleared before the pending lookup runs, so LookUp, finding nothing again, reports "not
    // found" instead of waiting once more.
    insight.Builder = nullptr;
    builder->deleteLater();
    // Pending is taken and reset at once, so a lookup is replayed once at most.
    const TPendingLookup pending = std::exchange(insight.Pending, {});
    // Replayed only while the window still exists and its caret has not moved since the request;
    // otherwise the user has gone on and the jump would surprise them.
    if (pending.Form && pending.Form->Editor->SendScintilla(Sci::SCI_GETCURRENTPOS) == pending.Position)
        LookUp(pending.Form, pending.Position);
}

// Starts a build when the index is missing, old, or of other folders.
void RefreshIndex()
{
    TInsight& insight = Insight();
    if (!insight.Workbench || insight.Builder)
        return;
    const QList<TIndexRoot> roots = IndexRoots();
    // A rebuild also starts when the roots change, for example when the primary file or the search
    // path changes, however young the index is.
    if (insight.Index && roots == insight.BuiltRoots && insight.Age.isValid()
        && insight.Age.elapsed() < IndexRefreshSeconds * 1000)
        return;
    insight.BuiltRoots = roots;
    // The current index goes along as known data so the new build can reuse it.
    auto* builder = new TIndexBuilder(roots, insight.Index, CachePath());
    insight.Builder = builder;
    // The slot runs in qApp's thread; the QPointer guard skips BuildFinished when Uninstall has
    // already deleted the builder.
    QObject::connect(builder, &QThread::finished, qApp, [guard = QPointer(builder)] {
        if (guard)
            BuildFinished(guard);
    });
    builder->start(QThread::LowPriority);
}

// The window's own text, scanned now: what the user typed counts at once.
TIndexedFile ScanWindow(const TEditForm* form)
{
    TIndexedFile file;
    file.Path = QFileInfo(form->FileName).absoluteFilePath();
    // The editor's text, not the file on disk, so unsaved edits count.
    file.Source = ScanPascalSource(form->Editor->Utf8Text());
    return file;
}

// Lets lookups run before any index exists, using only the window's own scan.
const TDeclarationIndex& IndexOrEmpty()
{
    static const TDeclarationIndex empty;
    return Insight().Index ? *Insight().Index : empty;
}

struct TCaret {
    int Line = 0;
    int Column = 0; // bytes
    long Position = 0;
};

// Column is the byte offset from the line start; position 130 on a line starting at 120 gives
// column 10.
TCaret CaretOf(const TDCMemo* memo, long position)
{
    TCaret c;
    c.Position = position;
    c.Line = int(memo->SendScintilla(Sci::SCI_LINEFROMPOSITION, position));
    c.Column = int(position - memo->SendScintilla(Sci::SCI_POSITIONFROMLINE, c.Line));
    return c;
}

QByteArray LineBytes(const TDCMemo* memo, int line)
{
    const long start = memo->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = memo->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    return memo->Utf8Range(start, end);
}

// The column is clamped to the line's end, so a place recorded before the line was shortened still
// lands on that line.
void GoTo(TDCMemo* memo, int line, int column)
{
    const long start = memo->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = memo->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    memo->SendScintilla(Sci::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    memo->SendScintilla(Sci::SCI_GOTOPOS, qMin(start + column, end));
    memo->SendScintilla(Sci::SCI_VERTICALCENTRECARET);
}

void Jump(TEditForm* from, const TFoundDeclaration& found)
{
    TInsight& insight = Insight();
    const TCaret caret = CaretOf(from->Editor, from->Editor->SendScintilla(Sci::SCI_GETCURRENTPOS));
    // The place is pushed first and removed again if the target file cannot be opened, so the
    // stack holds only jumps that happened.
    insight.BackStack.append({from->FileName, from, caret.Line, caret.Column});
    TEditForm* target = from;
    // The declaration is in another file than the window's, which must be activated and becomes
    // the target editor.
    if (QFileInfo(found.Path) != QFileInfo(from->FileName)) {
        if (!insight.Workbench->ActivateFile(found.Path)) {
            insight.BackStack.removeLast();
            return;
        }
        target = insight.Workbench->ActiveEditor();
        // The Free Pascal sources are the installation's: read, not edited.
        if (target && IsFpcSource(found.Path) && !target->Editor->Modified()) {
            target->Editor->SetReadOnly(true);
            target->ReadOnlyItem->setChecked(true);
        }
    }
    if (target)
        GoTo(target->Editor, found.Declaration.Line, found.Declaration.Column);
}

// File name and 1-based line: a declaration on line index 41 of unit1.pas shows as unit1.pas(42).
QString PlaceText(const TFoundDeclaration& found)
{
    return QStringLiteral("%1(%2)").arg(QFileInfo(found.Path).fileName()).arg(found.Declaration.Line + 1);
}

void LookUp(TEditForm* form, long position)
{
    TDCMemo* memo = form->Editor;
    const TCaret caret = CaretOf(memo, position);
    const QByteArray line = LineBytes(memo, caret.Line);
    // Start and end are byte offsets in the line; equal values mean the caret is on no identifier.
    const auto [start, end] = IdentifierAt(line, caret.Column);
    if (start == end) {
        ShowStatus(QString::fromLatin1(NoIdentifierText));
        return;
    }
    const QString name = QString::fromUtf8(line.mid(start, end - start));
    const TIndexedFile current = ScanWindow(form);
    const QList<TFoundDeclaration> found = DeclarationCandidates(name, current, caret.Line, IndexOrEmpty());
    if (found.isEmpty()) {
        // With a build running, the name may simply not be indexed yet: the request is remembered
        // and BuildFinished tries it again.
        if (Insight().Builder) { // not known yet: asked again when the index is built
            Insight().Pending = {form, position};
            ShowStatus(QString::fromLatin1(IndexingText));
        } else {
            ShowStatus(QString::fromLatin1(NotFoundText).arg(name));
        }
        return;
    }
    if (found.size() == 1) {
        Jump(form, found.first());
        return;
    }
    // Several places: a list at the caret to choose from.
    QList<TChoiceRow> rows;
    // Each row's tag is its index in found, which the choice callback uses to pick the
    // declaration.
    for (int i = 0; i < found.size(); ++i) {
        const TDeclaration& d = found.at(i).Declaration;
        // Without a signature, the row shows the kind text and the name instead.
        rows.append({{d.Signature.isEmpty() ? DeclarationKindText(d.Kind) + QLatin1Char(' ') + d.Name : d.Signature,
                      PlaceText(found.at(i))},
                     i});
    }
    // The caret is moved to the looked-up position so the list opens below that word, which
    // matters for a Ctrl+click away from the caret.
    memo->SendScintilla(Sci::SCI_GOTOPOS, position);
    QPointer<TEditForm> guard(form);
    // The filter callback returns no rows: this list only chooses among the places already found.
    // The guard keeps a choice made after the window closed from jumping.
    auto* list = new TCaretChoiceList(
        memo, memo->PointBelowWordStart(), rows, [](const QString&) { return QList<TChoiceRow>(); },
        [guard, found](const TChoiceRow& row) {
            if (guard)
                Jump(guard, found.value(row.Tag));
        });
    list->setObjectName(QStringLiteral("DeclarationChoiceList"));
    list->show();
    list->setFocus();
}

// --- Completion ---

// The names for the word being typed; after "Name." the members of what
// the name stands for.
QList<TChoiceRow> CompletionRows(const TIndexedFile& current, int line, const QString& object, const QString& prefix)
{
    QList<TChoiceRow> rows;
    const QList<TCompletionItem> items = object.isEmpty()
                                             ? CompletionCandidates(prefix, current, line, IndexOrEmpty())
                                             : MemberCompletionCandidates(prefix, object, current, line, IndexOrEmpty());
    for (const TCompletionItem& item : items)
        rows.append({{item.Name, item.Kind, item.Origin}, 0});
    return rows;
}

// Replaces the identifier before the caret with the name.
void InsertName(TDCMemo* memo, const QString& name)
{
    const long caret = memo->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // Word start and word end around the caret, so the part of the identifier after the caret is
    // replaced as well.
    const long start = memo->SendScintilla(Sci::SCI_WORDSTARTPOSITION, caret, 1L);
    const long end = memo->SendScintilla(Sci::SCI_WORDENDPOSITION, caret, 1L);
    memo->SendScintilla(Sci::SCI_SETSEL, start, end);
    memo->replaceSelectedText(name);
}

// --- Parameter hints ---

// Escape, a click elsewhere or leaving the window closes the hints.
class THintCloser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The closer's parent is the hint label, set when HintLabel creates it.
        auto* hint = static_cast<QWidget*>(parent());
        if (hint->isVisible()
            && ((event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                || event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress))
            hint->hide();
        // The event is never consumed, so the editor still handles the Escape, the click or the
        // focus change.
        return QObject::eventFilter(watched, event);
    }
};

QLabel* HintLabel(TDCMemo* memo)
{
    QPointer<QLabel>& hint = Insight().Hint;
    // One hint label serves every window: when the caret is in another editor the old label is
    // deleted and a new one is made as a child of that editor.
    if (!hint || hint->parentWidget() != memo) {
        delete hint;
        hint = new QLabel(memo, Qt::ToolTip);
        hint->setObjectName(QStringLiteral("ParameterHint"));
        hint->setTextFormat(Qt::RichText);
        hint->setFont(memo->MemoFont);
        hint->setForegroundRole(QPalette::ToolTipText);
        hint->setBackgroundRole(QPalette::ToolTipBase);
        hint->setAutoFillBackground(true);
        hint->setMargin(3);
        hint->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The closer is a child of the hint and is deleted with it, which also removes it as a
        // filter from the editor.
        memo->installEventFilter(new THintCloser(hint));
    }
    return hint;
}

void HideHint()
{
    if (Insight().Hint)
        Insight().Hint->hide();
}

// Shows (or updates) the hints of the call at the caret; false when the
// caret is in no call with known headers.
bool UpdateHint(TEditForm* form)
{
    TDCMemo* memo = form->Editor;
    const long caret = memo->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // Only the last CallSearchBytes bytes before the caret are searched for the open call, clamped
    // at the start of the text.
    const long from = qMax(0L, caret - CallSearchBytes);
    const TCallAtCaret call = CallAtCaret(memo->Utf8Range(from, caret));
    if (call.Name.isEmpty())
        return false;
    const TCaret at = CaretOf(memo, caret);
    const QStringList signatures = RoutineSignatures(call.Name, ScanWindow(form), at.Line, IndexOrEmpty());
    if (signatures.isEmpty())
        return false;
    QStringList lines;
    for (const QString& signature : signatures) {
        // The current parameter is set in bold; each part is HTML-escaped on its own because the
        // label shows rich text.
        const auto [start, end] = ParameterSpan(signature, call.Parameter);
        lines << signature.left(start).toHtmlEscaped() + QLatin1String("<b>")
                     + signature.mid(start, end - start).toHtmlEscaped() + QLatin1String("</b>")
                     + signature.mid(end).toHtmlEscaped();
    }
    QLabel* hint = HintLabel(memo);
    hint->setText(lines.join(QLatin1String("<br>")));
    hint->adjustSize();
    // Just below the caret's line: the caret's x, and its y plus the line height, mapped to screen
    // coordinates for the tool-tip window.
    const QPoint below(int(memo->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0L, caret)),
                       int(memo->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0L, caret)) + memo->textHeight(at.Line));
    hint->move(memo->viewport()->mapToGlobal(below));
    hint->show();
    return true;
}

} // namespace

namespace CodeInsight {

void Install(IWorkbench& workbench, TCommandTable& commands)
{
    Insight().Workbench = &workbench;
    // Wraps a command taking an editor window into a menu action that runs on the active editor
    // and does nothing when none is open.
    auto active = [&workbench](void (*command)(TEditForm*)) {
        return [&workbench, command](bool) {
            if (TEditForm* form = workbench.ActiveEditor())
                command(form);
        };
    };
    auto windowsOpen = [](const TCommandContext& c) { return c.WindowCount > 0; };
    commands.Add({
        {.Id = "CompleteIdentifierItem", .Caption = "Complete &Identifier", .Shortcut = Qt::CTRL | Qt::Key_Space,
         .Run = active(CompleteIdentifier), .Enabled = windowsOpen},
        {.Id = "ParameterHintsItem", .Caption = "Parameter &Hints",
         .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_Space, .Run = active(ShowParameterHints), .Enabled = windowsOpen},
        {.Id = "FindDeclarationItem", .Caption = "Find Dec&laration", .Shortcut = QKeyCombination(Qt::Key_F12),
         .Run = active(FindDeclarationAtCaret), .Enabled = windowsOpen},
        {.Id = "BackFromDeclarationItem", .Caption = "&Back from Declaration", .Shortcut = Qt::ALT | Qt::Key_Left,
         .Run = active(BackFromDeclaration), .Enabled = windowsOpen},
    });
    // Ctrl+click: the editor's window is the form, or else the form is searched up the parent
    // chain; false when the editor belongs to no form, presumably so the click is handled as
    // usual.
    TDCMemo::CtrlClickHandler = [](TDCMemo* memo, long position) {
        auto* form = qobject_cast<TEditForm*>(memo->window());
        for (QWidget* w = memo->parentWidget(); !form && w; w = w->parentWidget())
            form = qobject_cast<TEditForm*>(w);
        if (!form)
            return false;
        RefreshIndex();
        // The caret goes to the clicked position first, so Back from Declaration returns to the
        // click rather than to the old caret.
        memo->SendScintilla(Sci::SCI_GOTOPOS, position);
        LookUp(form, position);
        return true;
    };
}

void Uninstall()
{
    TInsight& insight = Insight();
    TDCMemo::CtrlClickHandler = nullptr;
    // The builder is stopped and waited for before deletion; deleting a running QThread is not
    // allowed.
    if (insight.Builder) {
        insight.Builder->Stop();
        insight.Builder->wait();
        delete insight.Builder;
    }
    delete insight.Hint;
    // Resets every field, the back stack and any pending lookup among them.
    insight = TInsight();
}

void FindDeclarationAtCaret(TEditForm* form)
{
    RefreshIndex();
    LookUp(form, form->Editor->SendScintilla(Sci::SCI_GETCURRENTPOS));
}

void BackFromDeclaration(TEditForm* form)
{
    TInsight& insight = Insight();
    // Entries that can no longer be reached are dropped one by one until one works or the stack is
    // empty.
    while (!insight.BackStack.isEmpty()) {
        const TPlace place = insight.BackStack.takeLast();
        TEditForm* target = place.Form;
        // An entry whose window is gone falls back to its path; with no path, or a file that will
        // not open, it is skipped.
        if (!target && (place.Path.isEmpty() || !insight.Workbench->ActivateFile(place.Path)))
            continue;
        if (target)
            insight.Workbench->ActivateWindow(target);
        else
            target = insight.Workbench->ActiveEditor();
        if (target)
            GoTo(target->Editor, place.Line, place.Column);
        return;
    }
    // The form is not used: the return goes to the recorded window, whichever is active.
    Q_UNUSED(form);
    ShowStatus(QString::fromLatin1(NoBackText));
}

void CompleteIdentifier(TEditForm* form)
{
    RefreshIndex();
    TDCMemo* memo = form->Editor;
    // Completion would insert text, so nothing happens in a read-only window.
    if (memo->ReadOnly())
        return;
    const long caret = memo->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long start = memo->SendScintilla(Sci::SCI_WORDSTARTPOSITION, caret, 1L);
    const QString prefix = QString::fromUtf8(memo->Utf8Range(start, caret));
    const TCaret at = CaretOf(memo, caret);
    const int line = at.Line;
    // The word's start as a byte column in its line: caret - at.Column is the line's start
    // position.
    const QString object = ObjectBeforeDot(LineBytes(memo, line), int(start - (caret - at.Column)));
    // Held by a shared pointer so the list's filter callback can keep using this scan while the
    // user goes on typing.
    auto current = std::make_shared<TIndexedFile>(ScanWindow(form));
    const QList<TChoiceRow> rows = CompletionRows(*current, line, object, prefix);
    if (rows.isEmpty())
        return;
    // A single match for a typed prefix is inserted at once without a list; with an empty prefix
    // the list is still shown.
    if (rows.size() == 1 && !prefix.isEmpty()) {
        InsertName(memo, rows.first().Columns.first());
        return;
    }
    QPointer<TDCMemo> guard(memo);
    auto* list = new TCaretChoiceList(
        memo, memo->PointBelowWordStart(), rows,
        [current, line, object](const QString& word) { return CompletionRows(*current, line, object, word); },
        [guard](const TChoiceRow& row) {
            if (guard)
                InsertName(guard, row.Columns.first());
        },
        true);
    list->setObjectName(QStringLiteral("CompletionList"));
    list->show();
    list->setFocus();
}

void ShowParameterHints(TEditForm* form)
{
    RefreshIndex();
    if (!UpdateHint(form))
        HideHint();
}

void CharacterTyped(TEditForm* form, int character)
{
    // An opening parenthesis always asks for hints; a comma or a closing one only refreshes hints
    // that are already shown, moving the bold parameter or closing them.
    if (character == '(')
        ShowParameterHints(form);
    else if ((character == ',' || character == ')') && Insight().Hint && Insight().Hint->isVisible())
        ShowParameterHints(form);
}

void CaretMoved(TEditForm* form)
{
    // Only a visible hint follows the caret; it hides once the caret leaves the call.
    if (Insight().Hint && Insight().Hint->isVisible() && !UpdateHint(form))
        HideHint();
}

bool WaitForIndex(int milliseconds)
{
    RefreshIndex();
    QElapsedTimer timer;
    timer.start();
    // Events are processed so the builder's finished signal reaches BuildFinished and clears
    // Builder; the wait ends at the time limit otherwise.
    while (Insight().Builder && timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    // True only when an index is installed and no build is running, so a timed-out wait answers
    // false.
    return Insight().Index != nullptr && !Insight().Builder;
}

} // namespace CodeInsight
