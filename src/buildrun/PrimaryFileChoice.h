#pragma once
// The primary file: the file the build commands work on. It follows the
// active editor window, or it is a file the user fixed in the Compiler
// Options dialog ("Active window" off), which then holds whatever window is
// active, and with no window at all.

#include <QString>

struct TPrimaryFileChoice {
    bool FollowsActiveWindow = true;
    // The file named in the dialog's box while "Active window" is off.
    QString FixedFile;

    // The primary file while the active window holds activeFile (empty
    // without a window).
    QString FileName(const QString& activeFile) const;
    // 0 Pascal, 1 resource script, 2 HTML, 3 other; activeKind is the active
    // window's kind (3 without a window).
    int Kind(int activeKind) const;
    // Named in the options rather than following the active window; only
    // such a file keeps the build commands when no window is open.
    bool Fixed() const;
};
