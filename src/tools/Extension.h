#pragma once
// One file extension's association in the classes store (the registry's
// HKEY_CLASSES_ROOT): the extension key names a file type key, whose Open
// command starts this program. Made for one operation and dropped after it.

#include <QString>

// ".pas" for "pas", "PAS" or ".PAS".
QString ExtensionKey(const QString& extension);

class TExtension {
public:
    QString IconValue;        // empty: no icon key
    QString TypeName;         // empty: the description without blanks
    QString OpenParams;       // after the program path in the Open command
    QString ShellNewCommand;  // empty: no "ShellNew" key

    // Writes the extension key, the type key with its description, icon and
    // Open command "programPath OpenParams". Other values stay. False, with
    // *error for the user, when the store cannot be written.
    bool Register(const QString& extension, const QString& description, const QString& programPath,
                  QString* error);

    // True when the extension's type has an Open command that starts with
    // programPath, compared without regard to letter case.
    static bool IsRegistered(const QString& extension, const QString& programPath);

    // Removes the type key and the extension key when the association is
    // this program's; otherwise nothing. False, with *error, when the store
    // cannot be written.
    static bool Unregister(const QString& extension, const QString& programPath, QString* error);
};
