// The grouped form the settings panes are laid out in: a pane is a column of sections, a section
// an optional header, its rows on one card and an optional footnote
// under the card. A footnote is the grey, wrapping note (the meta text style, secondary colour)
// that explains a row or a section.
#pragma once

#include "Platform/Text/Locale.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QString;
class QWidget;

namespace tavlo::settingsui {

// The catalogue's text of `key` (SettingsUIStrings.h) for a widget.
QString settingsText(const std::string& key, const Locale& locale);

QLabel* makeSettingsFootnote(const std::string& key, const Locale& locale, QWidget* parent = nullptr);

// The section's object name is its header key, or "section" without one.
QWidget* makeSettingsSection(const std::optional<std::string>& headerKey, const std::vector<QWidget*>& rows, const Locale& locale,
                             const std::optional<std::string>& footnoteKey = std::nullopt);

// The pane's column: the sections top to bottom, the space below them left empty.
QWidget* makeSettingsForm(const std::vector<QWidget*>& sections);

} // namespace tavlo::settingsui
