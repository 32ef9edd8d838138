// Case names, the JSON form and hashing of hotkey actions.
#include "TavloDomain/HotkeyAction.h"

#include "TavloDomain/HashCombiner.h"

#include <algorithm>
#include <array>
#include <cassert>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

constexpr std::array<std::string_view, 24> hotkeyActionCaseNames{
    "togglePanel",      "openPanelPinned", "pastePlainLast", "toggleQueueCollect", "pasteNextInQueue", "pauseCapture",
    "captureSelection", "openSnippets",    "skipInQueue",    "backInQueue",        "pasteOneTimeCode", "ignoreNextCopy",
    "switchLayout",     "openShelf",       "openPalette",    "openHistory",        "splitCopy",        "pasteRecent",
    "panicWipe",        "pasteClip",       "pasteSnippet",   "openPinboard",       "runChain",         "runTransform",
};
static_assert(hotkeyActionCaseNames.size() == static_cast<std::size_t>(HotkeyAction::Case::runTransform) + 1);

} // namespace

HotkeyAction::HotkeyAction(Case actionCase) : case_(actionCase)
{
    assert(!carriesTarget(actionCase) && "use the factory that takes the target");
}

std::string_view HotkeyAction::caseName(Case actionCase)
{
    return hotkeyActionCaseNames[static_cast<std::size_t>(actionCase)];
}

std::optional<HotkeyAction::Case> HotkeyAction::caseNamed(std::string_view name)
{
    const auto found = std::ranges::find(hotkeyActionCaseNames, name);
    if (found == hotkeyActionCaseNames.end())
        return std::nullopt;
    return static_cast<Case>(found - hotkeyActionCaseNames.begin());
}

void to_json(nlohmann::json& json, const HotkeyAction& action)
{
    std::string_view name = HotkeyAction::caseName(action.actionCase());
    std::visit(
        [&](const auto& target) {
            if constexpr (std::is_same_v<std::decay_t<decltype(target)>, std::monostate>)
                writeCase(json, name);
            else
                writeCase(json, name, target);
        },
        action.target());
}

HotkeyAction from_json(const nlohmann::json& json, JSONTag<HotkeyAction>)
{
    using Case = HotkeyAction::Case;
    JSONCaseReader reader(json, hotkeyActionCaseNames);
    auto actionCase = static_cast<Case>(reader.caseIndex());
    switch (actionCase) {
    case Case::pasteRecent:
        return HotkeyAction::pasteRecent(reader.value<std::int64_t>());
    case Case::pasteClip:
        return HotkeyAction::pasteClip(reader.value<ClipID>());
    case Case::pasteSnippet:
        return HotkeyAction::pasteSnippet(reader.value<SnippetID>());
    case Case::openPinboard:
        return HotkeyAction::openPinboard(reader.value<PinboardID>());
    case Case::runChain:
        return HotkeyAction::runChain(reader.value<TransformChainID>());
    case Case::runTransform:
        return HotkeyAction::runTransform(reader.value<TransformID>());
    default:
        return HotkeyAction(actionCase);
    }
}

} // namespace tavlo

std::size_t std::hash<tavlo::HotkeyAction>::operator()(const tavlo::HotkeyAction& action) const noexcept
{
    tavlo::HashCombiner hasher;
    hasher.add(action.actionCase());
    std::visit(
        [&](const auto& target) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(target)>, std::monostate>)
                hasher.add(target);
        },
        action.target());
    return hasher.value();
}
