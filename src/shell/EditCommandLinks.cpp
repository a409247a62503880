// What the editor windows' text commands need of the frame: the report jump
// and the Open dialog for Open File at Cursor, the primary file for exports,
// the clipboard history for Cut and Copy; the frame's Search Again button;
// and the pop-up items that other commands carry (Topic Search,
// Properties).

#include <QAction>

#include "buildrun/PrimaryFile.h"
#include "editor/EditCommands.h"
#include "editor/MDIEdit.h"
#include "shell/ClipboardHistory.h"
#include "shell/Help.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "workbench/ReportNavigation.h"

void TFrameForm::ConnectEditCommands(TEditForm* form)
{
    TEditCommandLinks& links = form->Commands->Links;
    links.GotoReportPosition = [this](const QString& row) { return GotoReportPosition(*this, row); };
    links.OpenWithDialog = [this](const QString& fileName) {
        openFileDialog_.SetFileName(fileName);
        Open1Click();
        openFileDialog_.SetFileName(QString());
    };
    links.PrimaryFileName = [] { return PrimaryFileName(); };
    links.SetClipboardHistoryWritable = [this](bool writable) { pager_->ClipbrdSrc->SetReadOnly(!writable); };

    connect(form->Commands, &TEditCommands::Searched, this, [this] { Command("SearchAgainButton")->setEnabled(true); });
    connect(form->TopicSearch1, &QAction::triggered, this, [form] { Help::TopicSearch1Click(form); });
    connect(form->PropertiesItem, &QAction::triggered, Command("Environment1"), &QAction::trigger);
}
