/*
 * Creates menus and their actions, naming each after its designed component. Shortcuts and
 * pictures are attached only when they are given.
 */
#include "platform/MenuBuilding.h"

#include "platform/Images16.h"

QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption,
                     const QKeySequence& shortcut, int image)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (image >= 0)
        action->setIcon(Images16(image));
    return action;
}

QAction* AddHiddenItem(QMenu* menu, const char* name, const char* caption)
{
    // An item with no shortcut and no picture.
    QAction* action = AddMenuItem(menu, name, caption);
    action->setVisible(false);
    return action;
}

QMenu* AddMenu(QWidget* owner, const char* name, const char* caption)
{
    auto* menu = new QMenu(QString::fromLatin1(caption), owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Fills the caller's items array, which must hold count entries, with empty hidden actions named
// LastFile1 to LastFileN. The caller sets their captions and shows them.
QMenu* AddReopenMenu(QMenu* menu, QAction* items[], int count)
{
    QMenu* reopen = AddMenu(menu, "ReopenItem", "&Reopen                    ");
    menu->addMenu(reopen);
    for (int k = 0; k < count; ++k) {
        items[k] = reopen->addAction(QString());
        items[k]->setObjectName(QStringLiteral("LastFile%1").arg(k + 1));
        items[k]->setVisible(false);
    }
    return reopen;
}
