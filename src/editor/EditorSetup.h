#pragma once
// How every editor control receives the environment settings: ChangeSyntax
// gives it the colours and font styles, ApplyOptions everything else. The
// editor window calls both, in this order, when it is made; the options
// dialog calls them for every open window on OK.

#include <QFont>
#include <QString>

class TDCMemo;

void ChangeSyntax(TDCMemo& editor);
// Tab stops that are not strictly increasing are reset to 9 and 17 in the
// settings first.
void ApplyOptions(TDCMemo& editor);

// The editor font: the face and size asked for; with mono-sized fonts, a
// face that is not fixed-pitch gives way to the system's fixed-pitch face.
QFont EditorFont(const QString& name, int size, bool monoOnly);
