#pragma once
// The desktop's side of a file association, after the XDG conventions: our
// desktop entry in the user's applications folder lists the MIME types it
// opens, our MIME package defines the types shared-mime-info lacks, and
// mimeapps.list names our entry as the default for each associated type.
// Only the user's own folders are touched, and only what is ours is removed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TAssocKind;

struct TXdgFolders {
    QString DataHome;    // XDG_DATA_HOME, else ~/.local/share
    QString ConfigHome;  // XDG_CONFIG_HOME, else ~/.config
    static TXdgFolders FromEnvironment();
    QString ApplicationsFolder() const;
    QString DesktopEntryPath() const;
    QString MimeFolder() const;
    QString MimePackagePath() const;
    QString MimeAppsPath() const;
};

// The program path as the first word of an Exec line: bare when it can be,
// else quoted, with the characters that quoting and the entry's string
// escaping reserve escaped.
QString DesktopExecProgram(const QString& programPath);

// The text of our desktop entry for these MIME types.
QByteArray DesktopEntryText(const QString& programPath, const QStringList& mimeTypes);

// Our MIME package defining these kinds' own types; empty when none needs one.
QByteArray MimePackageText(const QStringList& ownTypes);

// An installation's entry in the desktop's application menu (orxide.desktop):
// the program with its icon, offered for the kinds' text types.
QByteArray MenuEntryText(const QString& programPath);
QStringList MenuEntryTypes();
// The types of every kind that shared-mime-info lacks: what an installation's
// MIME package defines.
QStringList OwnMimeTypes();

class TDesktopAssociation {
public:
    TDesktopAssociation(const TXdgFolders& folders, const QString& programPath);

    // Makes the desktop open the kind's files with the program. False, with
    // *error for the user, when a file could not be written; the files are
    // then as they were before.
    bool Register(const TAssocKind& kind, QString* error);
    // Puts back the files the last successful Register changed, when what
    // had to follow it failed.
    void UndoRegister();
    // Takes our part of the kind's association away.
    bool Unregister(const TAssocKind& kind, QString* error);
    // The MIME types our desktop entry carries now.
    QStringList AssociatedTypes() const;

    // Runs update-mime-database and update-desktop-database on the user's
    // folders when they are installed; false, with *error, when one fails.
    bool RefreshDatabases(QString* error);

private:
    // A file's bytes, or its absence, to put back.
    struct TFileState {
        QString Path;
        bool Existed = false;
        bool Known = false; // read, or known to be absent
        QByteArray Bytes;
        static TFileState Of(const QString& path);
        void Restore() const;
    };

    bool WriteDesktopEntry(const QStringList& types, QString* error);
    bool WriteMimePackage(const QStringList& types, QString* error);
    bool EditMimeApps(const TAssocKind& kind, bool add, QString* error);
    TXdgFolders folders_;
    QString program_;
    bool mimeChanged_ = false;
    bool entriesChanged_ = false;
    QList<TFileState> beforeRegister_;
};
