#pragma once
// The workbench: the few things a module needs from the main window, as one
// interface. The frame implements it and hands it to each module when the
// module is installed; modules never see the frame itself, so they build and
// are tested without it, and the frame's widgets stay its own.

#include <QList>
#include <QString>

class QWidget;
class TEditForm;

class IWorkbench {
public:
    virtual ~IWorkbench() = default;

    // The editor windows, the active one first, then down the stack.
    virtual QList<TEditForm*> EditWindows() const = 0;
    // The window the user works in; null without one.
    virtual TEditForm* ActiveEditor() const = 0;
    // Brings the window of the file to the front, opening the file when no
    // window has it; false when it cannot be found.
    virtual bool ActivateFile(const QString& path) = 0;
    // Brings an open window to the front.
    virtual void ActivateWindow(TEditForm* form) = 0;
    // Asks which changed windows to save before a compile and writes every
    // window's text to its file; false when the user cancelled.
    virtual bool AskToSave() = 0;
    // The main window: the parent of the modules' dialogs, and what "a
    // widget of the main window" means (widget->window() == MainWindow()).
    virtual QWidget* MainWindow() const = 0;
    // Something the command states depend on changed (the primary file, a
    // search that started or ended): every command's state and caption is
    // asked again.
    virtual void CommandStatesChanged() = 0;
    // A module's page goes into the output pane, after the pane's own.
    virtual void AddPanePage(QWidget* page, const QString& caption) = 0;
    // Shows the output pane with the page in front.
    virtual void ShowPanePage(QWidget* page) = 0;
};
