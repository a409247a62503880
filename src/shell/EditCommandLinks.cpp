// What the editor windows' text commands need of the frame: the report jump
// and the Open dialog for Open File at Cursor, the primary file for exports,
// the clipboard history for Cut and Copy; the frame's Find and Search Again
// buttons; and the pop-up items that other commands carry (Topic Search,
// Properties).

#include <QAction>

#include "editor/EditCommands.h"
#include "editor/MDIEdit.h"
#include "shell/ClipboardHistory.h"
#include "shell/Help.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "buildrun/PrimaryFile.h"
#include "shell/ReportNavigation.h"

void TFrameForm::ConnectEditCommands(TEditForm* form)
{
    TEditCommandLinks& links = form->Commands->Links;
    links.GotoReportPosition = [](const QString& row) { return GotoReportPosition(row); };
    links.OpenWithDialog = [this](const QString& fileName) {
        OpenFileDialog.SetFileName(fileName);
        Open1Click();
        OpenFileDialog.SetFileName(QString());
    };
    links.PrimaryFileName = [] { return PrimaryFileName(); };
    links.SetClipboardHistoryWritable = [this](bool writable) { ReportPager->ClipbrdSrc->SetReadOnly(!writable); };

    connect(form->Commands, &TEditCommands::Searched, this, [this] { SearchAgainButton->setEnabled(true); });
    connect(form->TopicSearch1, &QAction::triggered, this, [form] { Help::TopicSearch1Click(form); });
    connect(form->PropertiesItem, &QAction::triggered, Environment1, &QAction::trigger);
}

void TFrameForm::ConnectEditCommandButtons()
{
    connect(FindButton, &QAction::triggered, this, [this] {
        if (TEditForm* form = ActiveEditor())
            form->FindItem->trigger();
    });
    // The button acts on the active window even before its own first Find.
    connect(SearchAgainButton, &QAction::triggered, this, [this] {
        if (TEditForm* form = ActiveEditor())
            form->Commands->SearchAgainItemClick();
    });
    SearchAgainButton->setEnabled(false);
}
