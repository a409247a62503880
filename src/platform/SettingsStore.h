#pragma once
// The settings store: stands for the system registry with three INI files,
// one per root, in one folder (the user's configuration folder by default,
// or the folder named by ORXP_REGISTRY). Integers and booleans are numbers,
// texts are texts, byte blocks are byte arrays; a value that does not convert
// to the kind being read counts as absent.

#include <memory>
#include <optional>
#include <QByteArray>
#include <QString>

class QSettings;
class QTemporaryFile;

enum class TRegistryRoot { LocalMachine, CurrentUser, ClassesRoot };

// The folder holding the three files, ending in "/".
QString RegistryFolder();

class TSettingsStore {
public:
    explicit TSettingsStore(TRegistryRoot root);
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    // Opens a key path ("SOFTWARE\Maker\Product"); false when the store
    // cannot be read, or (with canCreate) its folder cannot be made. A file
    // that exists but cannot be read without blocking (a pipe, a device) or
    // at all is left alone: the store then reads nothing, writes nothing,
    // and Problem() says why.
    bool OpenKey(const QString& keyPath, bool canCreate);
    QString Problem() const { return problem_; }

    bool ValueExists(const QString& name) const;
    std::optional<qint32> ReadInteger(const QString& name) const;
    std::optional<bool> ReadBool(const QString& name) const;
    std::optional<QString> ReadString(const QString& name) const;
    std::optional<QByteArray> ReadBinary(const QString& name) const;

    void WriteInteger(const QString& name, qint32 value);
    void WriteBool(const QString& name, bool value);
    void WriteString(const QString& name, const QString& value);
    void WriteBinary(const QString& name, const QByteArray& value);

    // Keys by their full path from the root ("PascalFile\Shell"), whatever
    // key is open. A key exists while it holds a value or a subkey (a key's
    // default value has the empty name). Deleting takes its values and
    // subkeys with it; the root itself is never deleted.
    bool KeyExists(const QString& keyPath);
    void DeleteKey(const QString& keyPath);

    // Writes the changes to disk; false (with *error, which gives the
    // system's reason) when they could not be written, the file on disk then
    // being as it was. Changes not flushed are flushed when the store goes.
    bool Flush(QString* error = nullptr);

    QString FileName() const;
    // "Cannot write the settings file <name>." and the system's reason, as
    // a trial write beside the file written (the file itself by default)
    // finds it.
    QString WriteError(const QString& written = QString()) const;

private:
    QString Path(const QString& name) const;
    // Makes the settings object over a private copy of the file once the
    // file proved readable.
    bool Attach();
    // True, with the copy's bytes, when the copy holds every value the
    // settings object holds.
    bool CopyHoldsEverything(QByteArray* bytes) const;
    TRegistryRoot root_;
    QString problem_;
    QString group_;
    bool changed_ = false;
    std::unique_ptr<QTemporaryFile> copy_;
    std::unique_ptr<QSettings> settings_;
};

// Reads a value with the reader of the default's kind, or gives the default
// when the value is absent or of another kind.
qint32 ReadValueOrDefault(const TSettingsStore& key, const QString& name, qint32 defaultValue);
bool ReadValueOrDefault(const TSettingsStore& key, const QString& name, bool defaultValue);
QString ReadValueOrDefault(const TSettingsStore& key, const QString& name, const QString& defaultValue);
