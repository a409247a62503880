#pragma once
// The blocks of Pascal source that fold, as the highlighter meets them while
// colouring: routines from their header (procedure, function, constructor,
// destructor) with their local declarations through the end of their body;
// begin, case, try, asm, repeat, record, class, object and interface types
// (up to their end or until), comments over several lines,
// {$region}/{$endregion} and {$if...}/{$else}/{$endif} groups. The Pascal
// highlighter's keyword table names each word's action.
//
// A header's block waits for its body; it is dropped, folding nothing more,
// where the routine turns out to have none: "forward" or "external", the
// next header, a blank or comment line before any local declaration, or a
// block's end. Headers in a unit's interface part, in class and record types
// and procedural types open none.

#include <QtGlobal>

enum TPascalFoldAction : quint8 {
    pfNone = 0,
    pfBody,    // begin, asm
    pfOpen,    // repeat, try
    pfCase,    // case: none in a record's variant part
    pfRecord,  // record
    pfType,    // class, object, interface: a block after "=" or "= packed"
    pfClose,   // end, until
    pfRoutine, // procedure, function, constructor, destructor
    pfNoBody,  // forward, external
    pfImplementation,
};
