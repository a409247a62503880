#pragma once
// Holds back the editor control's change notes of some kinds while it
// lives: they leave the control's mask of the notes it sends to its
// listeners, and the mask is put back as it was afterwards.

#include <Qsci/qsciscintillabase.h>

class THeldBackNotes {
public:
    // notes: the SC_MOD_ bits to hold back (0: none, ~0L: all).
    THeldBackNotes(QsciScintillaBase& control, long notes) : control_(control), notes_(notes)
    {
        if (!notes_)
            return;
        mask_ = control_.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
        control_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask_ & ~notes_);
    }
    ~THeldBackNotes()
    {
        if (notes_)
            control_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask_);
    }
    THeldBackNotes(const THeldBackNotes&) = delete;
    THeldBackNotes& operator=(const THeldBackNotes&) = delete;

private:
    QsciScintillaBase& control_;
    const long notes_;
    long mask_ = 0;
};
