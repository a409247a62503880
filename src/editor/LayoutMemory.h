#pragma once
// How the process allocates the large blocks the editor control takes and
// gives back on every change of a long line.

// The control lays a changed line out into new arrays of a few bytes per
// character, freeing the old ones. By default blocks of more than a few
// megabytes are mapped fresh from the system each time and every page of
// them faults on first touch: on a line of megabytes that is a third of
// the time of each key. Keeping such blocks in the heap for reuse avoids
// it; called once, before the first editor exists.
void KeepLargeBlocksForReuse();

// Gives the free memory at the top of the heap back to the system, once the
// event loop runs again (after a window with a large file has gone).
void ReturnFreeMemorySoon();
