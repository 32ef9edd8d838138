// The shortcut sheet's rows: the key map's table of panel shortcuts, the global and the item
// shortcuts, and the filter.
#include "TavloPanelUI/Overlays/ShortcutSheet.h"

#include "Platform/Desktop/DesktopKeyNames.h"
#include "Platform/Text/Collator.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Overlays/ActionCatalog.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyChords.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo::ShortcutSheet {
namespace {

using Mods = PanelKeyPress::Modifiers;
using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;

// Which way the clips run; it matters only to keys of the `alongList` kind, whose arrow depends on
// the layout and reading direction.
struct ListAxis {
    bool isShelf = false;
    bool isRightToLeft = false;
};

// The cap of a chord with the digit 1, widened to the digits 1 to 9.
std::string digitRange(const PanelKeyChords& chords, Mods modifiers)
{
    std::string text = chords.keycapText(Key::digitKey(1), modifiers);
    // The escape takes exactly four hex digits, so this is an ellipsis (U+2026) followed by a
    // plain 9: a cap reading "Ctrl+1" becomes "Ctrl+1…9". It relies on the digit being the last
    // thing in the cap.
    return text.append("\u20269");
}

// The arrow that moves towards later (or earlier) clips: down the palette, across the shelf in
// the reading direction.
Key alongListKey(bool forward, const ListAxis& axis)
{
    if (!axis.isShelf)
        return Key(forward ? KeyCase::down : KeyCase::up);
    // The inequality flips the arrow in right-to-left languages: forward is right when reading
    // left to right and left otherwise, and backward is the reverse.
    return Key(forward != axis.isRightToLeft ? KeyCase::right : KeyCase::left);
}

// Turns one key of the table into its cap text. Kinds that depend on a preference or the layout
// are resolved here, so the table itself can stay the same for every user.
std::string keyText(const PanelShortcutKey& key, const PanelKeyChords& chords, Mods quickPasteModifier, const ListAxis& axis)
{
    using Kind = PanelShortcutKey::Kind;
    switch (key.kind) {
    case Kind::chord:
        // `drawnAs` replaces only the character shown; the modifiers still come from the chord.
        return chords.keycapText(key.drawnAs.empty() ? key.key : Key::characterKey(key.drawnAs), key.modifiers);
    case Kind::alongList:
        return chords.keycapText(alongListKey(key.forward, axis), key.modifiers);
    case Kind::digits:
        return digitRange(chords, key.modifiers);
    case Kind::held:
        // Modifiers alone, without a key, for a shortcut that consists of holding them.
        return DesktopKeyNames::modifierWords(key.stored.rawValue);
    case Kind::functionF6:
        return DesktopKeyNames::combination(key.stored.rawValue, "F6");
    case Kind::quickPaste:
        // The user's quick-paste modifier is added to those the entry has itself, whereas the
        // quick code below uses the preference alone.
        return digitRange(chords, key.modifiers | quickPasteModifier);
    case Kind::quickCode:
        return chords.keycapText(Key::digitKey(0), quickPasteModifier);
    }
    return {};
}

// The application-wide shortcuts the sheet lists, in order; the layout openers and History have no row.
const std::vector<HotkeyAction>& globalActions()
{
    // Built once, on the first call, and shared afterwards, hence the constant reference.
    static const std::vector<HotkeyAction> actions = [] {
        using C = HotkeyAction::Case;
        std::vector<HotkeyAction> list;
        for (const C plain : {C::togglePanel, C::openPanelPinned, C::pastePlainLast, C::toggleQueueCollect, C::pasteNextInQueue,
                              C::pauseCapture, C::captureSelection, C::openSnippets, C::skipInQueue, C::backInQueue, C::pasteOneTimeCode,
                              C::ignoreNextCopy, C::switchLayout, C::splitCopy, C::panicWipe})
            list.emplace_back(plain);
        // Both ends are included, so positions 1 to 10 each get an entry, after the plain actions.
        for (std::int64_t position = 1; position <= 10; ++position)
            list.push_back(HotkeyAction::pasteRecent(position));
        return list;
    }();
    return actions;
}

std::vector<Row> globalRows(const PanelController& controller, const Locale& locale)
{
    const std::string group = PanelUIStrings::toolsSheetGlobal(locale);
    const HotkeyBindings bindings = controller.app->preferences->globalHotkeys.get();
    std::vector<Row> rows;
    // Walking the fixed list and looking up each binding, not the other way round, gives the rows
    // a steady order. An action that is unbound or has no name gets no row.
    for (const HotkeyAction& action : globalActions()) {
        const auto bound = bindings.find(action);
        if (bound == bindings.end())
            continue;
        if (std::optional<std::string> name = PanelUIStrings::hotkeyName(action, locale))
            rows.push_back(Row{group, std::move(*name), {controller.app->keyName(bound->second)}, {}, Row::KeyJoin::alternatives});
    }
    return rows;
}

std::vector<Row> itemRows(const PanelController& controller, const Locale& locale)
{
    const std::string group = PanelUIStrings::toolsSheetItems(locale);
    const auto bindings = controller.app->profiles->hotkeyBindings.get();
    std::vector<Row> rows;
    // Here the bindings lead, since the items are the user's own. A binding whose item can't be
    // named is left out, for instance one to a pinboard that is no longer in the list.
    for (const auto& [action, combo] : bindings) {
        if (std::optional<std::string> title = itemTitle(action, controller, locale))
            rows.push_back(Row{group, std::move(*title), {controller.app->keyName(combo)}, {}, Row::KeyJoin::alternatives});
    }
    // As file names are listed: letter case does not order them, digits compare by value.
    const Collator collator(locale.identifier(), Collator::Strength::secondary);
    // The sort is stable, so rows whose titles compare equal keep the order of the bindings.
    std::ranges::stable_sort(rows, [&](const Row& left, const Row& right) { return collator(left.title, right.title); });
    return rows;
}

// The result points into `items`, or is null when no id matches. Callers therefore copy the
// model's list into a local variable first and use the pointer only while that lives; passing a
// temporary would leave it dangling.
template <typename Item, typename Identifier> const Item* findByID(const std::vector<Item>& items, const Identifier& id)
{
    const auto found = std::ranges::find(items, id, &Item::id);
    return found == items.end() ? nullptr : &*found;
}

std::string clipTitle(const ClipID& clip, const PanelController& controller, const Locale& locale)
{
    const std::vector<ClipSummary> results = controller.app->panel->results.get();
    const ClipSummary* summary = findByID(results, clip);
    // Only the panel's current results are searched, so a bound clip outside them gets a general
    // title and keeps its row, unlike a missing snippet, pinboard or chain.
    if (!summary)
        return PanelUIStrings::toolsSheetAClip(locale);
    return ClipDescriptor(*summary, controller.details.get(clip), *controller.previewCache).title(locale);
}

} // namespace

