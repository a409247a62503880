#pragma once
// The 16-pixel pictures of the tool bar and the menus, by index.

#include <QIcon>

#include "platform/ImageIndex.h"

// An empty icon for an index without a picture.
QIcon Images16(int index);

// The program's own icon (frame window, task bar).
QIcon ApplicationIcon();
