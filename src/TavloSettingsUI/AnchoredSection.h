// A settings section whose header is itself a search anchor: the whole section carries the key,
// so a hit on the header's text highlights the section it heads.
#pragma once

#include "Platform/Text/Locale.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tavlo::settingsui {

QWidget* makeAnchoredSection(const std::string& headerKey, const std::vector<QWidget*>& rows, const Locale& locale,
                             const std::optional<std::string>& footnoteKey = std::nullopt, QWidget* footer = nullptr);

} // namespace tavlo::settingsui
