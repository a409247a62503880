/*
 * Turns each command row into a QAction that is a child of the table's owner. The row is kept
 * beside its action so Update can ask its rules again later. Each id may be added only once, and
 * Action finds an action by comparing its object name with the id.
 */
#include "workbench/CommandTable.h"

#include <QAction>

#include "platform/Images16.h"

TCommandTable::TCommandTable(QObject* owner) : QObject(owner), owner_(owner) {}

QAction* TCommandTable::Add(TCommand command)
{
    Q_ASSERT(command.Id && !Action(QString::fromLatin1(command.Id)));
    auto* action = new QAction(owner_);
    action->setObjectName(QString::fromLatin1(command.Id));
    // A row that has only a hint uses the hint as its menu text.
    const char* caption = command.Caption ? command.Caption : command.Hint;
    action->setText(QString::fromLatin1(caption));
    // Without a hint of its own an action's tool tip is its caption.
    if (command.Hint)
        action->setToolTip(QString::fromLatin1(command.Hint));
    // Only a shortcut that differs from the default combination is set, so actions without one
    // stay unbound.
    if (command.Shortcut != QKeyCombination())
        action->setShortcut(command.Shortcut);
    if (command.Image >= 0)
        action->setIcon(Images16(command.Image));
    action->setCheckable(command.Checkable);
    // A check mark says more in a menu than a framed picture does; the
    // tool button keeps the picture.
    if (command.Checkable && command.Image >= 0)
        action->setIconVisibleInMenu(false);
    action->setChecked(command.Checked);
    action->setVisible(!command.Hidden);
    // The handler is copied into the connection and receives the new check state. Using the action
    // as the context object ends the connection when the action is destroyed.
    if (command.Run)
        connect(action, &QAction::triggered, action, [run = command.Run](bool checked) { run(checked); });
    // The row is moved in after its handler has been copied out; Update later reads its rules from
    // here.
    entries_.push_back({std::move(command), action});
    return action;
}

void TCommandTable::Add(std::vector<TCommand> commands)
{
    for (TCommand& command : commands)
        Add(std::move(command));
}

QAction* TCommandTable::Action(const QString& id) const
{
    // This is a linear search in the order the commands were added.
    for (const TEntry& entry : entries_)
        if (entry.Action->objectName() == id)
            return entry.Action;
    return nullptr;
}

void TCommandTable::Update(const TCommandContext& context)
{
    // Each entry applies Enabled, then IsChecked, then the look, so a look's Enabled state
    // overrides the Enabled rule's answer for that update.
    for (const TEntry& entry : entries_) {
        const TCommand& command = entry.Command;
        if (command.Enabled)
            entry.Action->setEnabled(command.Enabled(context));
        if (command.IsChecked)
            entry.Action->setChecked(command.IsChecked());
        if (!command.Look)
            continue;
        const TCommandLook look = command.Look(context);
        // Empty texts and a negative image leave what the action already shows.
        if (!look.Caption.isEmpty())
            entry.Action->setText(look.Caption);
        if (!look.Hint.isEmpty())
            entry.Action->setToolTip(look.Hint);
        if (look.Image >= 0)
            entry.Action->setIcon(Images16(look.Image));
        if (look.Enabled)
            entry.Action->setEnabled(*look.Enabled);
    }
}
