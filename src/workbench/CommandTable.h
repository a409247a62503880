#pragma once
// The commands of the program, declared once: each module gives a row per
// command (id, caption, shortcut, picture, hint, handler, when it is enabled,
// how it looks now) and the table makes one QAction of it. The frame places
// that action in its menu and on its tool bar, so a tool button and its menu
// item are the same action, and asks the table to bring every command's
// state up to date when something they depend on changes.
//
//   table.Add({.Id = "CompileItem", .Caption = "&Compile", .Hint = "Compile",
//              .Shortcut = Qt::CTRL | Qt::Key_F9, .Image = imgCompile,
//              .Run = [] { ... }, .Enabled = [](const TCommandContext& c) { ... }});
//   menu->addAction(table.Action("CompileItem"));

#include <functional>
#include <optional>
#include <vector>

#include <QKeyCombination>
#include <QObject>
#include <QString>

class QAction;

// What a command's state may depend on besides its module's own state.
struct TCommandContext {
    // Editor windows open; a window that is closing no longer counts.
    int WindowCount = 0;
};

// How a command looks now. Empty texts, a negative picture and no enabled
// state leave what the action shows.
struct TCommandLook {
    QString Caption;
    QString Hint;
    int Image = -1;
    // For a command whose state comes from the same rule as its look.
    std::optional<bool> Enabled;
};

struct TCommand {
    // The action's object name; menus, tool bars and tests find it by it.
    const char* Id = nullptr;
    // The menu item's caption; the tool button shows the hint instead.
    const char* Caption = nullptr;
    // The tool button's hint; null: the caption without its '&'.
    const char* Hint = nullptr;
    QKeyCombination Shortcut = {};
    int Image = -1;
    bool Checkable = false;
    bool Checked = false;
    // Part of the design but never shown (it keeps its shortcut-less place).
    bool Hidden = false;
    // The handler; a checkable command gets its new check state.
    std::function<void(bool checked)> Run = {};
    // Empty (and no enabled state in the look): the command's enabled state
    // is left to its module.
    std::function<bool(const TCommandContext&)> Enabled = {};
    // Empty: the command keeps the look of its row.
    std::function<TCommandLook(const TCommandContext&)> Look = {};
    // Empty: the check state changes only by the user's click.
    std::function<bool()> IsChecked = {};
};

class TCommandTable : public QObject {
    Q_OBJECT
public:
    // The actions are children of the owner (the main window).
    explicit TCommandTable(QObject* owner);

    // Makes the command's action; an id given twice is a programming error.
    QAction* Add(TCommand command);
    void Add(std::vector<TCommand> commands);

    // The command's action; null for an id no module declared.
    QAction* Action(const QString& id) const;

    // Asks every command's rules again and applies what they answer.
    void Update(const TCommandContext& context);

private:
    struct TEntry {
        TCommand Command;
        QAction* Action;
    };
    std::vector<TEntry> entries_;
    QObject* owner_;
};
