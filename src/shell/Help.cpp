/*
 * Connects the Help menu commands, the Help buttons of the build and options dialogs, and the
 * editor's topic search to one shared help viewer and to the desktop's URL handler. Install must
 * run first: it resets the search state, sets up the topics dialog to be built on demand and
 * registers the commands. ShownHelpFile is the shared state. A topic search sets it to the help
 * file of the chosen match, so ApplicationHelpFile and JumpTo go there, and TopicSearch1Click
 * clears it afterwards. LookupTopics fills a process-wide index reader whose Matches
 * TopicSearch1Click later indexes by the row chosen in the dialog.
 */
#include "shell/Help.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

#include "buildrun/CompOpt.h"
#include "buildrun/DirDlg.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/HelpViewer.h"
#include "platform/ImageIndex.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalDialogs.h"
#include "platform/OnDemand.h"
#include "options/EnvOpts.h"
#include "settings/EnvironmentSettings.h"
#include "settings/SettingsIO.h"
#include "shell/AuxTexts.h"
#include "shell/HelpIndex.h"
#include "shell/HelpTexts.h"
#include "workbench/CommandTable.h"
#include "shell/Topics.h"

namespace Help {

namespace {

// The help file a topic search went to; empty for the main help file.
QString ShownHelpFile;

TOnDemand<TTopicsForm> Topics;

THelpViewer* Viewer()
{
    // Configure runs on every call, before the instance is fetched, so the viewer gets the folder
    // computed from the current RootDir and HelpSubdir each time.
    THelpViewer::Configure(HelpFolder(), QString::fromLatin1(SettingsKeyPath) + QLatin1String(HelpViewerSubkey));
    return THelpViewer::Instance();
}

// This concatenates rather than joins paths, so a name lands inside the folder only when RootDir +
// HelpSubdir ends in a separator.
QString InHelpFolder(const QString& name) { return HelpFolder() + name; }

// The file follows ShownHelpFile, so a caller that wants a topic in another help file sets
// ShownHelpFile first.
void JumpTo(const QString& context) { Viewer()->ShowTopic(ApplicationHelpFile(), context); }

void OpenAddress(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }
QString MakerPage(const char* page) { return QString::fromLatin1(MakerWebAddress) + QLatin1String(page); }

} // namespace

QString HelpFolder() { return EnvironmentSettings.RootDir + EnvironmentSettings.HelpSubdir; }
QString MainHelpFile() { return InHelpFolder(QString::fromLatin1(MainHelpFileName)); }
QString IndexFile() { return InHelpFolder(QString::fromLatin1(HelpIndexFileName)); }
QString ApplicationHelpFile() { return ShownHelpFile.isEmpty() ? MainHelpFile() : ShownHelpFile; }

THelpIndexReader& IndexReader()
{
    // The reader is a function-local static, created on first use and shared. This is why the
    // Matches filled by LookupTopics are still there when TopicSearch1Click reads the chosen row.
    static THelpIndexReader reader;
    return reader;
}

TTopicsForm* TopicsForm() { return Topics.Get(); }

void Install(QWidget* mainWindow, TCommandTable& commands)
{
    // This clears any file left from an earlier topic search, so menu commands start out at the
    // main help file.
    ShownHelpFile.clear();
    // Nothing is built here; the factory makes the dialog, owned by the main window, the first
    // time TopicsForm asks for it.
    Topics = {mainWindow, [](QWidget* owner) { return new TTopicsForm(owner); }};
    // Adapts a plain handler to the bool-taking Run callback; the bool is ignored.
    auto run = [](void (*handler)()) { return [handler](bool) { handler(); }; };
    commands.Add({
        {.Id = "ContentsItem", .Caption = "&Contents", .Hint = "Help", .Shortcut = Qt::Key_F1, .Image = imgHelp,
         .Run = run(&ContentsItemClick)},
        {.Id = "KeywordSearchItem", .Caption = "&Keyword Search", .Run = run(&KeywordSearchItemClick)},
        {.Id = "EditorShortcutsItem", .Caption = "&Editor Shortcuts", .Run = run(&EditorShortcutsItemClick)},
        {.Id = "ORXHomePageItem", .Caption = "ORX &Home Page", .Run = run(&ORXHomePageItemClick)},
        {.Id = "ORXPascalFAQItem", .Caption = "&FAQ", .Run = run(&ORXPascalFAQItemClick)},
        {.Id = "RelatedsitesItem", .Caption = "ORX Pascal &Related Sites...", .Run = run(&RelatedsitesItemClick)},
        {.Id = "UpdatesItem", .Caption = "Download &Updates", .Run = run(&UpdatesItemClick)},
        {.Id = "TechSupportItem", .Caption = "Get Technical &Support", .Run = run(&TechSupportItemClick)},
    });
    QObject::connect(mainWindow, &QObject::destroyed, &HelpQuit);

    // The context is a pointer to a constant string, captured by value, and it is turned into a
    // QString only when the button is clicked.
    auto wire = [](QPushButton* button, const char* context) {
        button->setEnabled(true);
        QObject::connect(button, &QPushButton::clicked, button, [context] { ShowTopic(QString::fromLatin1(context)); });
    };
    // Build dialogs are hooked as each one is made; a dialog of any other type gets no Help
    // connection.
    OnBuildSettingsDialogMade([wire](QDialog* made) {
        if (auto* dialog = qobject_cast<TCompilerOptions*>(made))
            wire(dialog->HelpButton, CompilerOptionsContext);
        else if (auto* dialog = qobject_cast<TDirectoriesForm*>(made))
            wire(dialog->hELPButton, DirectoriesContext);
    });
}

void ConnectOptionsDialog(TEnvOpt* dialog)
{
    // A null dialog is ignored.
    if (dialog)
        QObject::connect(dialog, &TEnvOpt::HelpRequested, dialog, &ShowTopic);
}

void ContentsItemClick() { Viewer()->ShowContents(ApplicationHelpFile()); }
void KeywordSearchItemClick() { Viewer()->ShowKeywordIndex(ApplicationHelpFile(), QString()); }
void EditorShortcutsItemClick() { JumpTo(QString::fromLatin1(ShortcutsContext)); }
void ShowTopic(const QString& context) { JumpTo(context); }

void ORXHomePageItemClick() { OpenAddress(QString::fromLatin1(MakerWebAddress)); }
void ORXPascalFAQItemClick() { OpenAddress(MakerPage(FaqPage)); }
void RelatedsitesItemClick() { OpenAddress(QString::fromLatin1(RelatedSitesAddress)); }
void UpdatesItemClick() { OpenAddress(MakerPage(UpdatesPage)); }
void TechSupportItemClick() { OpenAddress(QStringLiteral("mailto:") + QLatin1String(MakerSupportAddress)); }

void HelpQuit() { THelpViewer::Quit(); }

bool LookupTopics(TEditForm* form)
{
    THelpIndexReader& reader = IndexReader();
    const QString word = form->Editor->WordAtCaret();
    const QString index = IndexFile();
    if (QFileInfo::exists(index)) {
        QString error;
        if (!reader.OpenHelpIndex(index, &error)) {
            MessageBoxes::ShowError(form, QStringLiteral("Cannot read the help index %1:\n%2").arg(index, error));
            return false;
        }
        // OpenHelpIndex has already cleared Matches, so with an empty word the next test sees no
        // matches without a search.
        if (!word.isEmpty())
            reader.FindTopics(word);
        // With nothing to show, this falls back to the shortcuts topic of the main help file, not
        // to an empty viewer.
        if (word.isEmpty() || reader.Matches.isEmpty()) {
            ShownHelpFile.clear();
            JumpTo(QString::fromLatin1(ShortcutsContext));
            return false;
        }
        // A single match is shown at once and false is returned, so no dialog appears.
        // ShownHelpFile stays set until TopicSearch1Click clears it.
        if (reader.Matches.size() == 1) {
            ShownHelpFile = InHelpFolder(reader.Matches.first().HelpFile);
            JumpTo(reader.Matches.first().Context);
            return false;
        }
        // The rows are in the same order as Matches, so the row index the dialog reports selects
        // the match directly.
        QStringList rows;
        for (const THelpTopicMatch& match : reader.Matches)
            rows << QStringLiteral("%1 (%2)").arg(match.Title, match.HelpFile);
        TTopicsForm* topics = TopicsForm();
        if (!topics)
            return false;
        topics->SetRows(rows);
        return true;
    }
    // No index: the viewer's associative keywords, in the reference with
    // Shift (when it is installed) and in the main help file otherwise.
    const QString reference = InHelpFolder(QString::fromLatin1(ReferenceHelpFileName));
    // With ShiftOnlyAtLastKey set and the reference file present, the lookup goes to the
    // reference; otherwise it goes to the main file with CorpContext as its start.
    if (ShiftOnlyAtLastKey && QFileInfo::exists(reference)) {
        ShownHelpFile = reference;
        Viewer()->AssociativeLookup(ApplicationHelpFile(), word, QString::fromLatin1(ReferenceStartContext));
    } else {
        ShownHelpFile.clear();
        Viewer()->AssociativeLookup(ApplicationHelpFile(), word, QString::fromLatin1(CorpContext));
    }
    return false;
}

void TopicSearch1Click(TEditForm* form)
{
    if (LookupTopics(form)) {
        TTopicsForm* topics = TopicsForm();
        // Setting -1 first means that closing the dialog without choosing leaves an index the
        // bounds check below rejects.
        topics->SelectedTopic = -1;
        ModalDialogs::Execute(topics);
        const int chosen = topics->SelectedTopic;
        const QList<THelpTopicMatch>& matches = IndexReader().Matches;
        if (chosen >= 0 && chosen < matches.size()) {
            ShownHelpFile = InHelpFolder(matches[chosen].HelpFile);
            JumpTo(matches[chosen].Context);
        }
    }
    // This runs on every path, so after any search the menu commands go back to the main help
    // file.
    ShownHelpFile.clear();
}

} // namespace Help
