// The Capture pane's controls with logic of their own: the largest-clip slider with its no-limit
// box, the text-recognition language menu, a grid of checkboxes over a set of kinds (detections,
// and the Privacy pane's secret kinds), and the sheet of ignored clipboard types. Each writes its
// setting at once and keeps no copy of it.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <cmath>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

class QDialog;
class QGridLayout;
class QWidget;

namespace tavlo {
class ClipSizeLimit;
}

namespace tavlo::settingsui {

// The slider's position (0 to 1, logarithmic from 1 MB to 500 MB) of a byte count; not clamped.
double maxClipSizePosition(std::int64_t bytes);
// Anchored "settings.capture.maxSize"; the slider runs over 0 to 1000.
QWidget* makeMaxClipSizeRow(SettingBinding<ClipSizeLimit> limit, const Locale& locale);

// The fourteen languages offered, in menu order.
std::span<const std::string> ocrLanguageChoices();
// The stored languages' names joined as a list, or the automatic text for none.
std::string ocrLanguagesSummary(const std::vector<std::string>& languages, const Locale& locale);
// Anchored "settings.capture.ocrLanguages": a menu button of checkable items.
QWidget* makeOCRLanguagesPicker(SettingBinding<std::vector<std::string>> languages, const Locale& locale);

// Two columns of checkboxes filled row by row, one per kind, each labelled with `keyPrefix` and
// the kind's raw value; a click inserts or removes its kind and writes the whole set once.
template <typename Kind>
QWidget* makeKindGrid(SettingBinding<std::set<Kind>> kinds, std::span<const Kind> order, const std::string& keyPrefix,
                      const Locale& locale);

QDialog* makeIgnoredTypesSheet(QWidget* parent, SettingBinding<std::vector<std::string>> types, const Locale& locale);

// The untyped part of makeKindGrid: one checkbox per key, told when the checked set changes.
QWidget* makeCheckboxGrid(const std::vector<std::string>& labelKeys, SettingBinding<std::vector<bool>> checked, const Locale& locale);

template <typename Kind>
QWidget* makeKindGrid(SettingBinding<std::set<Kind>> kinds, std::span<const Kind> order, const std::string& keyPrefix, const Locale& locale)
{
    std::vector<Kind> all(order.begin(), order.end());
    std::vector<std::string> keys;
    for (Kind kind : all)
        keys.push_back(keyPrefix + std::string(rawValue(kind)));
    const auto read = [all](const std::set<Kind>& set) {
        std::vector<bool> checked;
        for (Kind kind : all)
            checked.push_back(set.contains(kind));
        return checked;
    };
    SettingBinding<std::vector<bool>> checked{[kinds, read] { return read(kinds.get()); },
                                              [kinds, all](std::vector<bool> checked) {
                                                  std::set<Kind> set = kinds.get();
                                                  for (std::size_t index = 0; index < all.size(); ++index)
                                                      checked[index] ? (void)set.insert(all[index]) : (void)set.erase(all[index]);
                                                  kinds.set(std::move(set));
                                              },
                                              [kinds, read](std::function<void(const std::vector<bool>&)> observer) {
                                                  return kinds.observe(
                                                      [observer, read](const std::set<Kind>& set) { observer(read(set)); });
                                              }};
    return makeCheckboxGrid(keys, std::move(checked), locale);
}

} // namespace tavlo::settingsui
