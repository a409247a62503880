/*
 * Adds an action to a menu, naming it from Latin-1 strings. A non-empty shortcut and an image
 * number of 0 or more also set its key and icon; AddHiddenItem makes such an action and hides it.
 */
#include "shell/MenuBuilding.h"

#include "shell/Images16.h"

QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption,
                     const QKeySequence& shortcut, int image)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // A negative image number means no icon.
    if (image >= 0)
        action->setIcon(Images16(image));
    return action;
}

QAction* AddHiddenItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = AddMenuItem(menu, name, caption);
    action->setVisible(false);
    return action;
}
