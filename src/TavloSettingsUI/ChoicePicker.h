// A titled row with a pop-up menu of labelled values bound to a setting (a form row whose control
// is the menu; see SettingsForm.h). Picking an item writes its value through the binding and
// nothing else; a change of the setting from elsewhere moves the selection without writing it
// back. The values of one picker must be distinct.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace tavlo::settingsui {

// The picker over positions in the option list; `makeChoicePicker` maps values to positions.
QWidget* makeIndexPicker(const std::string& titleKey, const std::vector<std::string>& labelKeys, SettingBinding<int> selectedIndex,
                         const Locale& locale, QWidget* parent = nullptr);

template <typename T>
QWidget* makeChoicePicker(const std::string& titleKey, SettingBinding<T> selection, std::vector<std::pair<T, std::string>> options,
                          const Locale& locale, QWidget* parent = nullptr)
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
    return makeIndexPicker(titleKey, labels, std::move(index), locale, parent);
}

} // namespace tavlo::settingsui
