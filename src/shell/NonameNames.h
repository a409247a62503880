#pragma once
// Names of untitled windows: noname00.pas to noname99.pas.

#include <QString>
#include <QStringList>

constexpr int NonameCount = 100;

// "noname" + two digits + ".pas".
QString NonameCandidate(int n);

// The first candidate not among the captions (compared without regard to
// letter case); noname99.pas when all are taken.
QString ChooseNonameName(const QStringList& openCaptions);
