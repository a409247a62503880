#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/SourceText.h"

namespace {

QString FileNameOf(TRegistryRoot root)
{
    switch (root) {
    case TRegistryRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE.ini");
    case TRegistryRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER.ini");
    case TRegistryRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT.ini");
    }
    return {};
}

} // namespace

QString RegistryFolder()
{
    QString folder = qEnvironmentVariable("ORXP_REGISTRY");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/ORX Development");
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

TSettingsStore::TSettingsStore(TRegistryRoot root) : root_(root) {}

TSettingsStore::~TSettingsStore()
{
    if (changed_)
        Flush();
}

QString TSettingsStore::FileName() const { return RegistryFolder() + FileNameOf(root_); }

bool TSettingsStore::OpenKey(const QString& keyPath, bool canCreate)
{
    const QString folder = RegistryFolder();
    if (canCreate && !QDir().mkpath(folder))
        return false;
    if (changed_)
        Flush();
    settings_.reset();
    copy_.reset();
    group_ = QString(keyPath).replace(u'\\', u'/');
    // A file that is not INI text (random bytes, UTF-16) reads as far as it
    // can and is rewritten whole at the next flush: only a file that cannot
    // be opened counts as a failure.
    return Attach() && settings_->status() != QSettings::AccessError;
}

bool TSettingsStore::Attach()
{
    if (settings_)
        return true;
    if (!problem_.isEmpty())
        return false;
    // The file is read by the program's own rules (the settings object
    // would wait for ever on a pipe without a writer). The settings object
    // works on a private copy: writing the file itself, it replaces it with
    // a file cut short on a full disk and reports success, so the store
    // writes the file.
    const QString file = FileName();
    QByteArray bytes;
    if (QFileInfo::exists(file) && !ReadWholeFile(file, &bytes, &problem_))
        return false;
    copy_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/orx-settings-XXXXXX.ini"));
    if (!copy_->open() || copy_->write(bytes) != bytes.size() || !copy_->flush()) {
        problem_ = QStringLiteral("Cannot read the settings file %1: no room for a working copy in %2. %3")
                       .arg(file, QDir::tempPath(), copy_->errorString());
        copy_.reset();
        return false;
    }
    copy_->close();
    settings_ = std::make_unique<QSettings>(copy_->fileName(), QSettings::IniFormat);
    return true;
}

QString TSettingsStore::Path(const QString& name) const { return group_ + u'/' + name; }

bool TSettingsStore::ValueExists(const QString& name) const
{
    return settings_ && settings_->contains(Path(name));
}

std::optional<qint32> TSettingsStore::ReadInteger(const QString& name) const
{
    if (!ValueExists(name))
        return std::nullopt;
    // An INI file keeps text: an integer is a text that reads as a number.
    const QVariant value = settings_->value(Path(name));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    // Written signed; the unsigned form of a 32-bit pattern reads too.
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    if (!ok || number < -2147483648LL || number > 4294967295LL)
        return std::nullopt;
    return static_cast<qint32>(static_cast<quint32>(number));
}

std::optional<bool> TSettingsStore::ReadBool(const QString& name) const
{
    const std::optional<qint32> number = ReadInteger(name);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<QString> TSettingsStore::ReadString(const QString& name) const
{
    if (!ValueExists(name))
        return std::nullopt;
    const QVariant value = settings_->value(Path(name));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QByteArray> TSettingsStore::ReadBinary(const QString& name) const
{
    if (!ValueExists(name))
        return std::nullopt;
    const QVariant value = settings_->value(Path(name));
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void TSettingsStore::WriteInteger(const QString& name, qint32 value)
{
    changed_ = changed_ || settings_;
    if (settings_)
        settings_->setValue(Path(name), QString::number(value));
}

void TSettingsStore::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TSettingsStore::WriteString(const QString& name, const QString& value)
{
    changed_ = changed_ || settings_;
    if (settings_)
        settings_->setValue(Path(name), value);
}

void TSettingsStore::WriteBinary(const QString& name, const QByteArray& value)
{
    changed_ = changed_ || settings_;
    if (settings_)
        settings_->setValue(Path(name), value);
}

namespace {

QString NormalKeyPath(const QString& keyPath)
{
    QString path = QString(keyPath).replace(u'\\', u'/');
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

bool TSettingsStore::KeyExists(const QString& keyPath)
{
    const QString path = NormalKeyPath(keyPath);
    if (path.isEmpty())
        return true;
    if (!Attach())
        return false;
    QSettings& settings = *settings_;
    if (settings.contains(path))
        return true;
    settings.beginGroup(path);
    const bool hasValues = !settings.allKeys().isEmpty();
    settings.endGroup();
    return hasValues;
}

void TSettingsStore::DeleteKey(const QString& keyPath)
{
    const QString path = NormalKeyPath(keyPath);
    if (!path.isEmpty() && Attach()) {
        settings_->remove(path);
        changed_ = true;
    }
}

bool TSettingsStore::Flush(QString* error)
{
    if (!settings_) {
        if (error)
            *error = WriteError();
        return false;
    }
    if (!changed_)
        return true;
    changed_ = false;
    settings_->sync();
    // A format error is the old file's, which the sync has just replaced;
    // a copy cut short (a full temporary folder) is caught by reading it
    // back.
    QByteArray bytes;
    if (settings_->status() == QSettings::AccessError || !CopyHoldsEverything(&bytes)) {
        if (error)
            *error = WriteError(copy_->fileName());
        return false;
    }
    QString reason;
    if (WriteFileAtomically(FileName(), bytes, &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

bool TSettingsStore::CopyHoldsEverything(QByteArray* bytes) const
{
    // Read back under a name of its own: a settings object over the copy's
    // name would be given the values held in memory for that name.
    if (!ReadWholeFile(copy_->fileName(), bytes, nullptr))
        return false;
    QTemporaryFile check(QDir::tempPath() + QStringLiteral("/orx-settings-check-XXXXXX.ini"));
    if (!check.open() || check.write(*bytes) != bytes->size() || !check.flush())
        return false;
    check.close();
    const QSettings written(check.fileName(), QSettings::IniFormat);
    const QStringList keys = settings_->allKeys();
    if (written.status() != QSettings::NoError || written.allKeys().size() != keys.size())
        return false;
    for (const QString& key : keys)
        if (written.value(key) != settings_->value(key))
            return false;
    return true;
}

QString TSettingsStore::WriteError(const QString& written) const
{
    // The settings object keeps the system's reason to itself; a trial
    // write beside the file it wrote finds it again.
    if (!problem_.isEmpty())
        return problem_;
    // About the size the file would have had.
    qint64 size = 0;
    if (settings_)
        for (const QString& key : settings_->allKeys())
            size += key.size() + settings_->value(key).toString().toUtf8().size() + 4;
    const QString reason = WriteFailureReason(written.isEmpty() ? FileName() : written, size);
    QString text = QStringLiteral("Cannot write the settings file %1.").arg(FileName());
    if (!reason.isEmpty())
        text += u' ' + reason;
    return text;
}

qint32 ReadValueOrDefault(const TSettingsStore& key, const QString& name, qint32 defaultValue)
{
    return key.ReadInteger(name).value_or(defaultValue);
}

bool ReadValueOrDefault(const TSettingsStore& key, const QString& name, bool defaultValue)
{
    return key.ReadBool(name).value_or(defaultValue);
}

QString ReadValueOrDefault(const TSettingsStore& key, const QString& name, const QString& defaultValue)
{
    return key.ReadString(name).value_or(defaultValue);
}
