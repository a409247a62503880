#pragma once
// The clipboard history: the view on the output pane's "Clipboard History"
// page, and the source that follows the system clipboard and appends every
// text that reaches it to that view.

#include <QObject>
#include <QStringList>

#include "editor/DCMemo.h"

class QMimeData;

// The history's view: read-only to the user, a small gutter, and the
// selection shown only while it has the focus. Text copied out of it is
// marked as the history's own, so the history does not record it again.
class THistoryMemo : public TDCMemo {
    Q_OBJECT
public:
    explicit THistoryMemo(QWidget* parent = nullptr);

protected:
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// Puts each text at the end of the history's view, on a line of its own.
void AppendHistoryText(TDCMemo* memo, const QStringList& texts);

// Follows the system clipboard for as long as it exists. Each text that
// arrives, except the history's own, goes to the report service for the
// history's view (at its end, on a line of its own), unless the source is
// read-only.
class TClipboardHistorySource : public QObject {
    Q_OBJECT
public:
    explicit TClipboardHistorySource(QObject* parent = nullptr);

    // Read-only while the user has the editors keep their clipboard to
    // themselves; their own cuts and copies lift it while they run.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool ReadOnly() const { return readOnly_; }

private:
    void ClipboardChanged();
    bool readOnly_ = false;
};
