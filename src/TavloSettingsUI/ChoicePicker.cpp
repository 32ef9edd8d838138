/*
 * Builds a titled row around a combo box and binds its current index to an integer setting.
 */
#include "TavloSettingsUI/ChoicePicker.h"

#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QComboBox>

namespace tavlo::settingsui {

QWidget* makeIndexPicker(const std::string& titleKey, const std::vector<std::string>& labelKeys, SettingBinding<int> selectedIndex,
                         const Locale& locale, QWidget* parent)
{
    auto* menu = new QComboBox;
    for (const std::string& labelKey : labelKeys)
        menu->addItem(QString::fromStdString(SettingsUIStrings::shared().string(labelKey, locale)));
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QWidget* row = makeSettingsRow(titleKey, menu, locale, std::nullopt, parent);
    // Bound after the items are in, since the index counts into them: 0 is the first label, and -1
    // from makeChoicePicker matches none.
    bindMenu(menu, std::move(selectedIndex));
    return row;
}

} // namespace tavlo::settingsui
