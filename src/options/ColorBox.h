#pragma once
// A drop-down colour box that shows colour names: the sixteen standard
// colours and the system colours the settings use, each with a swatch. A
// colour that is none of them shows as "Custom".

#include <QComboBox>

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr);
    // A 0x00BBGGRR number, or 0x80000000 plus a system colour index.
    quint32 ColorNumber() const;
    void SetColorNumber(quint32 number);

signals:
    // The user picked a colour.
    void ColorPicked(quint32 number);

private:
    void AddColor(const QString& name, quint32 number);
};
