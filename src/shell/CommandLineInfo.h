#pragma once
// What the program says about itself on the command line: --help and
// --version, answered before any window exists, so they work without a
// display; and the manual page, made from the same descriptions.

#include <optional>
#include <QString>
#include <QStringList>

inline constexpr const char* HelpSwitch = "--help";
inline constexpr const char* VersionSwitch = "--version";
inline constexpr const char* ProductVersion = "3.90";

// The switches and file names the program takes.
QString HelpText(const QString& programName);

// "orxide 3.90 (commit abc1234)"; without a known commit, no brackets.
QString VersionText(const QString& programName, const QString& commit);

// The text to print for these arguments (program name first) when one of
// them asks for help or the version; nothing when the IDE should start.
std::optional<QString> CommandLineAnswer(const QStringList& arguments, const QString& commit);

// The manual page orxide(1) in roff, for an installation whose root (the
// folder holding BIN, HELP, SAMPLES and UNITS) is installationRoot.
QByteArray ManPageText(const QString& installationRoot);
