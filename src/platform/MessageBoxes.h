#pragma once
// Every question and warning of the program passes through here, so that the
// texts and buttons live in one place and tests can answer them.

#include <functional>
#include <QString>

class QWidget;

enum class TMsgKind { Warning, Confirmation, Information, Error };

enum TMsgButton { mbNone = 0, mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8, mbAll = 16 };
using TMsgButtons = int;

struct TMessageRequest {
    TMsgKind Kind = TMsgKind::Warning;
    QString Title;
    QString Text;
    TMsgButtons Buttons = mbOK;
};

namespace MessageBoxes {

// Shows a modal message box and returns the button chosen (Escape or the
// close box gives Cancel when offered, else No, else OK).
TMsgButton Show(QWidget* parent, const TMessageRequest& request);

// A warning with Yes and No.
TMsgButton AskYesNo(QWidget* parent, const QString& text);
// A confirmation with Yes, No and Cancel.
TMsgButton AskYesNoCancel(QWidget* parent, const QString& text);
// A warning with OK under a title.
void Warn(QWidget* parent, const QString& title, const QString& text);
// An error with OK (failures of the file layer).
void ShowError(QWidget* parent, const QString& text);

// Tests install an answerer; while one is installed no box is shown and the
// answerer's reply is returned. Pass nullptr to remove it.
using TAnswerer = std::function<TMsgButton(const TMessageRequest&)>;
void SetAnswerer(TAnswerer answerer);

} // namespace MessageBoxes
