#pragma once
// The pictures drawn in the editor's gutter, made to the height of a line
// so that they stay sharp at every font size.

#include <QImage>

// A bookmark: its digit (0 to 9) in white on a dark blue tab.
QImage BookmarkPicture(int digit, int lineHeight);
