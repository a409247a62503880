/*
 * Ties the four small windows to their menu commands and keeps the state they share. Each window
 * sits in a file-level TOnDemand holder, which MakeAuxWindows fills with the main window as owner
 * and a factory. Get is called where a window must be shown, and IfMade where an existing one only
 * needs hiding. The show-tips flag also lives here: it is copied into the tips dialog's check box
 * before each modal showing and read back after it. MakeAuxWindows must run before the commands,
 * AuxWindows or ShowTipsAtStartUp can produce a window.
 */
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
#include "platform/OnDemand.h"
#include "workbench/CommandTable.h"
#include "workbench/Workbench.h"

namespace {

// Starts on; SetShowTipsAtStartup replaces the value.
bool ShowTips = true;

// The windows of the frame that made them last; each is made when first
// opened.
TOnDemand<TWinList> WinList;
TOnDemand<TCharacterMapForm> CharacterMap;
TOnDemand<TTipsForm> Tips;
TOnDemand<TAboutBox> About;

// The flag goes into the check box before the modal run and is read back afterwards, so whatever
// the user leaves ticked becomes the new setting.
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
    // Each call replaces the holders with ones tied to this main window. The factories capture the
    // workbench by reference, so it must outlive them.
    WinList = {window, [&workbench](QWidget* owner) { return new TWinList(workbench, owner); }};
    Tips = {window, [](QWidget* owner) { return new TTipsForm(owner); }};
    About = {window, [](QWidget* owner) {
                 auto* about = new TAboutBox(owner);
                 // Overwrites the edition text that the constructor set from AboutEdition with
                 // EditionLabelText.
                 about->EditionLabel->setText(QString::fromLatin1(EditionLabelText));
                 return about;
             }};

    QAction* characterMapItem = commands.Add(
        {.Id = "CharacterMapItem", .Caption = "Character Map", .Shortcut = Qt::ALT | Qt::Key_1, .Checkable = true,
         .Run = [](bool checked) {
             // Unchecking only hides a map that already exists; it never creates one just to hide
             // it.
             if (!checked) {
                 if (TCharacterMapForm* characterMap = CharacterMap.IfMade())
                     characterMap->hide();
             } else if (TCharacterMapForm* characterMap = CharacterMap.Get()) {
                 characterMap->show();
                 characterMap->raise();
             }
         }});
    // Closing the map unchecks its item.
    CharacterMap = {window, [&workbench, item = QPointer<QAction>(characterMapItem)](QWidget* owner) {
                        auto* characterMap = new TCharacterMapForm(workbench, owner);
                        QObject::connect(characterMap, &TCharacterMapForm::Closed, item,
                                         [item] { item->setChecked(false); });
                        return characterMap;
                    }};
    commands.Add({
        {.Id = "WindowListiItem", .Caption = "&Window List", .Shortcut = Qt::ALT | Qt::Key_4,
         .Run = [](bool) {
             // The window list runs modally, so the command returns only after it closes.
             if (TWinList* list = WinList.Get())
                 list->exec();
         }},
        {.Id = "TipOfTheDayItem", .Caption = "Ti&p of the Day...",
         .Run = [](bool) {
             if (TTipsForm* tips = Tips.Get())
                 ShowTipsForm(tips);
         }},
        {.Id = "AboutItem", .Caption = "&About...",
         .Run = [](bool) {
             if (TAboutBox* about = About.Get())
                 about->exec();
         }},
    });
}

TAuxWindows AuxWindows()
{
    return {WinList.Get(), CharacterMap.Get(), Tips.Get(), About.Get()};
}

void ShowTipsAtStartUp(const QWidget* mainWindow)
{
    if (!ShowTips)
        return;
    TTipsForm* tips = Tips.Get();
    if (!tips)
        return;
    // The frame was only just shown: a maximised one gets its size from the
    // window manager later, so the tip is centred where the frame will be,
    // not where it is yet.
    QRect area = mainWindow->frameGeometry();
    if (mainWindow->isMaximized())
        if (const QScreen* screen = mainWindow->screen())
            area = screen->availableGeometry();
    // Puts the dialog's centre on the area's centre. For example, a 400x250 dialog on the area 0,0
    // 1920x1080 has centres (199,124) and (959,539), so it moves to (760,415).
    tips->move(area.center() - tips->rect().center());
    ShowTipsForm(tips);
    // Later showings centre on the frame as it is then.
    tips->setAttribute(Qt::WA_Moved, false);
}
