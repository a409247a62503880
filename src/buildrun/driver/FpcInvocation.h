#pragma once
// The compiler driver's command line turned into Free Pascal's: the IDE's
// switch words ("-ide-", "-$mw+", "-c"), its options ("-STACK:131072",
// "-SRC:SRC:;SYS:..\UNITS", "-$R+", "-D:DEBUG", ...) and the primary file's
// name become fpc's arguments. Options with no Free Pascal meaning (the DOS
// extender's sizes and stub) are accepted and dropped; a switch fpc cannot
// be given and a define fpc would refuse become warnings; options the
// driver does not know are reported.

#include <QString>
#include <QStringList>

// Where the command line's folders are read from. Both end in "/".
struct TDriverPlaces {
    QString SysFolder;  // "SYS:": the folder holding the driver (ROOT/BIN/)
    QString WorkFolder; // the current directory, against which names are read
};

struct TFpcInvocation {
    QStringList Arguments;         // for fpc, the source file last
    QString SourceFile;            // its full path; empty when none was named
    QString OutputFolder;          // made before fpc runs; empty when none is set
    QString LinkFolder;            // where the program and its object files go, ending in "/"
    bool ExtendedWarnings = false; // notes and hints become warning lines
    // Warning lines to write before fpc runs: switches named on the command
    // line that fpc cannot be given, defines left out.
    QStringList Warnings;
    // Lines to write instead of running fpc ("invalid switch: -Z", ...).
    QStringList Problems;

    bool Ok() const { return Problems.isEmpty(); }
};

// True when the program's path (its folder and name) holds a character that
// Free Pascal's linker script cannot quote (";" or a double quote), so the
// link is bound to fail.
bool LinkerRefusesPath(const TFpcInvocation& invocation);

// fpc's invocation for the driver's arguments. "SRC:" in a path stands for
// the source file's folder and "SYS:" for places.SysFolder; "\" is read as
// "/"; relative paths are read against places.WorkFolder; a path that does
// not exist as written is looked up ignoring letter case and blanks.
TFpcInvocation FpcInvocation(const QStringList& driverArguments, const TDriverPlaces& places);
