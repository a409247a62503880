#pragma once
// Configuration files: one per primary file next to it, and the global one
// in the installation's BIN folder that seeds new configurations.
//
// A file is lines of a keyword and, for most keywords, a value ("STACK
// 131072", "SRCPATH SRC:;SYS:..\UNITS", "A+"). The writer ends every line with
// CR LF; the reader ends a line at CR LF, CR or LF and stops at a Ctrl+Z.
// Unknown keywords are skipped, so any other line is a comment.

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "settings/CompilerConfig.h"

inline constexpr const char* GlobalConfigName = "orxp.cfg";
// Far beyond any real configuration file (a few hundred bytes; long search
// paths still fit); a larger file is refused rather than read.
inline constexpr qint64 ConfigFileSizeLimit = 1024 * 1024;

struct TConfigLine {
    QString Keyword; // upper case (letters a to z)
    QString Value;   // letter case kept
    // The value with the blanks inside it kept, for the keywords whose
    // values are paths: folders and files may have blanks in their names.
    QString Text;
    bool operator==(const TConfigLine&) const = default;
};

// Blanks are the space character only. The keyword is the non-blank
// characters up to the first blank that follows one of them; the value is
// every non-blank character after that, and the text is what follows the
// keyword without the blanks at either end.
TConfigLine SplitConfigLine(QStringView line);

// A whole number as configuration files and the size boxes take it: an
// optional sign, then decimal digits, or hexadecimal digits after "$", "X" or
// "0X" (either letter case). Only a value that converts whole and fits a
// signed 32-bit field counts.
std::optional<qint32> ParseConfigNumber(QStringView text);

// The record held by a configuration file's bytes: the defaults, then every
// line applied in turn. A file without lines leaves the stub empty. Both
// lists end in sorted mode.
void ReadConfigBytes(const QByteArray& bytes, TCFGInfo& config);

// Applies the defaults, then reads the file into the record. False, with the
// defaults in place, when the name is empty or the file cannot be read;
// *error then says why when the file exists (a missing file is normal).
bool ReadConfigFile(const QString& path, TCFGInfo& config, QString* error = nullptr);

// The file's bytes for a record, whatever its SaveCfg.
QByteArray ConfigFileBytes(const TCFGInfo& config);

// Writes the record when its SaveCfg is on and the name is not empty. The
// file is replaced only by a complete new one; false when nothing was written.
// A write that was tried and failed leaves the file's name and the system's
// reason in *error (empty when nothing was to be written).
bool WriteConfigFile(const QString& path, const TCFGInfo& config, QString* error = nullptr);

// RootDir + "/BIN/orxp.cfg": the global file stays with the installation even
// when the compiler's folder setting points elsewhere.
QString GlobalConfigFileName();

// The defaults, then the global file when there is one. SaveCfg ends off.
void LoadGlobalConfig(TCFGInfo& config, QString* error = nullptr);
