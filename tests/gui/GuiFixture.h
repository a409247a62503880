#pragma once
// The base of the GUI tests: every test starts the real program on files in
// its own temporary folder, with the message boxes and file dialogs answered
// by the test and every question recorded, and ends with the frame closed
// and deleted and the process-wide state reset.

#include <memory>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/CommonDialogs.h"
#include "platform/MessageBoxes.h"

class QAction;
class QTableView;
class TEditForm;
class TFrameForm;
class TReportPager;

// A command of the frame (a menu item, a tool button or both) by its id.
QAction* FrameAction(const QObject* frame, const QString& id);

// Every cell of a report list's column (1: the texts, 0: the marks), the
// empty ones too, in row order.
QStringList ReportListColumn(const QTableView* list, int column = 1);
// The texts of a report list's non-empty rows, in order.
QStringList ReportListRows(const QTableView* list);

// A small program with DOS line ends, as most files on disk have.
inline const QByteArray SampleSource = "program p;\r\nbegin\r\nend.\r\n";

class TGuiTest : public QObject {
    Q_OBJECT

protected:
    // --- Files ---
    // The test's folder (canonical form, so it compares with the current
    // directory); it is the current directory when a test begins.
    QString Root;
    QString PathOf(const QString& name) const;
    // Writes a file below Root (folders made as needed); returns its path.
    QString MakeFile(const QString& name, const QByteArray& bytes = SampleSource);
    static QByteArray Contents(const QString& path);
    static void WriteBytes(const QString& path, const QByteArray& bytes);
    // Replaces the file's bytes and dates it later than before by seconds,
    // as an outside program would (the DOS date counts in 2-second steps).
    static void RewriteLater(const QString& path, const QByteArray& bytes, int seconds = 4);
    // chmod to read-only; false when a folder stays writable to this
    // process (an administrator).
    static bool MakeReadOnly(const QString& path);

    // --- The program ---
    TFrameForm* Start(const QStringList& files = {});
    QPointer<TFrameForm> Frame;
    TEditForm* Active() const;
    // The frame's widgets are its own; tests find them by object name.
    QAction* Action(const QString& id) const { return FrameAction(FrameObject(), id); }
    TReportPager* Pager() const;
    template <typename T>
    T* Child(const QString& name = {}) const
    {
        return FrameObject()->findChild<T*>(name);
    }
    QObject* FrameObject() const;
    int WindowCount() const;
    // Window captions in the frame's order, the active window first.
    QStringList Captions() const;
    // Types the text into the editor as key presses.
    static void Type(TEditForm* form, const QString& text);
    static QString TextOf(TEditForm* form);
    // Closes the window through its File menu and lets it go away.
    static void CloseWindow(TEditForm* form);
    // Runs the posted deletions, so closed windows are gone.
    static void Flush();
    // The texts of the non-empty rows of the Build/Debug list, in order.
    QStringList BuildReportRows() const;

    // --- Message boxes ---
    // Answers given in order; once used up, No where offered, else OK.
    QList<TMsgButton> Answers;
    // Every request, in order.
    QList<TMessageRequest> Messages;
    QStringList MessageTexts() const;

    // --- File dialogs ---
    // The files a dialog returns; empty means the user cancelled.
    QStringList DialogAnswer;
    QList<TDialogRequest> Dialogs;

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};
