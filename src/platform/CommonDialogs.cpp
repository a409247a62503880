/*
 * Answers a TFileDialog either through a handler installed by SetHandler or by showing Qt's file
 * dialog, set up from the request. The handler lives in a function-local static that is created on
 * first use. Execute clears the previous answer, lets one of the two fill Files, and on success
 * copies the first name into FileName. The designed filter is turned into Qt's form on the way.
 */
#include "platform/CommonDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace CommonDialogs {
THandler& Handler()
{
    static THandler handler;
    return handler;
}

void SetHandler(THandler handler) { Handler() = std::move(handler); }

// Parts are read in pairs, caption then patterns, and a last odd part is ignored. A trailing
// parenthesised list in the caption is replaced by the patterns, so "Text
// (*.txt)|*.txt;*.log|All|*" gives "Text (*.txt *.log);;All (*)".
QString QtFilterOf(const QString& designedFilter)
{
    const QStringList parts = designedFilter.split(QLatin1Char('|'));
    QStringList filters;
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts.at(i);
        caption.remove(trailingPatterns);
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters << caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace CommonDialogs

namespace {

// Room for the name, size, type and date columns of the file list.
constexpr QSize FileDialogSize(800, 500);

bool ShowQtDialog(QWidget* parent, TDialogRequest& Request)
{
    QFileDialog dialog(parent, Request.Title);
    // False here leaves the platform's own dialog allowed.
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(dialog.sizeHint().expandedTo(FileDialogSize));
    switch (Request.Kind) {
    case TDialogKind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(Request.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        break;
    case TDialogKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is the program's own.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        break;
    case TDialogKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!Request.Filter.isEmpty())
        dialog.setNameFilters(CommonDialogs::QtFilterOf(Request.Filter).split(QStringLiteral(";;")));
    if (!Request.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(Request.DefaultExt);
    if (!Request.FileName.isEmpty()) {
        const QFileInfo info(Request.FileName);
        // A folder request, or a name that is a folder, opens the dialog there. A file name is
        // preselected, and only an absolute one also moves the dialog to its folder.
        if (Request.Kind == TDialogKind::Folder || info.isDir()) {
            dialog.setDirectory(Request.FileName);
        } else {
            if (info.isAbsolute())
                dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Request.Files = dialog.selectedFiles();
    // A save dialog names one file, but Qt's own dialog reads double quotes
    // in the typed name as marks around several names and drops them
    // ("q".htm would become q.htm): the name is taken as typed instead.
    if (Request.Kind == TDialogKind::Save)
        if (const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit && edit->text().contains(u'"')) {
            QString name = edit->text();
            // The typed name bypasses the dialog, so the default extension has to be added here,
            // as the dialog does for other names.
            if (QFileInfo(name).suffix().isEmpty() && !Request.DefaultExt.isEmpty())
                name += u'.' + Request.DefaultExt;
            Request.Files = QStringList{dialog.directory().absoluteFilePath(name)};
        }
    return true;
}
} // namespace

bool TFileDialog::Execute(QWidget* parent)
{
    // Cleared first, so an answer that fills nothing counts as not confirmed.
    Request.Files.clear();
    const bool confirmed = CommonDialogs::Handler() ? CommonDialogs::Handler()(Request)
                                                    : ShowQtDialog(parent, Request);
    if (!confirmed || Request.Files.isEmpty())
        return false;
    Request.FileName = Request.Files.first();
    return true;
}
