// A titled row with a pop-up menu of labelled values bound to a setting. The row's object name is
// its title key, so a search hit on that key finds it; the menu's accessible name is the title.
// Picking an item writes its value through the binding and nothing else; a change of the setting
// from elsewhere moves the selection without writing it back.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;

namespace tavlo::settingsui {

class ChoicePickerRow final : public QWidget {
public:
    // The picker over positions in the option list; `ChoicePicker` maps values to positions.
    ChoicePickerRow(const std::string& titleKey, const std::vector<std::string>& labelKeys, SettingBinding<int> selectedIndex,
                    const Locale& locale, QWidget* parent = nullptr);

    QComboBox* menu() const { return menu_; }

private:
    void showSelection(int index);

    QComboBox* menu_;
    Subscription subscription_;
};

template <typename T>
ChoicePickerRow* makeChoicePicker(const std::string& titleKey, SettingBinding<T> selection,
                                  std::vector<std::pair<T, std::string>> options, const Locale& locale, QWidget* parent = nullptr)
{
    auto shared = std::make_shared<std::vector<std::pair<T, std::string>>>(std::move(options));
    const auto indexOf = [shared](const T& value) {
        const auto found = std::ranges::find(*shared, value, &std::pair<T, std::string>::first);
        return found == shared->end() ? -1 : static_cast<int>(found - shared->begin());
    };
    SettingBinding<int> index{
        [selection, indexOf] { return indexOf(selection.get()); },
        [selection, shared](int position) { selection.set((*shared)[static_cast<std::size_t>(position)].first); },
        [selection, indexOf](std::function<void(const int&)> observer) {
            return selection.observe([observer = std::move(observer), indexOf](const T& value) { observer(indexOf(value)); });
        },
    };
    std::vector<std::string> labels;
    for (const auto& [value, labelKey] : *shared)
        labels.push_back(labelKey);
    return new ChoicePickerRow(titleKey, labels, std::move(index), locale, parent);
}

} // namespace tavlo::settingsui
