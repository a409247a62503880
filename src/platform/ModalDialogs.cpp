/*
 * Execute passes the dialog to an installed answerer and returns its result; without one, the
 * dialog runs modally through exec.
 */
#include "platform/ModalDialogs.h"

#include <QDialog>

namespace ModalDialogs {
namespace {

TAnswerer& Answerer()
{
    static TAnswerer answerer;
    return answerer;
}

} // namespace

void SetAnswerer(TAnswerer answerer) { Answerer() = std::move(answerer); }

int Execute(QDialog* dialog)
{
    if (Answerer())
        return Answerer()(dialog);
    return dialog->exec();
}

} // namespace ModalDialogs
