#pragma once
// Small helpers for building the designed menus and tool bars.

#include <QAction>
#include <QKeySequence>
#include <QMenu>

// Adds an item with a caption, an optional shortcut and an optional picture
// index (-1 for none), named after its component.
QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption,
                     const QKeySequence& shortcut = {}, int image = -1);

// A menu named after its component, owned by the window that shows it.
QMenu* AddMenu(QWidget* owner, const char* name, const char* caption);

// The "Reopen" sub-menu with its items for the recent files, hidden until
// they name a file.
QMenu* AddReopenMenu(QMenu* menu, QAction* items[], int count);

// An item that is part of the design but is never shown.
QAction* AddHiddenItem(QMenu* menu, const char* name, const char* caption);
