/*
 * Binds the dialog's controls to settings rows by object name and copies values between the
 * settings record and those controls in both directions. The constructor walks the machine rows,
 * then the user rows, finds each named control below the dialog, and gives each numeric box bound
 * to an int field a getter for its stored value. Load and Store then visit each row's member
 * pointer, and the field's type picks how the control is written or read.
 */
#include "options/SettingControls.h"

#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "options/ColorBox.h"
#include "options/NumberBox.h"

namespace {

// The index a list or drop-down list shows: within its entries.
int EntryIndex(int index, int count) { return qBound(0, index, count - 1); }

// The field type picks the branch at compile time. bool and quint32 are integral too, so they are
// tested before the general integral case; otherwise a switch would be sent to a spin box.
template <typename TValue>
void Show(QWidget* control, const TValue& value)
{
    if constexpr (std::is_same_v<TValue, bool>) {
        qobject_cast<QCheckBox*>(control)->setChecked(value);
    } else if constexpr (std::is_same_v<TValue, quint32>) {
        qobject_cast<TColorBox*>(control)->SetColorNumber(value);
    } else if constexpr (std::is_integral_v<TValue>) {
        if (auto* box = qobject_cast<QSpinBox*>(control))
            box->setValue(value);
        else if (auto* list = qobject_cast<QListWidget*>(control))
            list->setCurrentRow(EntryIndex(value, list->count()));
        else if (auto* dropDown = qobject_cast<QComboBox*>(control))
            dropDown->setCurrentIndex(EntryIndex(value, dropDown->count()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value);
    } else {
        qobject_cast<QComboBox*>(control)->setCurrentText(value);
    }
}

// Mirrors Show, with the same branch order, and returns the value in the field's own type.
template <typename TValue>
TValue Shown(const QWidget* control)
{
    if constexpr (std::is_same_v<TValue, bool>) {
        return qobject_cast<const QCheckBox*>(control)->isChecked();
    } else if constexpr (std::is_same_v<TValue, quint32>) {
        return qobject_cast<const TColorBox*>(control)->ColorNumber();
    } else if constexpr (std::is_integral_v<TValue>) {
        if (auto* box = qobject_cast<const QSpinBox*>(control))
            return TValue(box->value());
        if (auto* list = qobject_cast<const QListWidget*>(control))
            return TValue(qMax(0, list->currentRow()));
        return TValue(qMax(0, qobject_cast<const QComboBox*>(control)->currentIndex()));
    } else if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    } else {
        return qobject_cast<const QComboBox*>(control)->currentText();
    }
}

} // namespace

TSettingControls::TSettingControls(const QWidget& dialog, TEnvironmentSettings& settings)
    : settings_(settings)
{
    for (const std::span<const TSettingRow> rows : {MachineSettingRows(), UserSettingRows()}) {
        for (const TSettingRow& row : rows) {
            if (!row.Control)
                continue;
            auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(row.Control));
            Q_ASSERT_X(control, "TSettingControls", row.Control);
            if (!control)
                continue;
            // Only the row's address is kept, so the row tables must outlive this object.
            bindings_.append({&row, control});
            // A numeric box may put the stored setting back in place of a
            // wrong number.
            if (auto* box = qobject_cast<TNumberBox*>(control))
                if (auto* field = std::get_if<int TEnvironmentSettings::*>(&row.Field))
                    box->Setting = [&settings, member = *field] { return settings.*member; };
        }
    }
}

void TSettingControls::Load() const
{
    for (const TBinding& binding : bindings_)
        std::visit([&](auto field) { Show(binding.Control, settings_.*field); }, binding.Row->Field);
}

void TSettingControls::Store() const
{
    for (const TBinding& binding : bindings_)
        std::visit([&](auto field) {
            auto& value = settings_.*field;
            value = Shown<std::remove_reference_t<decltype(value)>>(binding.Control);
        }, binding.Row->Field);
}
