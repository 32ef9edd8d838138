/*
 * Turns hotkey actions into the titles shown in settings. An action without a payload maps
 * straight to a catalogue key; one with a payload is resolved against HotkeyTitleSources, a
 * snapshot of the models' lists, and the name found there is put into a translated pattern. An
 * item that can't be found still gets a title, so a shortcut whose target has gone can be listed.
 * The item kinds live in one table that serves the conversions in both directions.
 */
#include "TavloSettingsUI/HotkeyTitles.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/TransformChain.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <algorithm>

namespace tavlo::settingsui {

namespace {

using Case = HotkeyAction::Case;

// The entries must stand in the order of the enum, because rawValue uses the enum value as an
// index: snippets is 2 and reads itemKinds[2]. allItemKinds returns the kinds in this order as
// well. A new kind needs an entry here and a larger size both here and in allItemKinds.
constexpr std::array<std::pair<HotkeyTitles::ItemKind, std::string_view>, 6> itemKinds{{
    {HotkeyTitles::ItemKind::all, "all"},
    {HotkeyTitles::ItemKind::clips, "clips"},
    {HotkeyTitles::ItemKind::snippets, "snippets"},
    {HotkeyTitles::ItemKind::pinboards, "pinboards"},
    {HotkeyTitles::ItemKind::chains, "chains"},
    {HotkeyTitles::ItemKind::transforms, "transforms"},
}};

// The order here is the order globalActions returns. Cases with a payload don't belong here, since
// the actions are built from the case alone.
constexpr std::array<Case, 18> titledGlobalCases{
    Case::togglePanel,        Case::openShelf,        Case::openPalette,  Case::openHistory,    Case::switchLayout,
    Case::toggleQueueCollect, Case::pasteNextInQueue, Case::skipInQueue,  Case::backInQueue,    Case::splitCopy,
    Case::pastePlainLast,     Case::pasteOneTimeCode, Case::pauseCapture, Case::ignoreNextCopy, Case::openSnippets,
    Case::openPanelPinned,    Case::captureSelection, Case::panicWipe,
};

// Cuts by characters, not bytes, so a multi-byte character is never split: with starts at 0, 1 and
// 3, a count of 2 keeps 3 bytes. For a shorter text the last entry is the cut, so characterStarts
// has to end its list with the text's length, and must return an entry even for an empty text, or
// size() - 1 would wrap around.
std::string firstCharacters(std::string_view text, std::size_t count)
{
    const std::vector<std::uint32_t> starts = characterStarts(text);
    return std::string(text.substr(0, starts[std::min(count, starts.size() - 1)]));
}

// The name of the first record with the identifier, else "?" for one deleted meanwhile.
template <typename Record, typename Identifier, typename Name>
std::string nameOf(const std::vector<Record>& records, const Identifier& id, Name name)
{
    const auto found = std::ranges::find(records, id, &Record::id);
    return found == records.end() ? std::string("?") : std::string(std::invoke(name, *found));
}

} // namespace

// A model that isn't there leaves its list empty, and title then falls back to its wording for
// items not found. The lists are copies, so later changes to the models don't reach them.
HotkeyTitleSources HotkeyTitleSources::of(const SettingsContext& context)
{
    const AppModel& app = context.app();
    HotkeyTitleSources sources;
    if (app.panel)
        sources.clips = app.panel->results.get();
    if (app.snippets)
        sources.snippets = app.snippets->snippets.get();
    if (app.organization)
        sources.pinboards = app.organization->pinboards.get();
    if (app.profiles)
        sources.chains = app.profiles->chains.get();
    sources.transformTitle = &AppModel::transformTitle;
    return sources;
}

std::span<const HotkeyTitles::ItemKind> HotkeyTitles::allItemKinds()
{
    // Static, because the returned span refers to this array after the call.
    static constexpr std::array<ItemKind, 6> kinds = [] {
        std::array<ItemKind, 6> all{};
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = itemKinds[i].first;
        return all;
    }();
    return kinds;
}

std::string_view HotkeyTitles::rawValue(ItemKind kind)
{
    return itemKinds[static_cast<std::size_t>(kind)].second;
}

std::optional<HotkeyTitles::ItemKind> HotkeyTitles::itemKindFromRawValue(std::string_view text)
{
    // The match is exact, including case; other text gives no kind instead of falling back to
    // "all".
    const auto found = std::ranges::find(itemKinds, text, &std::pair<ItemKind, std::string_view>::second);
    if (found == itemKinds.end())
        return std::nullopt;
    return found->first;
}

std::string HotkeyTitles::titleKey(ItemKind kind)
{
    return "settings.shortcuts.items.kind." + std::string(rawValue(kind));
}

std::span<const HotkeyAction> HotkeyTitles::globalActions()
{
    // Built on the first call and kept, so the span stays valid. It holds 28 actions: the 18 cases
    // above, then pasteRecent with positions counted from 1.
    static const std::vector<HotkeyAction> actions = [] {
        std::vector<HotkeyAction> all;
        for (const Case actionCase : titledGlobalCases)
            all.emplace_back(actionCase);
        for (std::int64_t position = 1; position <= 10; ++position)
            all.push_back(HotkeyAction::pasteRecent(position));
        return all;
    }();
    return actions;
}

std::optional<std::string> HotkeyTitles::titleKey(const HotkeyAction& action)
{
    // title relies on this empty result to tell that it must go on to the action's target.
    if (HotkeyAction::carriesTarget(action.actionCase()))
        return std::nullopt;
    return "settings.hotkey." + std::string(HotkeyAction::caseName(action.actionCase()));
}

std::string HotkeyTitles::title(const HotkeyAction& action, const SettingsContext& context, const Locale& locale)
{
    // Each call copies the clips, snippets, pinboards and chains. For many titles at once, take
    // the sources one time and call the other overload.
    return title(action, HotkeyTitleSources::of(context), locale);
}

std::string HotkeyTitles::title(const HotkeyAction& action, const HotkeyTitleSources& sources, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    if (const std::optional<std::string> key = titleKey(action))
        return strings.string(*key, locale);
    // The name goes in after the pattern is translated, so each language can place it where its
    // grammar needs it.
    const auto filled = [&](std::string_view key, std::string argument) {
        return fillObjectPlaceholders(strings.string(key, locale), {std::move(argument)});
    };
    // The case decides which type is read from the target. The two must agree, since std::get
    // throws on another type.
    const HotkeyAction::Target& target = action.target();
    switch (action.actionCase()) {
    case Case::pasteRecent:
        return strings.formatCount("settings.hotkey.pasteRecent %lld", std::get<std::int64_t>(target), locale);
    case Case::pasteClip: {
        const auto clip = std::ranges::find(sources.clips, std::get<ClipID>(target), &ClipSummary::id);
        // Only the panel's current results are searched, so a clip outside them gets the general
        // wording too.
        if (clip == sources.clips.end())
            return strings.string("settings.hotkey.pasteClip.unknown", locale);
        return filled("settings.hotkey.pasteClip %@", clip->title ? *clip->title : firstCharacters(clip->previewText, previewCharacters));
    }
    case Case::pasteSnippet:
        return filled("settings.hotkey.pasteSnippet %@", nameOf(sources.snippets, std::get<SnippetID>(target), &Snippet::title));
    case Case::openPinboard:
        return filled("settings.hotkey.openPinboard %@", nameOf(sources.pinboards, std::get<PinboardID>(target), &Pinboard::name));
    case Case::runChain:
        return filled("settings.hotkey.runChain %@", nameOf(sources.chains, std::get<TransformChainID>(target), &TransformChain::name));
    case Case::runTransform: {
        const TransformID& transform = std::get<TransformID>(target);
        // Calling an empty std::function would throw, so sources built without one give "?".
        return filled("settings.hotkey.runTransform %@", sources.transformTitle ? sources.transformTitle(transform) : "?");
    }
    default:
        // Reached by a case that carries a target but has no branch above; it shows the
        // untranslated case name.
        return std::string(HotkeyAction::caseName(action.actionCase()));
    }
}

} // namespace tavlo::settingsui
