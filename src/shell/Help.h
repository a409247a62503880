#pragma once
// Help: the Help menu's commands, the topic search for the word at an
// editor's caret through the help index, the Help buttons of the dialogs
// and the web commands. Topics are shown by the help viewer; the
// application's help file is the file the viewer's commands go to.

#include <QString>

class QWidget;
class TEditForm;
class TCommandTable;
class TEnvOpt;
class THelpIndexReader;
class TTopicsForm;

namespace Help {

// RootDir + HelpSubdir: the help folder, and the main help file in it.
QString HelpFolder();
QString MainHelpFile();
QString IndexFile();

// The file the viewer's commands go to; the main help file unless a topic
// search is showing a topic of another.
QString ApplicationHelpFile();

// Declares the Help menu's commands, connects the Help buttons of the build
// dialogs, and quits the viewer when the main window goes.
void Install(QWidget* mainWindow, TCommandTable& commands);
// The options dialog's Help button, once the dialog exists.
void ConnectOptionsDialog(TEnvOpt* dialog);

void ContentsItemClick();
void KeywordSearchItemClick();
void EditorShortcutsItemClick();
// A topic of the main help file by its context string.
void ShowTopic(const QString& context);
void ORXHomePageItemClick();
void ORXPascalFAQItemClick();
void RelatedsitesItemClick();
void UpdatesItemClick();
void TechSupportItemClick();
void HelpQuit();

// The topic search of the editor's pop-up item and of F1 and Ctrl+F1.
void TopicSearch1Click(TEditForm* form);
// Looks the word at the caret up; fills the topics dialog when there are
// several topics, shows the topic or a fallback page otherwise. True when
// the caller should show the dialog.
bool LookupTopics(TEditForm* form);

// The process-wide reader of the index and the topics dialog.
THelpIndexReader& IndexReader();
TTopicsForm* TopicsForm();

} // namespace Help
