#include "shell/AuxWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include "shell/About.h"
#include "shell/InsertF.h"
#include "shell/MDIFrame.h"
#include "shell/ShellTexts.h"
#include "shell/Tips.h"
#include "shell/WList.h"

namespace {

// The tips dialog's check box is the frame's "Show tips at startup" setting,
// which the settings store keeps as its negation, Disable Tips.
void ShowTips(TFrameForm* frame, TTipsForm* tips)
{
    tips->ShowTipsCheckBox->setChecked(frame->ShowTipsAtStartup);
    tips->ShowModal();
    frame->ShowTipsAtStartup = tips->ShowTipsCheckBox->isChecked();
}

} // namespace

void MakeAuxWindows(TFrameForm* frame)
{
    auto* winList = new TWinList(frame);
    auto* characterMap = new TCharacterMapForm(frame);
    auto* tips = new TTipsForm(frame);
    auto* about = new TAboutBox(frame);
    about->EditionLabel->setText(QString::fromLatin1(EditionLabelText));

    QObject::connect(frame->WindowListiItem, &QAction::triggered, winList, [winList] { winList->exec(); });
    QObject::connect(frame->CharacterMapItem, &QAction::triggered, characterMap, [characterMap](bool checked) {
        if (checked) {
            characterMap->show();
            characterMap->raise();
        } else {
            characterMap->hide();
        }
    });
    QObject::connect(characterMap, &TCharacterMapForm::Closed, frame,
                     [frame] { frame->CharacterMapItem->setChecked(false); });
    QObject::connect(frame->TipOfTheDayItem, &QAction::triggered, tips, [frame, tips] { ShowTips(frame, tips); });
    QObject::connect(frame->AboutItem, &QAction::triggered, about, [about] { about->exec(); });
}

TAuxWindows AuxWindowsOf(const TFrameForm* frame)
{
    return {frame->findChild<TWinList*>(), frame->findChild<TCharacterMapForm*>(),
            frame->findChild<TTipsForm*>(), frame->findChild<TAboutBox*>()};
}

void ShowTipsAtStartUp(TFrameForm* frame)
{
    if (!frame->ShowTipsAtStartup)
        return;
    if (TTipsForm* tips = AuxWindowsOf(frame).TipsForm)
        ShowTips(frame, tips);
}
