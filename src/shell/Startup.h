#pragma once
// The start-up sequence: which windows exist, in which order they are made,
// when the settings are read, and which files are opened first.

#include <QStringList>

class TFrameForm;

struct TStartupOptions {
    QStringList Files;         // the command line's file names, in order
    bool ShowLoadingBox = true; // false with --no-splash-screen
};

// Splits the program's arguments (without the program name) into our
// switches and the file names.
TStartupOptions ParseCommandLine(const QStringList& arguments);

// Runs the start-up up to the message loop and returns the frame. A
// QApplication must exist.
TFrameForm* StartUp(const TStartupOptions& options);

// The whole program: start-up, message loop, exit code.
int RunIde(int argc, char** argv);
