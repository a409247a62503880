// Changes of many replacements as one undo step that the editor keeps
// itself (part of TDCMemo).
//
// Recorded by the control, a Replace All of n matches is 2n undo actions,
// each with its own copy of the text it removed or inserted, and undoing it
// replays them one by one with a note each. Instead the replacements are
// made with the control's undo collection off, and its history gets a
// single mark with a number; the pieces are kept here under that number.
// When the control's undo or redo reaches the mark it says so (a container
// note), and the pieces are replayed, again with collection off, in one
// pass: the undo costs what the change cost.
//
// The control cannot change its text while it tells of the mark, so the
// note only records which step it reached; undo() and redo() replay it
// once the control is done.

#include "editor/DCMemo.h"

#include <functional>
#include <utility>

#include <QMetaObject>

void TDCMemo::KeptStepReached(long number, bool takeBack)
{
    if (!keptSteps_.contains(number))
        return;
    if (undoingOrRedoing_) {
        stepReached_ = number;
        return;
    }
    // Something sent the control its undo message directly: the text
    // follows as soon as the control is done.
    QMetaObject::invokeMethod(
        this, [this, number, takeBack] { ChangeInBulk([&] { ReplayStep(number, takeBack); }); },
        Qt::QueuedConnection);
}

void TDCMemo::ReplaceInOneStep(TReplaceStep step)
{
    if (step.IsEmpty() || isReadOnly())
        return;
    const bool wasModified = isModified();
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION);
    const long number = nextStepNumber_++;
    ChangeInBulk([&] {
        SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
        step.Make(std::bind_front(&TDCMemo::ReplaceBytes, this));
        SendScintilla(SCI_SETUNDOCOLLECTION, long(collecting));
        // The mark also ends the redo history (its steps no longer fit the
        // text) and leaves the save point, as a recorded change would.
        if (collecting)
            SendScintilla(SCI_ADDUNDOACTION, number, 0L);
    });
    if (collecting) {
        ForgetKeptSteps(false);
        keptSteps_.emplace(number, TKeptStep{std::move(step), false});
    }
    // Without undo collection the control does not tell that the text left
    // its saved state; its own note is sent for it.
    if (!wasModified && SendScintilla(SCI_GETMODIFY))
        emit SCN_SAVEPOINTLEFT();
}

void TDCMemo::ReplaceBytes(qsizetype start, qsizetype end, std::string_view bytes)
{
    SendScintilla(SCI_SETTARGETRANGE, start, end);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.data());
}

void TDCMemo::undo()
{
    if (CanUndo())
        UndoOrRedo(true);
}

void TDCMemo::redo()
{
    if (CanRedo())
        UndoOrRedo(false);
}

void TDCMemo::UndoOrRedo(bool undo)
{
    ChangeInBulk([&] {
        // Of the control's notes only the mark of a kept step is needed.
        SendScintilla(SCI_SETMODEVENTMASK, long(SC_MOD_CONTAINER));
        stepReached_ = 0;
        undoingOrRedoing_ = true;
        undo ? QsciScintilla::undo() : QsciScintilla::redo();
        undoingOrRedoing_ = false;
        if (stepReached_)
            ReplayStep(std::exchange(stepReached_, 0), undo);
    });
}

void TDCMemo::ReplayStep(long number, bool takeBack)
{
    const auto kept = keptSteps_.find(number);
    if (kept == keptSteps_.end() || kept->second.TakenBack == takeBack)
        return;
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION);
    // Only a replay left for later can find the text made read-only since.
    const bool wasReadOnly = isReadOnly();
    if (wasReadOnly)
        setReadOnly(false);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    const auto replace = std::bind_front(&TDCMemo::ReplaceBytes, this);
    takeBack ? kept->second.Step.TakeBack(replace) : kept->second.Step.Make(replace);
    SendScintilla(SCI_SETUNDOCOLLECTION, long(collecting));
    if (wasReadOnly)
        setReadOnly(true);
    kept->second.TakenBack = takeBack;
    // As after any undo or redo, the caret goes to the change, here its start.
    SendScintilla(SCI_GOTOPOS, long(kept->second.Step.FirstStart()));
}

void TDCMemo::ForgetKeptSteps(bool all)
{
    // Steps taken back and no longer redoable are gone from the control's
    // history; with an empty history every step is.
    if (all) {
        keptSteps_.clear();
        return;
    }
    if (CanRedo())
        return;
    std::erase_if(keptSteps_, [](const auto& kept) { return kept.second.TakenBack; });
}
