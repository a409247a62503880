#pragma once
// The templates file: the code templates as a binary object stream, the
// form the original platform uses for its form resources. One holder object
// of class "TPersHolder" with one collection property "P"; each item may
// carry "Name", "Description" (string values) and "Code.Strings" (a list of
// string values, one per line).

#include <QByteArray>
#include <QList>
#include <QString>

#include "settings/BuiltinTemplates.h"

inline constexpr const char* TemplatesFileName = "orxpl.tci";
// Far beyond any real templates file (a few kilobytes; thousands of
// templates still fit); a larger file is refused rather than read.
inline constexpr qint64 TemplatesFileSizeLimit = 16 * 1024 * 1024;

// The stream's bytes for the templates. A text Windows-1252 can hold is
// written in that code page (a short string up to 255 bytes, a long string
// beyond); any other text as a UTF-8 string value, so nothing is lost.
QByteArray WriteTemplatesStream(const QList<TCodeTemplate>& templates);

// Reads a stream: true with the templates of its collection (none for an
// empty collection); false with the reason in *error when the bytes are no
// valid stream, and in *intact (when given) the templates read whole before
// the damage. Every length is checked against the bytes that are left.
bool ReadTemplatesStream(const QByteArray& bytes, QList<TCodeTemplate>* templates, QString* error,
                         QList<TCodeTemplate>* intact = nullptr);

enum class TTemplatesLoad {
    Missing, // no such file: nothing loaded
    Loaded,  // the list now holds the file's templates
    Kept,    // the file holds an empty collection: the list keeps its own
    Failed,  // the file cannot be read or is no valid stream; *error says
             // which file and why, and the list is as it was
};

// Loads the file into *list under the rules above. On Failed, *intact (when
// given) receives the templates of a damaged file that were read whole.
TTemplatesLoad LoadTemplatesFile(const QString& path, QList<TCodeTemplate>* list, QString* error,
                                 QList<TCodeTemplate>* intact = nullptr);

// Copies a templates file that failed to load to a name beside it that is
// not taken yet ("orxpl.tci.damaged", then "orxpl.tci.damaged.2", ...), so
// that replacing it loses nothing; returns that name, or an empty string
// with the reason in *error.
QString KeepDamagedTemplatesFile(const QString& path, QString* error);

// Writes the file atomically: the old file stays whole if writing fails.
bool SaveTemplatesFile(const QString& path, const QList<TCodeTemplate>& list, QString* error);

// The templates file of the installation: BIN folder + "orxpl.tci".
QString TemplatesFilePath();
