// Restoring a package's transform chains, application profiles and hotkey bindings, last, so that
// hotkeys can point at the clips and pinboards the run restored.
#include "TavloArchive/ArchiveImporter.h"

#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"

#include <unordered_set>

namespace tavlo {

namespace {

// The action with its clip or pinboard target pointed through the maps; none when a map lacks it.
// Other targets (snippets, chains, transforms) keep their identifiers.
std::optional<HotkeyAction> resolvedAction(const HotkeyAction& action, const ArchiveImporter::ClipMap& clips,
                                           const ArchiveImporter::PinboardMap& pinboards)
{
    switch (action.actionCase()) {
    case HotkeyAction::Case::pasteClip: {
        const auto found = clips.find(std::get<ClipID>(action.target()).uuid());
        return found == clips.end() ? std::nullopt : std::optional(HotkeyAction::pasteClip(found->second));
    }
    case HotkeyAction::Case::openPinboard: {
        const auto found = pinboards.find(std::get<PinboardID>(action.target()).uuid());
        return found == pinboards.end() ? std::nullopt : std::optional(HotkeyAction::openPinboard(found->second));
    }
    default:
        return action;
    }
}

} // namespace

Task<void> ArchiveImporter::restoreProfiles(std::vector<ProfilesRecord::Profile> profiles, std::vector<ProfilesRecord::Chain> chains,
                                            std::vector<ProfilesRecord::Hotkey> hotkeys, ConflictPolicy policy, ClipMap clips,
                                            PinboardMap pinboards) const
{
    // Saves the store refuses are dropped: that chain, profile or binding is simply not restored.
    const bool replace = policy == ConflictPolicy::replace;

    std::unordered_set<UUID> liveChains;
    for (const TransformChain& chain : co_await profiles_->transformChains())
        liveChains.insert(chain.id.uuid());
    for (const ProfilesRecord::Chain& archived : chains) {
        if (!replace && liveChains.contains(archived.id))
            continue;
        TransformChain chain{TransformChainID(archived.id), archived.name, {}};
        for (const std::string& step : archived.steps)
            chain.steps.push_back(TransformID{step});
        try {
            co_await profiles_->saveChain(std::move(chain));
        } catch (...) {
            Log::logger(Log::Category::archive).error("Importing a transform chain failed: {}", publicValue(currentErrorTypeName()));
        }
    }

    for (const ProfilesRecord::Profile& archived : profiles) {
        if (!replace && co_await profiles_->profile(archived.bundleID))
            continue;
        try {
            co_await profiles_->saveProfile(archived.appProfile());
        } catch (...) {
            Log::logger(Log::Category::archive).error("Importing an application profile failed: {}", publicValue(currentErrorTypeName()));
        }
    }

    const std::unordered_map<HotkeyAction, KeyCombo> liveBindings = co_await profiles_->hotkeyBindings();
    for (const ProfilesRecord::Hotkey& archived : hotkeys) {
        const std::optional<HotkeyAction> action = resolvedAction(archived.action, clips, pinboards);
        if (!action || (!replace && liveBindings.contains(*action)))
            continue;
        try {
            co_await profiles_->saveHotkeyBindings(*action, KeyCombo{archived.keyCode, KeyCombo::Modifiers(archived.modifiers)});
        } catch (...) {
            Log::logger(Log::Category::archive).error("Importing a shortcut failed: {}", publicValue(currentErrorTypeName()));
        }
    }
}

} // namespace tavlo
