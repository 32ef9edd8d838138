/*
 * Puts a disabled check box into an ordinary settings row; its state comes from the argument
 * alone, with no binding to a preference.
 */
#include "TavloSettingsUI/FixedSwitchRow.h"

#include "TavloSettingsUI/SettingsForm.h"

#include <QCheckBox>

namespace tavlo::settingsui {

QWidget* makeFixedSwitchRow(const std::string& titleKey, bool on, const std::string& secondLineKey, const Locale& locale)
{
    auto* toggle = new QCheckBox;
    toggle->setChecked(on);
    toggle->setEnabled(false);
    return makeSettingsRow(titleKey, toggle, locale, secondLineKey);
}

} // namespace tavlo::settingsui
