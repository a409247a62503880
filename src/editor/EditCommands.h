#pragma once
// The commands of an editor window's menus and pop-up menu that act on its
// text: find, replace, search again, go to line, bookmarks, line and block
// commands, the clipboard-history protocol of Cut and Copy, Open File at
// Cursor, export to HTML and RTF, and printing. Its key filter lets the
// pop-up menu's shortcuts reach their commands before the frame's and the
// editor control's own bindings.

#include <functional>
#include <string_view>
#include <QMarginsF>
#include <QObject>

#include "editor/SearchOptions.h"

class QAction;
class TDCMemo;
class TEditForm;

// What the commands need of the rest of the workbench; the frame fills these
// in when it takes the window. Each may be empty (a window on its own).
struct TEditCommandLinks {
    // Brings a report row's file to the front (Open File at Cursor); false
    // when the file is not found.
    std::function<bool(const QString& row)> GotoReportPosition;
    // The frame's Open dialog, starting with this file name.
    std::function<void(const QString& fileName)> OpenWithDialog;
    // The file the build commands work on: exports are named after it.
    std::function<QString()> PrimaryFileName;
    // Lets the clipboard history record (true) or not (false).
    std::function<void(bool writable)> SetClipboardHistoryWritable;
};

class TEditCommands : public QObject {
    Q_OBJECT
public:
    explicit TEditCommands(TEditForm* form);

    TEditCommandLinks Links;
    TSearchOptions SearchOptions;

    // --- Search ---
    void FindItemClick();
    void SearchWordatCursor1Click();
    void ReplceItemClick();
    void SearchAgainItemClick();
    void GotoLineNoItemClick();
    // One search with these options; from the caret unless the options say
    // the entire scope. False (and the message when ShowNotFound) when
    // nothing was found.
    bool FindNext(const TSearchOptions& options);
    // Replaces the next match, or every match, as the options say (asking
    // first when PromptOnReplace); one undo step. Returns the count.
    int Replace(const TSearchOptions& options, bool all);

    // --- Bookmarks: digit n is the control's bookmark 10 for 0, else n ---
    void ToggleBookmarkClick(int digit);
    void GotoBookmarkClick(int digit);
    // The line of the control's bookmark (1 to 10), or -1.
    int BookmarkLine(int bookmark) const;

    // --- Lines and words (each one undo step) ---
    void InsertLine();
    void DeleteLine();
    void DeleteToEndOfLine();
    void DeleteWordRight();
    void DeleteWordLeft();

    // --- Clipboard ---
    void Cut1Click();
    void Copy1Click();

    // --- Files ---
    void OpenFileatCursor1Click();
    void ExportClick(bool html);
    void PrintItemClick();

signals:
    // A Find or Search Text at Cursor ran: the frame's Search Again button
    // may now act.
    void Searched();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectMenus();
    void ClearCollidingBindings();
    void DefineBookmarkMarkers();
    void MoveBookmarkColumns(int position, int type, int length);
    void ShowFindDialog(bool wordAtCaret);
    bool OffersWordAtCaret() const;
    void ClipboardCommand(void (TDCMemo::*command)());
    bool ReportInvalid(const TSearchOptions& options);
    void NotFound(const TSearchOptions& options);
    std::string_view Document() const;
    void ReplaceRange(qsizetype start, qsizetype end, const QByteArray& bytes);
    // Runs search on the text; a regular expression runs on a worker
    // thread with progress shown and may be cancelled (then false).
    bool Search(const TSearchOptions& options, qsizetype from, qsizetype to,
                const std::function<void(std::string_view, const TSearchQuery&)>& search);
    // Runs an edit as one undo step, reported as one change.
    void AsOneStep(const std::function<void()>& edit);

    TEditForm* form_;
    TDCMemo* editor_;
    // Whether Search Again repeats a replacement, and which.
    bool lastWasReplace_ = false;
    bool lastReplaceAll_ = false;
    // Where each bookmark stands in its line, in bytes from the line's start.
    int bookmarkOffsets_[11] = {};
    // 0 until the first bookmark is set: most windows never get one, and
    // drawing the ten pictures loads a bold font and its glyphs.
    int bookmarkPictureHeight_ = 0;
    // The page margins chosen in the print dialog last, for the next print.
    QMarginsF printMargins_{-1, -1, -1, -1};
    // Shortcuts of the pop-up menu's own commands, taken in the key filter.
    QList<QAction*> popupKeys_;
};
