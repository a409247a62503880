/*
 * Test fixture for driving the whole program in a window. init gives each test an empty work
 * folder as the current directory and its own settings store, and puts recorders in place of
 * message boxes and file dialogs that answer from Answers and DialogAnswer. cleanup closes the
 * frame, checks that it is gone and resets the program's global state before the folder is
 * deleted. Between them, helpers write and read files, start the program with a command line, find
 * frame commands and read the editor windows and report lists.
 */
#include "GuiFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "platform/PathHelpers.h"
#include "buildrun/PrimaryFile.h"
#include "shell/Startup.h"

// --- Set-up and tear-down ---

void TGuiTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Root is built from the canonical path, so it contains no symbolic links and can be compared
    // with canonical paths.
    const QString base = QFileInfo(dir_->path()).canonicalFilePath();
    Root = base + QStringLiteral("/work");
    QVERIFY(QDir().mkpath(Root));
    QVERIFY(QDir::setCurrent(Root));
    // The settings store starts empty for every test and is not the user's.
    qputenv("ORXP_REGISTRY", QFile::encodeName(base + QStringLiteral("/registry")));

    Answers.clear();
    Messages.clear();
    // Each message is recorded, then answered with the next scripted answer; once the script is
    // used up, No is given where offered, else OK.
    MessageBoxes::SetAnswerer([this](const TMessageRequest& request) {
        Messages << request;
        if (!Answers.isEmpty())
            return Answers.takeFirst();
        return (request.Buttons & mbNo) ? mbNo : mbOK;
    });
    DialogAnswer.clear();
    Dialogs.clear();
    // The dialog returns DialogAnswer as its chosen files; an empty answer counts as cancelled.
    CommonDialogs::SetHandler([this](TDialogRequest& request) {
        Dialogs << request;
        request.Files = DialogAnswer;
        return !DialogAnswer.isEmpty();
    });
}

void TGuiTest::cleanup()
{
    // Whatever the test left modified is let go without saving.
    Answers.clear();
    // With Answers cleared, any save question gets the default No, and Flush runs the deferred
    // deletions so the frame is really destroyed before the checks.
    if (Frame) {
        Frame->close();
        Flush();
    }
    QVERIFY2(!Frame, "the frame did not close");
    QCOMPARE(FrameForm, nullptr);

    MessageBoxes::SetAnswerer(nullptr);
    CommonDialogs::SetHandler(nullptr);
    ReopenList.Clear();
    CaretMemory = TCaretMemory{};
    StartDirectory.clear();
    SetDefaultSettings();
    // The current directory leaves Root before the temporary folder is removed.
    QDir::setCurrent(QDir::tempPath());
    dir_.reset();
}

// --- Files ---

QString TGuiTest::PathOf(const QString& name) const { return Root + QLatin1Char('/') + name; }

QString TGuiTest::MakeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = PathOf(name);
    // Parent folders are created, so a name may contain subfolders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteBytes(path, bytes);
    return path;
}

QByteArray TGuiTest::Contents(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TGuiTest::WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TGuiTest::RewriteLater(const QString& path, const QByteArray& bytes, int seconds)
{
    // The new time is the old one plus the given seconds, so the rewrite shows as a change even
    // when it happens within the same second.
    const QDateTime before = QFileInfo(path).lastModified();
    WriteBytes(path, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));
    QVERIFY(file.setFileTime(before.addSecs(seconds), QFileDevice::FileModificationTime));
}

bool TGuiTest::MakeReadOnly(const QString& path)
{
    const QFileInfo info(path);
    // A folder keeps owner execute so it can still be entered; the result says whether the change
    // actually took effect.
    const auto readOnly = info.isDir() ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : QFileDevice::ReadOwner;
    QFile::setPermissions(path, readOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The program treats a file nobody may write as read-only even for an
    // administrator; a folder stays writable to one.
    return info.isDir() ? !QFileInfo(path).isWritable() : IsReadOnlyFile(path);
}

// --- The program ---

TFrameForm* TGuiTest::Start(const QStringList& files)
{
    Frame = StartUp(ParseCommandLine(QStringList{QStringLiteral("--no-splash-screen")} + files));
    // Lets the events that start-up posted run before the test goes on.
    QCoreApplication::processEvents();
    return Frame;
}

QAction* FrameAction(const QObject* frame, const QString& id)
{
    // The editor windows carry items of the same names (their Reopen list):
    // the frame's own come first, then those of its menus.
    QAction* action = frame ? frame->findChild<QAction*>(id, Qt::FindDirectChildrenOnly) : nullptr;
    // Menus are searched only when the frame has no direct action of that name; a name found
    // nowhere stops the run.
    if (frame && !action)
        for (const QMenu* menu : frame->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            if ((action = menu->findChild<QAction*>(id)))
                break;
    if (!action)
        qFatal("the frame has no command %s", qPrintable(id));
    return action;
}

QObject* TGuiTest::FrameObject() const { return Frame.data(); }

TReportPager* TGuiTest::Pager() const { return Frame ? Frame->findChild<TReportPager*>() : nullptr; }

TEditForm* TGuiTest::Active() const { return Frame ? Frame->ActiveEditor() : nullptr; }

int TGuiTest::WindowCount() const { return Frame ? Frame->EditWindowCount() : 0; }

QStringList TGuiTest::Captions() const
{
    QStringList captions;
    if (Frame)
        for (const TEditForm* form : Frame->EditWindows())
            captions << form->windowTitle();
    return captions;
}

void TGuiTest::Type(TEditForm* form, const QString& text) { QTest::keyClicks(form->Editor, text); }

QString TGuiTest::TextOf(TEditForm* form) { return QString::fromUtf8(form->Editor->Utf8Text()); }

void TGuiTest::CloseWindow(TEditForm* form)
{
    form->CloseItem->trigger();
    Flush();
}

void TGuiTest::Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QStringList TGuiTest::BuildReportRows() const
{
    if (!Frame)
        return {};
    // Pager() is assumed to exist whenever the frame does.
    return ReportListRows(Pager()->BuildReport);
}

QStringList ReportListColumn(const QTableView* list, int column)
{
    QStringList cells;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, column).data().toString();
    return cells;
}

QStringList ReportListRows(const QTableView* list)
{
    QStringList rows = ReportListColumn(list);
    // Rows whose first column is empty are left out.
    rows.removeAll(QString());
    return rows;
}

QStringList TGuiTest::MessageTexts() const
{
    QStringList texts;
    for (const TMessageRequest& request : Messages)
        texts << request.Text;
    return texts;
}
