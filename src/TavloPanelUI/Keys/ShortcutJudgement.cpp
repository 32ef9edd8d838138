/*
 * Tests a recorded combination in a fixed order, for modifiers, then system shortcuts, then the
 * user's bindings, and returns at the first test that settles it, so a judgement carries exactly
 * one of its three fields. The bindings are gathered afresh from the models on each lookup, and no
 * state is kept between calls.
 */
#include "TavloPanelUI/Keys/ShortcutJudgement.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/SystemShortcut.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <vector>

namespace tavlo {
namespace {

// Shift is absent, so Shift+K is disjoint from this set and refused, while Control+Shift+K shares
// one modifier and goes on to the later tests.
constexpr KeyCombo::Modifiers chordModifiers{KeyCombo::Modifiers::command, KeyCombo::Modifiers::option, KeyCombo::Modifiers::control};

// The preference's bindings first; the profile's fill in the actions it leaves out.
std::vector<std::pair<HotkeyAction, KeyCombo>> currentBindings(const AppModel& app)
{
    std::vector<std::pair<HotkeyAction, KeyCombo>> bindings;
    if (app.preferences) {
        for (const auto& binding : app.preferences->globalHotkeys.get())
            bindings.emplace_back(binding);
    }
    if (app.profiles) {
        for (const auto& [action, combo] : app.profiles->hotkeyBindings.get()) {
            // If the preference binds an action to one combination and the profile binds it to
            // another, only the preference's is kept, and the profile's counts as free.
            if (std::none_of(bindings.begin(), bindings.end(), [&](const auto& held) { return held.first == action; }))
                bindings.emplace_back(action, combo);
        }
    }
    return bindings;
}

std::string nameOf(const HotkeyAction& owner, const AppModel& app, const Locale& locale)
{
    // The case is tested before the target is read, because `std::get` throws when the target
    // holds another alternative.
    if (owner.actionCase() == HotkeyAction::Case::openPinboard && app.organization) {
        const auto id = std::get<PinboardID>(owner.target());
        for (const Pinboard& board : app.organization->pinboards.get()) {
            if (board.id == id)
                return board.name;
        }
    } else if (owner.actionCase() == HotkeyAction::Case::pasteSnippet && app.snippets) {
        const auto id = std::get<SnippetID>(owner.target());
        for (const Snippet& snippet : app.snippets->snippets.get()) {
            if (snippet.id == id && !snippet.title.empty())
                return snippet.title;
        }
    }
    // Also reached when the model is absent or no longer lists the id.
    return OrganizationStrings::shortcutOtherCommand(locale);
}

} // namespace

std::optional<std::string> ShortcutJudgement::ownerName(const KeyCombo& candidate, const std::optional<HotkeyAction>& action,
                                                        const AppModel& app, const Locale& locale)
{
    for (const auto& [owner, combo] : currentBindings(app)) {
        // An empty `action` equals no owner, so any binding with this combination then counts as
        // held by something else.
        if (combo == candidate && owner != action)
            return nameOf(owner, app, locale);
    }
    return std::nullopt;
}

ShortcutJudgement ShortcutJudgement::judge(const KeyCombo& candidate, const std::optional<HotkeyAction>& action, const AppModel& app,
                                           const Locale& locale)
{
    if (candidate.modifiers.isDisjoint(chordModifiers))
        return {.refusal = OrganizationStrings::shortcutNeedsModifier(locale)};
    // This comes before the user's bindings, so a combination held by both is reported under the
    // system's name alone.
    if (const std::optional<SystemShortcut> system = matchingSystemShortcut(candidate)) {
        const std::string name = OrganizationStrings::systemShortcutName(*system, locale);
        if (isAlwaysReserved(*system))
            return {.refusal = OrganizationStrings::shortcutReservedByMacOS(name, locale)};
        return {.conflict = ShortcutConflict{candidate, OrganizationStrings::shortcutUsedByMacOS(name, locale)}};
    }
    if (const std::optional<std::string> owner = ownerName(candidate, action, app, locale))
        return {.conflict = ShortcutConflict{candidate, OrganizationStrings::shortcutUsedBy(*owner, locale)}};
    return {.accepted = candidate};
}

} // namespace tavlo
