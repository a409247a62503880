#pragma once
// The open, save and folder dialogs of the program, as small objects with the
// properties the forms set (like the designed dialog components). Tests
// install a handler that answers them without showing a window.

#include <functional>
#include <QString>
#include <QStringList>

class QWidget;

enum class TDialogKind { Open, Save, Folder };

struct TDialogRequest {
    TDialogKind Kind = TDialogKind::Open;
    QString Title;
    QString Filter;       // "Caption|patterns|Caption|patterns", as designed
    QString DefaultExt;   // without dot
    QString FileName;     // initial name or folder
    bool MultiSelect = false;
    // Filled by the answer:
    QStringList Files;
};

class TFileDialog {
public:
    explicit TFileDialog(TDialogKind kind) { Request.Kind = kind; }
    TDialogRequest Request;

    // Shows the dialog; true when the user confirmed. The chosen names are
    // then in Files() (one for Save and Folder).
    bool Execute(QWidget* parent);

    QString FileName() const { return Request.FileName; }
    void SetFileName(const QString& name) { Request.FileName = name; }
    const QStringList& Files() const { return Request.Files; }
};

namespace CommonDialogs {
// While installed, the handler answers every dialog: it fills Files and
// returns whether the dialog was confirmed. Pass nullptr to remove it.
using THandler = std::function<bool(TDialogRequest&)>;
void SetHandler(THandler handler);

// "A|*.a;*.b|B|*.c" to Qt's "A (*.a *.b);;B (*.c)" (the captions already
// name their patterns, so only the patterns are appended when missing).
QString QtFilterOf(const QString& designedFilter);
} // namespace CommonDialogs
