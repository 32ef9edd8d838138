// The keys that drive the Edit Lift's find bar: Ctrl+F find, Ctrl+Alt+F replace, Ctrl+G next and
// Ctrl+Shift+G previous match. Only a character key with exactly those modifiers counts, so
// Ctrl+Shift+F, Super+Ctrl+F and a bare F pass on.
#pragma once

#include "Platform/UI/Controls/TextFinderAction.h"

#include <optional>

namespace tavlo {

struct PanelKeyPress;

// Each command carries the text finder's action that performs it.
enum class FindBarCommand {
    showFindInterface = static_cast<int>(ui::TextFinderAction::showFindInterface),
    showReplaceInterface = static_cast<int>(ui::TextFinderAction::showReplaceInterface),
    nextMatch = static_cast<int>(ui::TextFinderAction::nextMatch),
    previousMatch = static_cast<int>(ui::TextFinderAction::previousMatch),
};

std::optional<FindBarCommand> findBarCommand(const PanelKeyPress& press);

} // namespace tavlo
