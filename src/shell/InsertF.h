#pragma once
// The character map: codes 32 to 255 in a grid, shown in the DOS or the
// Windows code page; the chosen code's Windows-1252 character goes into the
// active editor window at the caret.

#include <QWidget>

#include "shell/CharacterCodes.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTableWidget;
class IWorkbench;

class TCharacterMapForm : public QWidget {
    Q_OBJECT
public:
    TCharacterMapForm(IWorkbench& workbench, QWidget* parent);

    QTableWidget* CharacterGrid = nullptr;
    QRadioButton* OemButton = nullptr;   // "&OEM (DOS)"
    QRadioButton* AnsiButton = nullptr;  // "&ANSI (WIN)"
    QPushButton* InsertButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The code of the selected cell.
    int SelectedCode() const;
    void SelectCode(int code);
    void SetDisplay(TCharDisplay display);
    TCharDisplay Display() const { return display_; }
    // Inserts the selected code's character into the active editor window.
    void InsertButtonClick();

signals:
    // The map was closed, in whatever way.
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CharacterGridSelectCell();
    IWorkbench& workbench_;
    TCharDisplay display_ = TCharDisplay::Ansi;
};
