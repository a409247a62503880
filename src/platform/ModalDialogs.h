#pragma once
// Runs the program's own modal dialogs (search, replace, go to line, print).
// Tests install an answerer that fills in the real dialog's controls and
// returns its result, so that no event loop waits for a user.

#include <functional>

class QDialog;

namespace ModalDialogs {

// QDialog::exec, or the answerer's result while one is installed.
int Execute(QDialog* dialog);

using TAnswerer = std::function<int(QDialog*)>;
// Pass nullptr to remove it.
void SetAnswerer(TAnswerer answerer);

} // namespace ModalDialogs