// Takes the key map and the naming function as arguments and reads no model, so the same inputs
// give the same rows. They follow the order of the map's shortcuts.
std::vector<Row> fixedRows(const PanelKeyMap& map, const BindingNames& keyName, bool isShelf, const Locale& locale)
{
    const PanelKeyChords chords(map);
    const Mods quickPasteModifier = panelModifiers(map.quickPasteModifier());
    const ListAxis axis{isShelf, locale.isRightToLeft()};
    std::vector<Row> rows;
    rows.reserve(map.shortcuts().size());
    for (const PanelShortcut& shortcut : map.shortcuts()) {
        if (!shortcut.title)
            continue;
        // The reference stays valid while the keys are filled in, because nothing else is appended
        // to `rows` before the next turn of the loop.
        Row& row = rows.emplace_back(Row{shortcut.group(locale), shortcut.title(locale), {}, shortcut.commands, shortcut.joins});
        for (const CommandID command : shortcut.commands) {
            // A command without a binding adds no key, so a row can end up with a title and no
            // keys.
            if (const auto bound = map.bindings().find(command); bound != map.bindings().end())
                row.keys.push_back(keyName(bound->second));
        }
        // The first keys of an entry pair up with its commands, and the bindings just added stand
        // in for them. With three keys and one command the loop starts at index 1 and considers
        // the last two; with as many commands as keys it adds nothing.
        for (std::size_t index = std::min(shortcut.keys.size(), shortcut.commands.size()); index < shortcut.keys.size(); ++index) {
            if (shortcut.keys[index].listed)
                row.keys.push_back(keyText(shortcut.keys[index], chords, quickPasteModifier, axis));
        }
    }
    return rows;
}

