#pragma once
// Free Pascal's run-time errors by number, and the signals that end a
// program with one.

#include <QString>

// "Range check error" for 201; a general text for numbers not listed.
QString RunErrorText(int number);

// The run-time error the library reports for a fatal signal (SIGFPE 200,
// SIGSEGV 216, ...); 0 for a signal that is not fatal to a program.
int RunErrorOfSignal(const QString& signalName);
