#pragma once
// The options dialog's controls bound to the settings rows that name them:
// loading fills every bound control from the record, storing reads every one
// back into it. What a control shows follows its kind and the setting's:
// a check box a switch, a numeric box a number, a list or drop-down list the
// index of its current entry, an edit or editable drop-down list a text, a
// colour box a colour.

#include <QList>

#include "settings/SettingRows.h"

class QWidget;

class TSettingControls {
public:
    // Binds every row that names a control to the control of that name
    // below dialog; numeric boxes take the stored setting from settings.
    TSettingControls(const QWidget& dialog, TEnvironmentSettings& settings);

    void Load() const;
    void Store() const;

private:
    struct TBinding {
        const TSettingRow* Row;
        QWidget* Control;
    };
    TEnvironmentSettings& settings_;
    QList<TBinding> bindings_;
};
