/*
 * Associates a file extension in the classes root of the settings store. The extension key's
 * default value names a type key, and the type key holds the description, an optional icon and a
 * Shell\Open\command whose default value starts the program. IsRegistered follows that chain and
 * compares the command's start with the program path. Unregister checks it first and deletes only
 * the keys Register writes. Each write opens its own TSettingsStore and flushes it before the
 * next.
 */
#include "tools/Extension.h"

#include "platform/SettingsStore.h"
#include "tools/AssociationTexts.h"

namespace {

// A key's default value is stored under the empty name.
const QString DefaultValue;

// Empty when the extension key is missing or has no default value.
QString TypeOf(const QString& extensionKey)
{
    TSettingsStore store(TRegistryRoot::ClassesRoot);
    if (!store.OpenKey(extensionKey, false))
        return {};
    return store.ReadString(DefaultValue).value_or(QString());
}

bool WriteDefault(const QString& key, const QString& value, QString* error)
{
    // The key is opened with create set, so missing keys are made; success is judged by Flush.
    TSettingsStore store(TRegistryRoot::ClassesRoot);
    if (!store.OpenKey(key, true)) {
        *error = QString::fromLatin1(FailedToSetData).arg(key);
        return false;
    }
    store.WriteString(DefaultValue, value);
    if (!store.Flush()) {
        *error = QString::fromLatin1(FailedToSetData).arg(key);
        return false;
    }
    return true;
}

} // namespace

QString ExtensionKey(const QString& extension)
{
    const QString lower = extension.toLower();
    // An empty extension gives ".".
    return lower.startsWith(u'.') ? lower : u'.' + lower;
}

bool TExtension::Register(const QString& extension, const QString& description, const QString& programPath,
                          QString* error)
{
    // Filled only when empty and kept in the object: "Pascal Source File" gives
    // "PascalSourceFile", and a later Register with the same object reuses it.
    if (TypeName.isEmpty())
        TypeName = QString(description).remove(u' ');
    const QString key = ExtensionKey(extension);
    if (!WriteDefault(key, TypeName, error))
        return false;
    // ShellNew lives under the extension key, not the type key, with its value named Command.
    if (!ShellNewCommand.isEmpty()) {
        TSettingsStore shellNew(TRegistryRoot::ClassesRoot);
        const QString shellNewKey = key + QStringLiteral("\\ShellNew");
        if (!shellNew.OpenKey(shellNewKey, true)) {
            *error = QString::fromLatin1(FailedToSetData).arg(QStringLiteral("Command"));
            return false;
        }
        shellNew.WriteString(QStringLiteral("Command"), ShellNewCommand);
        if (!shellNew.Flush()) {
            *error = QString::fromLatin1(FailedToSetData).arg(QStringLiteral("Command"));
            return false;
        }
    }
    if (!WriteDefault(TypeName, description, error))
        return false;
    if (!IconValue.isEmpty() && !WriteDefault(TypeName + QStringLiteral("\\DefaultIcon"), IconValue, error))
        return false;
    if (!WriteDefault(TypeName + QStringLiteral("\\Shell\\Open"), QStringLiteral("&Open"), error))
        return false;
    // The command is the path, a space and OpenParams; with empty OpenParams it still ends in a
    // space.
    return WriteDefault(TypeName + QStringLiteral("\\Shell\\Open\\command"),
                        programPath + u' ' + OpenParams, error);
}

bool TExtension::IsRegistered(const QString& extension, const QString& programPath)
{
    const QString type = TypeOf(ExtensionKey(extension));
    if (type.isEmpty())
        return false;
    TSettingsStore command(TRegistryRoot::ClassesRoot);
    if (!command.OpenKey(type + QStringLiteral("\\Shell\\Open\\command"), false))
        return false;
    const std::optional<QString> value = command.ReadString(DefaultValue);
    // Prefix only: a command starting "C:\P\app.exe" matches programPath "c:\p\app.exe", whatever
    // follows.
    return value && value->left(programPath.size()).compare(programPath, Qt::CaseInsensitive) == 0;
}

bool TExtension::Unregister(const QString& extension, const QString& programPath, QString* error)
{
    // A type held by another program is left alone, and that counts as success.
    if (!IsRegistered(extension, programPath))
        return true;
    const QString key = ExtensionKey(extension);
    const QString type = TypeOf(key);
    TSettingsStore store(TRegistryRoot::ClassesRoot);
    // The root itself is opened, so DeleteKey takes full paths.
    if (!store.OpenKey(QString(), false)) {
        *error = QString::fromLatin1(FailedToDeleteKey).arg(key);
        return false;
    }
    // Deepest keys first, then the type key itself through the empty suffix.
    for (const QString& sub : {QStringLiteral("\\Shell\\Open\\command"), QStringLiteral("\\Shell\\Open"),
                               QStringLiteral("\\Shell"), QStringLiteral("\\DefaultIcon"), QString()})
        store.DeleteKey(type + sub);
    store.DeleteKey(key);
    // Single deletions are not checked; Flush alone decides the result.
    if (!store.Flush()) {
        *error = QString::fromLatin1(FailedToDeleteKey).arg(key);
        return false;
    }
    return true;
}
