// The names under which global hotkey bindings are stored, and the built-in bindings.
#include "TavloSettings/HotkeyPreferenceKey.h"

namespace tavlo {
namespace {

constexpr std::int64_t largestStoredRecentPosition = 10;
constexpr std::string_view pasteRecentPrefix = "pasteRecent.";

} // namespace

std::optional<std::string> hotkeyPreferenceKey(const HotkeyAction& action)
{
    if (action.actionCase() == HotkeyAction::Case::pasteRecent) {
        const auto position = std::get<std::int64_t>(action.target());
        if (position < 1 || position > largestStoredRecentPosition)
            return std::nullopt;
        return std::string(pasteRecentPrefix) + std::to_string(position);
    }
    if (HotkeyAction::carriesTarget(action.actionCase()))
        return std::nullopt;
    return std::string(HotkeyAction::caseName(action.actionCase()));
}

std::optional<HotkeyAction> hotkeyActionForPreferenceKey(std::string_view key)
{
    for (const auto& action : storableHotkeyActions()) {
        if (hotkeyPreferenceKey(action) == key)
            return action;
    }
    return std::nullopt;
}

const std::vector<HotkeyAction>& storableHotkeyActions()
{
    static const std::vector<HotkeyAction> actions = [] {
        std::vector<HotkeyAction> storable;
        for (auto index = 0; index <= static_cast<int>(HotkeyAction::Case::runTransform); ++index) {
            const auto actionCase = static_cast<HotkeyAction::Case>(index);
            if (!HotkeyAction::carriesTarget(actionCase))
                storable.emplace_back(actionCase);
        }
        for (std::int64_t position = 1; position <= largestStoredRecentPosition; ++position)
            storable.push_back(HotkeyAction::pasteRecent(position));
        return storable;
    }();
    return actions;
}

HotkeyBindings defaultGlobalHotkeys()
{
    using Modifiers = KeyCombo::Modifiers;
    const Modifiers controlCommand{Modifiers::control, Modifiers::command};
    return {
        {HotkeyAction(HotkeyAction::Case::togglePanel), KeyCombo{9, Modifiers{Modifiers::option, Modifiers::command}}},
        {HotkeyAction(HotkeyAction::Case::toggleQueueCollect), KeyCombo{8, controlCommand}},
        {HotkeyAction(HotkeyAction::Case::pasteNextInQueue), KeyCombo{9, controlCommand}},
        {HotkeyAction(HotkeyAction::Case::skipInQueue), KeyCombo{124, controlCommand}},
        {HotkeyAction(HotkeyAction::Case::backInQueue), KeyCombo{123, controlCommand}},
    };
}

} // namespace tavlo
