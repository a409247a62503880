/*
 * Builds the machine-wide and per-user tables of ordinary settings from the row lists. Each row
 * pairs a member pointer into TEnvironmentSettings with its stored name and dialog control.
 * ReadSetting and WriteSetting handle one row by visiting the member pointer's type. Integer
 * fields of any width pass through the store as signed 32-bit values, bools as bools, and other
 * fields through the store's string calls.
 */
#include "settings/SettingRows.h"

#include <type_traits>

#include "platform/SettingsStore.h"

namespace {

#define ORX_SETTING_ROW(type, field, key, defaultValue, control) {&TEnvironmentSettings::field, key, control},

const TSettingRow MachineRows[] = {ORX_MACHINE_ROWS(ORX_SETTING_ROW)};

const TSettingRow UserRows[] = {
    ORX_WORKBENCH_ROWS(ORX_SETTING_ROW)
    ORX_PREFERENCE_PAGE_ROWS(ORX_SETTING_ROW)
    ORX_EDITOR_PAGE_ROWS(ORX_SETTING_ROW)
    ORX_DISPLAY_PAGE_ROWS(ORX_SETTING_ROW)
};

#undef ORX_SETTING_ROW

// bool is an integral type but has its own reader and writer, so it is excluded here.
template <typename TValue>
constexpr bool StoredAsInteger = std::is_integral_v<TValue> && !std::is_same_v<TValue, bool>;

} // namespace

std::span<const TSettingRow> MachineSettingRows() { return MachineRows; }

std::span<const TSettingRow> UserSettingRows() { return UserRows; }

void ReadSetting(const TSettingsStore& key, const TSettingRow& row, TEnvironmentSettings& record)
{
    const QString name = QString::fromLatin1(row.Key);
    std::visit([&](auto field) {
        auto& value = record.*field;
        using TValue = std::remove_reference_t<decltype(value)>;
        // The value is read as qint32 and cast back, so a quint32 colour 0xFF000000 stored as
        // -16777216 returns unchanged; the field's current value is the fallback when nothing is
        // stored.
        if constexpr (StoredAsInteger<TValue>)
            value = static_cast<TValue>(ReadValueOrDefault(key, name, static_cast<qint32>(value)));
        else
            value = ReadValueOrDefault(key, name, value);
    }, row.Field);
}

void WriteSetting(TSettingsStore& key, const TSettingRow& row, const TEnvironmentSettings& record)
{
    const QString name = QString::fromLatin1(row.Key);
    std::visit([&](auto field) {
        const auto& value = record.*field;
        using TValue = std::remove_cvref_t<decltype(value)>;
        // Each field kind uses the store call matching how ReadSetting reads it back, so a row's
        // type decides its stored form.
        if constexpr (StoredAsInteger<TValue>)
            key.WriteInteger(name, static_cast<qint32>(value));
        else if constexpr (std::is_same_v<TValue, bool>)
            key.WriteBool(name, value);
        else
            key.WriteString(name, value);
    }, row.Field);
}
