#pragma once
// A numeric box of the options dialog: an edit with its up-down in one
// control. The edit part keeps the name of the designed edit box: the box's
// name with "UpDown" replaced by "Edit".

#include <functional>
#include <QSpinBox>

class TNumberBox : public QSpinBox {
    Q_OBJECT
public:
    // What replaces text that is no number within the range when the box
    // loses it: the last valid value, or the setting the box shows as it is
    // stored now.
    enum class TFixup { LastValue, Setting };

    TNumberBox(QWidget* parent, const char* name, int min, int max, TFixup fixup = TFixup::LastValue);

    // The stored setting the box shows; given by the box's binding.
    std::function<int()> Setting;

protected:
    void fixup(QString& input) const override;

private:
    TFixup fixup_;
};
