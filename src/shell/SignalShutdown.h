#pragma once
// How the program ends when it is told to by a signal (TERM, HUP from a
// logout or a closed terminal, INT): the build's processes end at once; the
// usual save questions are asked only where a display can show them, and
// nothing waits for an answer that cannot come.

class TFrameForm;

// From now on TERM, HUP and INT close the frame as the user would, once the
// build that runs has ended; without a display, or at a second signal, the
// program ends at once with 128 plus the signal's number.
void EndOnTerminationSignals(TFrameForm* frame);
