#include "tools/Associations.h"

#include "tools/AssociationTexts.h"
#include "tools/DesktopAssociation.h"
#include "tools/Extension.h"

TKindChoices RegisteredKinds(const QString& programPath)
{
    TKindChoices registered{};
    for (size_t k = 0; k < FileKinds.size(); ++k)
        registered[k] = TExtension::IsRegistered(QLatin1String(FileKinds[k].Extension), programPath);
    return registered;
}

namespace {

bool ApplyKind(const TAssocKind& kind, bool checked, const QString& programPath, TDesktopAssociation& desktop,
               QString* error)
{
    const QString extension = QLatin1String(kind.Extension);
    if (!checked) {
        // Only this program's association goes; another program's stays.
        if (!TExtension::IsRegistered(extension, programPath))
            return true;
        // The desktop's side first: when it fails, the store still says the
        // kind is ours, so the next try removes what is left.
        return desktop.Unregister(kind, error) && TExtension::Unregister(extension, programPath, error);
    }
    TExtension ext;
    ext.IconValue = programPath + QStringLiteral(",%1").arg(kind.IconIndex);
    ext.OpenParams = QString::fromLatin1(OpenParamsText);
    if (kind.ShellNew)
        ext.ShellNewCommand = programPath + QStringLiteral(" \"\"");
    // The desktop's side first: the store, which the dialog shows, says the
    // kind is ours only once the desktop opens it with this program. When
    // the store then fails, the desktop's side is undone as well.
    if (!desktop.Register(kind, error))
        return false;
    if (ext.Register(extension, QLatin1String(kind.Description), programPath, error))
        return true;
    desktop.UndoRegister();
    return false;
}

} // namespace

bool ApplyAssociations(const TKindChoices& checked, const QString& programPath, const TXdgFolders& folders,
                       QString* error)
{
    TDesktopAssociation desktop(folders, programPath);
    bool ok = true;
    for (size_t k = 0; k < FileKinds.size() && ok; ++k)
        ok = ApplyKind(FileKinds[k], checked[k], programPath, desktop, error);
    QString refreshError;
    if (!desktop.RefreshDatabases(&refreshError) && ok) {
        *error = refreshError;
        ok = false;
    }
    return ok;
}
