#include "shell/AuxWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScreen>

#include "shell/About.h"
#include "shell/InsertF.h"
#include "shell/ShellTexts.h"
#include "shell/Tips.h"
#include "shell/WList.h"
#include "workbench/CommandTable.h"
#include "workbench/Workbench.h"

namespace {

bool ShowTips = true;

void ShowTipsForm(TTipsForm* tips)
{
    tips->ShowTipsCheckBox->setChecked(ShowTips);
    tips->ShowModal();
    ShowTips = tips->ShowTipsCheckBox->isChecked();
}

} // namespace

bool ShowTipsAtStartup() { return ShowTips; }
void SetShowTipsAtStartup(bool show) { ShowTips = show; }

void MakeAuxWindows(IWorkbench& workbench, TCommandTable& commands)
{
    QWidget* window = workbench.MainWindow();
    auto* winList = new TWinList(workbench, window);
    auto* characterMap = new TCharacterMapForm(workbench, window);
    auto* tips = new TTipsForm(window);
    auto* about = new TAboutBox(window);
    about->EditionLabel->setText(QString::fromLatin1(EditionLabelText));

    QAction* characterMapItem = commands.Add(
        {.Id = "CharacterMapItem", .Caption = "Character Map", .Shortcut = Qt::ALT | Qt::Key_1, .Checkable = true,
         .Run = [characterMap](bool checked) {
             if (checked) {
                 characterMap->show();
                 characterMap->raise();
             } else {
                 characterMap->hide();
             }
         }});
    QObject::connect(characterMap, &TCharacterMapForm::Closed, characterMapItem,
                     [characterMapItem] { characterMapItem->setChecked(false); });
    commands.Add({
        {.Id = "WindowListiItem", .Caption = "&Window List", .Shortcut = Qt::ALT | Qt::Key_4,
         .Run = [winList](bool) { winList->exec(); }},
        {.Id = "TipOfTheDayItem", .Caption = "Ti&p of the Day...", .Run = [tips](bool) { ShowTipsForm(tips); }},
        {.Id = "AboutItem", .Caption = "&About...", .Run = [about](bool) { about->exec(); }},
    });
}

TAuxWindows AuxWindowsOf(const QWidget* mainWindow)
{
    return {mainWindow->findChild<TWinList*>(), mainWindow->findChild<TCharacterMapForm*>(),
            mainWindow->findChild<TTipsForm*>(), mainWindow->findChild<TAboutBox*>()};
}

void ShowTipsAtStartUp(const QWidget* mainWindow)
{
    if (!ShowTips)
        return;
    TTipsForm* tips = AuxWindowsOf(mainWindow).TipsForm;
    if (!tips)
        return;
    // The frame was only just shown: a maximised one gets its size from the
    // window manager later, so the tip is centred where the frame will be,
    // not where it is yet.
    QRect area = mainWindow->frameGeometry();
    if (mainWindow->isMaximized())
        if (const QScreen* screen = mainWindow->screen())
            area = screen->availableGeometry();
    tips->move(area.center() - tips->rect().center());
    ShowTipsForm(tips);
    // Later showings centre on the frame as it is then.
    tips->setAttribute(Qt::WA_Moved, false);
}
