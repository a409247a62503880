/*
 * Shows every message through Show. While a test answerer is installed it gets the request and no
 * window appears. Otherwise a QMessageBox is built from the request's kind, title and button bits,
 * run modally, and its Qt answer is mapped back. The helpers below only fill in a request.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace MessageBoxes {
namespace {

TAnswerer& Answerer()
{
    // Empty until SetAnswerer installs one; an empty function means real boxes are shown.
    static TAnswerer answerer;
    return answerer;
}

QMessageBox::Icon IconOf(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Warning: return QMessageBox::Warning;
    case TMsgKind::Confirmation: return QMessageBox::Question;
    case TMsgKind::Information: return QMessageBox::Information;
    case TMsgKind::Error: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum's four kinds.
    return QMessageBox::NoIcon;
}

QString DefaultTitle(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Warning: return QStringLiteral("Warning");
    case TMsgKind::Confirmation: return QStringLiteral("Confirm");
    case TMsgKind::Information: return QStringLiteral("Information");
    case TMsgKind::Error: return QStringLiteral("Error");
    }
    return {};
}

} // namespace

void SetAnswerer(TAnswerer answerer) { Answerer() = std::move(answerer); }

TMsgButton Show(QWidget* parent, const TMessageRequest& request)
{
    if (Answerer())
        return Answerer()(request);

    // With no parent given, the application's active window becomes the parent.
    QMessageBox box(IconOf(request.Kind),
                    request.Title.isEmpty() ? DefaultTitle(request.Kind) : request.Title,
                    request.Text, QMessageBox::NoButton, parent ? parent : QApplication::activeWindow());
    // Each offered bit maps to one standard button; mbAll becomes Yes to All.
    struct Pair { TMsgButton Ours; QMessageBox::StandardButton Qt; };
    static const Pair pairs[] = {{mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No},
                                 {mbAll, QMessageBox::YesToAll}, {mbOK, QMessageBox::Ok},
                                 {mbCancel, QMessageBox::Cancel}};
    for (const Pair& p : pairs)
        if (request.Buttons & p.Ours)
            box.addButton(p.Qt);
    // Escape answers the most cautious button offered.
    for (TMsgButton b : {mbCancel, mbNo, mbOK})
        if (request.Buttons & b) {
            // With mbYes | mbNo | mbCancel the escape button is Cancel; with mbYes | mbNo it is
            // No.
            for (const Pair& p : pairs)
                if (p.Ours == b)
                    box.setEscapeButton(p.Qt);
            break;
        }
    box.setWindowModality(Qt::ApplicationModal);
    const int answer = box.exec();
    for (const Pair& p : pairs)
        if (answer == p.Qt)
            return p.Ours;
    // An answer that matches none of the pairs falls back in the same cautious order as Escape.
    if (request.Buttons & mbCancel) return mbCancel;
    if (request.Buttons & mbNo) return mbNo;
    return mbOK;
}

TMsgButton AskYesNo(QWidget* parent, const QString& text)
{
    return Show(parent, {TMsgKind::Warning, QString(), text, mbYes | mbNo});
}

TMsgButton AskYesNoCancel(QWidget* parent, const QString& text)
{
    return Show(parent, {TMsgKind::Confirmation, QString(), text, mbYes | mbNo | mbCancel});
}

void Warn(QWidget* parent, const QString& title, const QString& text)
{
    Show(parent, {TMsgKind::Warning, title, text, mbOK});
}

void ShowError(QWidget* parent, const QString& text)
{
    Show(parent, {TMsgKind::Error, QString(), text, mbOK});
}

} // namespace MessageBoxes