// Gathers the panel's, the global and the item rows in that order and filters last, so the filter
// sees the finished titles and key names, and the order of the remaining rows is unchanged.
std::vector<Row> rows(std::string_view filterText, const PanelController& controller, const Locale& locale)
{
    const AppModel& app = *controller.app;
    std::vector<Row> all = fixedRows(
        PanelKeyMap::fromPreferences(*app.preferences), [&](const KeyCombo& combo) { return app.keyName(combo); }, controller.isShelf(),
        locale);
    std::ranges::move(globalRows(controller, locale), std::back_inserter(all));
    std::ranges::move(itemRows(controller, locale), std::back_inserter(all));
    return filter(std::move(all), filterText);
}

std::vector<Row> filter(std::vector<Row> rows, std::string_view filterText)
{
    // Spaces and tabs around the text are ignored, so a filter of blanks alone keeps all rows. The
    // trimmed view still points into the caller's text.
    const std::string_view trimmedText = trimmed(filterText, isSpaceOrTab);
    if (trimmedText.empty())
        return rows;
    std::erase_if(rows, [&](const Row& row) {
        // A row stays if its title matches or any one of its keys contains the text. Keys are
        // compared exactly, letter case included: "F6" finds a cap with F6 by this route, "f6"
        // does not. The group's name is not searched.
        return !ActionCatalog::matches(row.title, trimmedText)
            && std::ranges::none_of(row.keys, [&](const std::string& key) { return key.find(trimmedText) != std::string::npos; });
    });
    return rows;
}

// Gives no title when the item can't be found or the action is not about an item, and `itemRows`
// then drops the row. The action's case decides which type is read from its target; `std::get`
// throws if the two disagree.
std::optional<std::string> itemTitle(const HotkeyAction& action, const PanelController& controller, const Locale& locale)
{
    const AppModel& app = *controller.app;
    using C = HotkeyAction::Case;
    switch (action.actionCase()) {
    case C::pasteClip:
        return PanelUIStrings::toolsSheetPasteItem(clipTitle(std::get<ClipID>(action.target()), controller, locale), locale);
    case C::pasteSnippet: {
        const std::vector<Snippet> snippets = app.snippets->snippets.get();
        const Snippet* snippet = findByID(snippets, std::get<SnippetID>(action.target()));
        return snippet ? std::optional(PanelUIStrings::toolsSheetPasteItem(snippet->title, locale)) : std::nullopt;
    }
    case C::openPinboard: {
        const std::vector<Pinboard> pinboards = app.organization->pinboards.get();
        const Pinboard* pinboard = findByID(pinboards, std::get<PinboardID>(action.target()));
        return pinboard ? std::optional(PanelUIStrings::toolsSheetOpenItem(pinboard->name, locale)) : std::nullopt;
    }
    case C::runChain: {
        const std::vector<TransformChain> chains = app.profiles->chains.get();
        const TransformChain* chain = findByID(chains, std::get<TransformChainID>(action.target()));
        return chain ? std::optional(PanelUIStrings::toolsSheetRunItem(chain->name, locale)) : std::nullopt;
    }
    case C::runTransform:
        // Needs no lookup in the user's lists, so a bound transform is always titled.
        return PanelUIStrings::toolsSheetRunItem(AppModel::transformTitle(std::get<TransformID>(action.target())), locale);
    default:
        return std::nullopt;
    }
}

} // namespace tavlo::ShortcutSheet
