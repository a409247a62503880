// Bringing files into editor windows: OpenFile, ActivateFile, the Reopen list
// and the command line.

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

#include "settings/ConfigFile.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/FileNames.h"
#include "platform/MessageBoxes.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "platform/PathHelpers.h"
#include "buildrun/PrimaryFile.h"
#include "shell/ShellTexts.h"

bool TFrameForm::IsFileOpen(const QString& path)
{
    const QString identity = FileIdentity(FullPathOf(path));
    for (TEditForm* form : EditWindows())
        if (SameFilePath(FileIdentity(form->FileName), identity)) {
            // This very window: another folder may hold a file of the same
            // name, which ActivateFile could pick instead.
            clientArea_->setActiveSubWindow(form);
            form->Editor->viewport()->repaint();
            return true;
        }
    return false;
}

void TFrameForm::OpenFile(const QString& path)
{
    const QString nameAsPassed = FileNamePart(path);
    if (EditWindowCount() > 0) {
        TEditForm* active = ActiveEditor();
        if (active && active->IsStartupBlank) {
            active->close();
        } else if (IsFileOpen(path)) {
            return;
        }
        if (nameAsPassed.size() > LongFileNameLimit
            && MessageBoxes::AskYesNo(this, QString::fromLatin1(LongFileNameQuestion)) != mbYes)
            return;
    }

    const TFileStatus status = StatFile(path);
    const bool exists = status.Exists && !status.IsFolder;
    QString fullName;
    if (exists) {
        fullName = FullPathOf(path);
        // A file that cannot be read opens no window: an empty window under
        // its name could later overwrite it.
        TEditForm* form = MakeEditWindow();
        if (!form->LoadFile(fullName)) {
            form->Discard();
            return;
        }
        form->FileName = fullName;
        QDir::setCurrent(FolderPart(fullName));
        form->setWindowTitle(ShownFileName(nameAsPassed));
        if (IsReadOnlyFile(fullName)) {
            form->ReadOnlyItem->setChecked(true);
            form->Editor->SetReadOnly(true);
        }
        if (const int n = CaretMemory.FindCaretMemory(form->FileName)) {
            const TPosInFile& pos = CaretMemory.Record(n);
            form->Editor->SetCaretLine(pos.Line);
            form->Editor->SetCaretColumn(pos.Column);
        }
        form->Editor->ClearModified();
        AddToReopenList(fullName);
        form->ShowEditInfo();
    } else {
        TEditForm* form = MakeEditWindow();
        MessageBoxes::Show(this, {TMsgKind::Warning, QString::fromLatin1(FileNotFoundTitle),
                                  QString::fromLatin1(FileNotFoundText), mbOK});
        LoadGlobalConfig(form->Config);
        form->FileName = AddBackslash(QDir::currentPath()) + nameAsPassed;
        form->setWindowTitle(ShownFileName(nameAsPassed));
        WriteConfigFile(PrimaryConfigFileName(), CurrentConfig());
        form->Editor->ClearModified();
        form->ShowEditInfo();
    }

    TEditForm* form = ActiveEditor();
    if (!form)
        return;
    form->FileDate = FileDateOf(form->FileName);
    form->FormActivate();
    form->ApplyHighlighterChoice(ChooseHighlighterOnLoad(form->FileName));
    // A configuration file of its own is kept up to date from now on.
    QString configProblem;
    if (ReadConfigFile(PrimaryConfigFileName(), form->Config, &configProblem))
        form->Config.SaveCfg = true;
    else
        LoadGlobalConfig(form->Config);
    if (!configProblem.isEmpty())
        MessageBoxes::ShowError(this, configProblem);
    UpdateCommandStates();
}

bool TFrameForm::ActivateFile(const QString& path)
{
    // A window whose name is the one wanted comes first; one whose name
    // differs only in letter case only when there is none.
    const QString wanted = FileNamePart(ShortPathOf(path));
    const QList<TEditForm*> windows = EditWindows();
    for (const bool exact : {true, false})
        for (TEditForm* form : windows) {
            const QString name = FileNamePart(ShortPathOf(form->FileName));
            if (exact ? SameFilePath(name, wanted) : SameFileNameIgnoringCase(name, wanted)) {
                clientArea_->setActiveSubWindow(form);
                form->Editor->viewport()->repaint();
                return true;
            }
        }

    const QStringList candidates =
        LookUpCandidates(path, EnvironmentSettings.DebugSearchDir, BinFolder(), FolderPart(PrimaryFileName()));
    for (const QString& candidate : candidates) {
        if (StatFile(candidate).IsRegular) {
            OpenFile(candidate);
            return true;
        }
    }
    return false;
}

void TFrameForm::AddToReopenList(const QString& path)
{
    ReopenList.Add(path);
    SyncReopenItems();
}

void TFrameForm::SyncReopenItems()
{
    for (int k = 1; k <= TReopenList::Size; ++k) {
        QAction* item = lastFile_[k - 1];
        item->setText(ReopenList.Caption(k));
        item->setVisible(!ReopenList.Entry(k).isEmpty());
    }
}

void TFrameForm::OpenCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        New1Click();
        if (TEditForm* form = ActiveEditor())
            form->IsStartupBlank = true;
        return;
    }
    for (const QString& argument : arguments) {
        // A relative name is the shell's: it means the folder the program
        // was started in before the last directory of an earlier run, which
        // the settings have made current by now.
        const QString asPassed = ShortPathOf(argument);
        QStringList candidates{asPassed};
        if (QDir::isRelativePath(asPassed))
            candidates.prepend(ShortPathOf(StartDirectory + argument));
        for (const QString& candidate : candidates)
            if (const TFileStatus status = StatFile(candidate); status.Exists && !status.IsFolder) {
                OpenFile(candidate);
                break;
            }
    }
}
