// The small form kit the settings panes are laid out with (Qt Widgets): a labelled row with an
// optional second line, and the binders that tie a control to a setting. A row's object name is
// its anchor key, so search finds it; its control's accessible name is the row's title and its
// accessible description the second line. Binders follow the setting (the control is updated
// with its signals blocked, so nothing is written back) and write a user's change at once; a
// control disabled by `enableWhen` keeps its value.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingConditions.h"

#include <optional>
#include <string>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tavlo::settingsui {

// A row titled with the text of `titleKey` (a search anchor with that key, SettingsSearchAnchor.h),
// the control on its trailing side, and under the title
// the text of `secondLineKey` when there is one.
QWidget* makeSettingsRow(const std::string& titleKey, QWidget* control, const Locale& locale,
                         const std::optional<std::string>& secondLineKey = std::nullopt, QWidget* parent = nullptr);

// A row whose control is a toggle bound to `setting`; the toggle is the row's first child.
QWidget* makeToggleRow(const std::string& titleKey, SettingBinding<bool> setting, const Locale& locale,
                       const std::optional<std::string>& secondLineKey = std::nullopt);

void bindToggle(QCheckBox* toggle, SettingBinding<bool> setting);
// The menu shows the setting's position among its items; picking one writes its position.
void bindMenu(QComboBox* menu, SettingBinding<int> selectedIndex);
// The widget shows, or takes input, only while the condition holds.
void showWhen(QWidget* widget, SettingBinding<bool> condition);
void enableWhen(QWidget* widget, SettingBinding<bool> condition);
// Takes every row out of a list's layout; the rows are deleted once the current event is over,
// since the one being clicked may be among them.
void clearRows(QBoxLayout* rows);
// A list of rows with one button under it on the trailing side, as the per-application tables
// show: the table (named `objectName`), the layout its rows go into, and the button, titled with
// the text of `buttonKey` and named by it.
struct RowListTable {
    QWidget* table;
    QVBoxLayout* rows;
    QPushButton* button;
};
RowListTable makeRowListTable(const std::string& objectName, const std::string& buttonKey, const Locale& locale);
// Runs `apply` now and after every change the triggers report, as long as `owner` lives.
void followChanges(QWidget* owner, const std::vector<ChangeTrigger>& triggers, std::function<void()> apply);

} // namespace tavlo::settingsui
