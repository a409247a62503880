#pragma once
// The blocks of Pascal source that fold, as the highlighter meets them while
// colouring: begin, case, try, asm, repeat, record, class, object and
// interface types (up to their end or until), comments over several lines,
// {$region}/{$endregion} and {$if...}/{$else}/{$endif} groups. The Pascal
// highlighter's keyword table names each word's action.

#include <QtGlobal>

enum TPascalFoldAction : quint8 {
    pfNone = 0,
    pfBody,    // begin, asm
    pfOpen,    // repeat, try
    pfCase,    // case: none in a record's variant part
    pfRecord,  // record
    pfType,    // class, object, interface: a block after "=" or "= packed"
    pfClose,   // end, until
};
