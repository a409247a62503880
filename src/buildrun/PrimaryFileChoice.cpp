/*
 * Resolves the primary file and its kind from the choice: the active window's values while it
 * follows the window, else the fixed file's.
 */
#include "buildrun/PrimaryFileChoice.h"

#include "editor/HighlighterChoice.h"

QString TPrimaryFileChoice::FileName(const QString& activeFile) const
{
    return FollowsActiveWindow ? activeFile : FixedFile;
}

int TPrimaryFileChoice::Kind(int activeKind) const
{
    return FollowsActiveWindow ? activeKind : PrimaryFileKindOfName(FixedFile);
}

bool TPrimaryFileChoice::Fixed() const { return !FollowsActiveWindow && !FixedFile.isEmpty(); }
