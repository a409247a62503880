#pragma once
// The rows of the ordinary settings as tables to loop over, and the reading
// and writing of one row in the settings store. The rows themselves are
// listed in EnvironmentRows.h.

#include <span>
#include <variant>

#include "settings/EnvironmentSettings.h"

class TSettingsStore;

using TSettingField = std::variant<bool TEnvironmentSettings::*, int TEnvironmentSettings::*,
                                   quint8 TEnvironmentSettings::*, quint32 TEnvironmentSettings::*,
                                   QString TEnvironmentSettings::*>;

struct TSettingRow {
    TSettingField Field;
    const char* Key;     // the name it is stored under
    const char* Control; // the options dialog's control; null when none shows it
};

// The machine-wide rows after RootDir, in the order of writing.
std::span<const TSettingRow> MachineSettingRows();
// The per-user rows, in the order of writing: those no page shows, then the
// pages "Preference", "Editor" and "Display".
std::span<const TSettingRow> UserSettingRows();

// A stored value replaces the field; an absent one, or one of another kind,
// leaves it as it is. Numbers are stored as signed 32-bit integers, so a
// colour above 0x7FFFFFFF is stored negative.
void ReadSetting(const TSettingsStore& key, const TSettingRow& row, TEnvironmentSettings& record);
void WriteSetting(TSettingsStore& key, const TSettingRow& row, const TEnvironmentSettings& record);
