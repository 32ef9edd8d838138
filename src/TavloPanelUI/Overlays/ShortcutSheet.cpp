// The shortcut sheet's rows: the fixed table of panel chords, the global and the item shortcuts,
// and the filter.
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
#include <array>

namespace tavlo::ShortcutSheet {
namespace {

using Mods = PanelKeyPress::Modifiers;
using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;
using Strings = std::string (*)(const Locale&);

constexpr Mods none{};
constexpr Mods ctrl = Mods::command;
constexpr Mods alt = Mods::option;
constexpr Mods super = Mods::control;
constexpr Mods shift = Mods::shift;

// One fixed key of a row, as the design writes it.
struct SheetKey {
    enum class Kind {
        chord, // the key with the modifiers
        alongList, // the arrow that moves along the clips in the layout in use, with the modifiers
        digits, // the modifiers with the digits 1 to 9, one cap
        held, // the modifiers alone, held down
        functionF6, // F6 with the modifiers
        quickPaste, // the quick-paste modifier and `modifiers` with the digits 1 to 9
        quickCode, // the quick-paste modifier with 0
    };
    Kind kind;
    Key key{};
    Mods modifiers{};
    // `alongList`: towards the later clips.
    bool forward = false;
    // `held` and `functionF6`, which no panel chord reads: the modifiers as stored shortcuts write them.
    KeyCombo::Modifiers stored{};
};

SheetKey chord(Key key, Mods modifiers = none)
{
    return {SheetKey::Kind::chord, std::move(key), modifiers};
}
SheetKey chord(std::string_view character, Mods modifiers)
{
    return chord(Key::characterKey(character), modifiers);
}
// The list runs down in the palette and across in the shelf: ↓ and ↑ there, → and ← here.
SheetKey later(Mods modifiers = none)
{
    return {SheetKey::Kind::alongList, {}, modifiers, true};
}
SheetKey earlier(Mods modifiers = none)
{
    return {SheetKey::Kind::alongList, {}, modifiers, false};
}
SheetKey digits(Mods modifiers)
{
    return {SheetKey::Kind::digits, {}, modifiers};
}
SheetKey held(KeyCombo::Modifiers modifiers)
{
    return {SheetKey::Kind::held, {}, none, false, modifiers};
}
SheetKey functionF6(KeyCombo::Modifiers modifiers = {})
{
    return {SheetKey::Kind::functionF6, {}, none, false, modifiers};
}
SheetKey quickPaste(Mods extra)
{
    return {SheetKey::Kind::quickPaste, {}, extra};
}
SheetKey quickCode()
{
    return {SheetKey::Kind::quickCode, {}, none};
}

struct ListAxis {
    bool isShelf = false;
    bool isRightToLeft = false;
};

struct BuiltInRow {
    Strings group;
    Strings title;
    std::vector<SheetKey> keys;
    std::vector<CommandID> commands;
    Row::KeyJoin joins = Row::KeyJoin::alternatives;
};

const std::vector<BuiltInRow>& builtInRows()
{
    static const std::vector<BuiltInRow> table = [] {
        namespace P = PanelUIStrings;
        const Strings navigation = P::sheetNavigation;
        const Strings paste = P::sheetPaste;
        const Strings clip = P::sheetClip;
        const Strings multi = P::sheetMulti;
        const Strings panel = P::sheetPanel;
        constexpr Row::KeyJoin pairs = Row::KeyJoin::pairs;
        return std::vector<BuiltInRow>{
            {navigation, P::cmdNext, {later(), chord("n", super)}, {}},
            {navigation, P::cmdPrevious, {earlier(), chord("p", super)}, {}},
            {navigation, P::cmdFirstLast, {earlier(ctrl), later(ctrl)}, {}, pairs},
            {navigation, P::cmdPage, {chord(KeyCase::pageUp), chord(KeyCase::pageDown)}, {}, pairs},
            {navigation, P::cmdDay, {earlier(alt), later(alt)}, {}, pairs},
            {navigation,
             P::cmdScope,
             {chord("]", ctrl), chord("[", ctrl), chord(KeyCase::right, ctrl | alt), chord(KeyCase::left, ctrl | alt)},
             {CommandID::nextFilter, CommandID::previousFilter},
             pairs},
            {navigation, P::cmdJumpScope, {digits(super | ctrl)}, {}},
            {navigation, P::cmdSelectQuery, {chord("f", ctrl)}, {}},
            {navigation, P::cmdFilterTray, {chord("f", ctrl | shift)}, {}},
            {navigation, P::cmdSearchEverywhere, {chord(KeyCase::returnKey, ctrl)}, {}},
            {navigation, P::cmdSaveSmart, {chord("s", ctrl)}, {}},
            {paste, P::cmdPaste, {chord(KeyCase::returnKey)}, {CommandID::paste}},
            {paste, P::cmdPastePlain, {chord(KeyCase::returnKey, shift)}, {CommandID::pastePlain}},
            {paste, P::cmdPasteKeepOpen, {chord(KeyCase::returnKey, alt)}, {}},
            {paste, P::toolsLinkPasteOriginal, {chord(KeyCase::returnKey, super)}, {}},
            {paste, P::cmdCopy, {chord("c", ctrl)}, {CommandID::copy}},
            {paste, P::cmdPasteN, {quickPaste(none)}, {}},
            {paste, P::cmdPastePlainN, {quickPaste(alt)}, {}},
            {paste, P::cmdPasteCode, {quickCode()}, {}},
            {paste, P::cmdShape, {chord(KeyCase::tab), chord(KeyCase::tab, shift)}, {CommandID::cycleShape}, pairs},
            {paste, P::cmdTransforms, {chord("t", ctrl)}, {}},
            {clip, P::cmdActions, {chord("k", ctrl)}, {CommandID::showActions}},
            {clip, P::cmdPreview, {chord("y", ctrl)}, {CommandID::quickLook}},
            {clip, P::cmdEdit, {chord("e", ctrl)}, {CommandID::edit}},
            {clip, P::cmdRename, {chord("r", ctrl)}, {CommandID::rename}},
            {clip, P::cmdNote, {chord("n", ctrl | alt)}, {}},
            {clip, P::cmdInfo, {chord("i", ctrl)}, {}},
            {clip, P::cmdOpen, {chord("o", ctrl)}, {CommandID::openSource}},
            {clip, P::cmdPin, {chord("p", ctrl)}, {CommandID::pin}},
            {clip, P::cmdAddToPinboard, {chord("b", ctrl)}, {CommandID::addToPinboard}},
            {clip, P::cmdRemoveFromPinboard, {chord("b", ctrl | shift)}, {}},
            {clip, P::cmdNewPinboard, {chord("b", ctrl | alt)}, {}},
            {clip, P::cmdTags, {chord("t", ctrl | shift)}, {}},
            {clip, P::cmdSaveSnippet, {chord("s", ctrl | shift)}, {}},
            {clip, P::cmdQueue, {chord("u", ctrl)}, {CommandID::enqueue}},
            {clip, P::cmdMerge, {chord("m", ctrl | shift)}, {CommandID::merge}},
            {clip, P::cmdDelete, {chord(KeyCase::backspace, ctrl)}, {CommandID::delete_}},
            {clip, P::cmdUndo, {chord("z", ctrl), chord("z", ctrl | shift)}, {}, pairs},
            {clip, P::cmdReveal, {held(KeyCombo::Modifiers::option)}, {}},
            {multi, P::cmdExtend, {later(shift), earlier(shift)}, {}},
            {multi, P::cmdMark, {chord("m", ctrl)}, {}},
            {multi, P::cmdSelectAll, {chord("a", ctrl)}, {}},
            {panel, P::cmdPeel, {chord(KeyCase::escape)}, {}},
            {panel, P::cmdClose, {chord("w", ctrl), chord(".", ctrl)}, {}},
            {panel, P::cmdNewSnippet, {chord("n", ctrl | shift)}, {}},
            {panel, P::cmdPause, {chord("p", ctrl | shift)}, {}},
            {panel, P::cmdKeepOpen, {chord("l", ctrl)}, {}},
            {panel, P::cmdLayout, {chord("l", ctrl | alt)}, {}},
            {panel, P::cmdPane, {chord("\\", ctrl), chord("p", ctrl | alt)}, {}},
            {panel,
             P::cmdSize,
             {chord("+", ctrl), chord("\u2212", ctrl), chord(KeyCase::up, super | ctrl), chord(KeyCase::down, super | ctrl)},
             {},
             pairs},
            {panel, P::cmdSettings, {chord(",", ctrl)}, {}},
            {panel, P::cmdSheet, {chord("/", ctrl), chord("k", ctrl | shift)}, {}},
            {panel,
             P::cmdRegion,
             {chord(KeyCase::tab, super), chord(KeyCase::tab, super | shift), functionF6(), functionF6(KeyCombo::Modifiers::shift)},
             {},
             pairs},
            {panel, P::cmdHints, {held(KeyCombo::Modifiers::command)}, {}},
        };
    }();
    return table;
}

// The cap of a chord with the digit 1, widened to the digits 1 to 9.
std::string digitRange(const PanelKeyChords& chords, Mods modifiers)
{
    std::string text = chords.keycapText(Key::digitKey(1), modifiers);
    return text.append("\u20269");
}

// The arrow that moves towards later (or earlier) clips: down the palette, across the shelf in
// the reading direction.
Key alongListKey(bool forward, const ListAxis& axis)
{
    if (!axis.isShelf)
        return Key(forward ? KeyCase::down : KeyCase::up);
    return Key(forward != axis.isRightToLeft ? KeyCase::right : KeyCase::left);
}

std::string keyText(const SheetKey& key, const PanelKeyChords& chords, Mods quickPasteModifier, const ListAxis& axis)
{
    switch (key.kind) {
    case SheetKey::Kind::chord:
        return chords.keycapText(key.key, key.modifiers);
    case SheetKey::Kind::alongList:
        return chords.keycapText(alongListKey(key.forward, axis), key.modifiers);
    case SheetKey::Kind::digits:
        return digitRange(chords, key.modifiers);
    case SheetKey::Kind::held:
        return DesktopKeyNames::modifierWords(key.stored.rawValue);
    case SheetKey::Kind::functionF6:
        return DesktopKeyNames::combination(key.stored.rawValue, "F6");
    case SheetKey::Kind::quickPaste:
        return digitRange(chords, key.modifiers | quickPasteModifier);
    case SheetKey::Kind::quickCode:
        return chords.keycapText(Key::digitKey(0), quickPasteModifier);
    }
    return {};
}

// The application-wide shortcuts the sheet lists, in order; the layout openers and History have no row.
const std::vector<HotkeyAction>& globalActions()
{
    static const std::vector<HotkeyAction> actions = [] {
        using C = HotkeyAction::Case;
        std::vector<HotkeyAction> list;
        for (const C plain : {C::togglePanel, C::openPanelPinned, C::pastePlainLast, C::toggleQueueCollect, C::pasteNextInQueue,
                              C::pauseCapture, C::captureSelection, C::openSnippets, C::skipInQueue, C::backInQueue, C::pasteOneTimeCode,
                              C::ignoreNextCopy, C::switchLayout, C::splitCopy, C::panicWipe})
            list.emplace_back(plain);
        for (std::int64_t position = 1; position <= 10; ++position)
            list.push_back(HotkeyAction::pasteRecent(position));
        return list;
    }();
    return actions;
}

std::vector<Row> builtIn(const PanelController& controller, const Locale& locale)
{
    const Preferences& preferences = *controller.app->preferences;
    const PanelKeyMap map = PanelKeyMap::fromPreferences(preferences);
    const PanelKeyChords chords(map);
    const Mods quickPasteModifier = panelModifiers(map.quickPasteModifier);
    const CommandBindings bindings = preferences.commandBindings.get();
    const ListAxis axis{controller.isShelf(), locale.isRightToLeft()};
    std::vector<Row> rows;
    rows.reserve(builtInRows().size());
    for (const BuiltInRow& fixed : builtInRows()) {
        Row& row = rows.emplace_back(Row{fixed.group(locale), fixed.title(locale), {}, fixed.commands, fixed.joins});
        for (const CommandID command : fixed.commands) {
            if (const auto bound = bindings.find(command); bound != bindings.end())
                row.keys.push_back(controller.app->keyName(bound->second));
        }
        for (std::size_t index = std::min(fixed.keys.size(), fixed.commands.size()); index < fixed.keys.size(); ++index)
            row.keys.push_back(keyText(fixed.keys[index], chords, quickPasteModifier, axis));
    }
    return rows;
}

std::vector<Row> globalRows(const PanelController& controller, const Locale& locale)
{
    const std::string group = PanelUIStrings::toolsSheetGlobal(locale);
    const HotkeyBindings bindings = controller.app->preferences->globalHotkeys.get();
    std::vector<Row> rows;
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
    for (const auto& [action, combo] : bindings) {
        if (std::optional<std::string> title = itemTitle(action, controller, locale))
            rows.push_back(Row{group, std::move(*title), {controller.app->keyName(combo)}, {}, Row::KeyJoin::alternatives});
    }
    // As file names are listed: letter case does not order them, digits compare by value.
    const Collator collator(locale.identifier(), Collator::Strength::secondary);
    std::ranges::stable_sort(rows, [&](const Row& left, const Row& right) { return collator(left.title, right.title); });
    return rows;
}

template <typename Item, typename Identifier> const Item* findByID(const std::vector<Item>& items, const Identifier& id)
{
    const auto found = std::ranges::find(items, id, &Item::id);
    return found == items.end() ? nullptr : &*found;
}

std::string clipTitle(const ClipID& clip, const PanelController& controller, const Locale& locale)
{
    const std::vector<ClipSummary> results = controller.app->panel->results.get();
    const ClipSummary* summary = findByID(results, clip);
    if (!summary)
        return PanelUIStrings::toolsSheetAClip(locale);
    return ClipDescriptor(*summary, controller.details.get(clip), *controller.previewCache).title(locale);
}

} // namespace

std::vector<Row> rows(std::string_view filterText, const PanelController& controller, const Locale& locale)
{
    std::vector<Row> all = builtIn(controller, locale);
    std::ranges::move(globalRows(controller, locale), std::back_inserter(all));
    std::ranges::move(itemRows(controller, locale), std::back_inserter(all));
    return filter(std::move(all), filterText);
}

std::vector<Row> filter(std::vector<Row> rows, std::string_view filterText)
{
    const std::string_view trimmedText = trimmed(filterText, isSpaceOrTab);
    if (trimmedText.empty())
        return rows;
    std::erase_if(rows, [&](const Row& row) {
        return !ActionCatalog::matches(row.title, trimmedText)
            && std::ranges::none_of(row.keys, [&](const std::string& key) { return key.find(trimmedText) != std::string::npos; });
    });
    return rows;
}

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
        return PanelUIStrings::toolsSheetRunItem(AppModel::transformTitle(std::get<TransformID>(action.target())), locale);
    default:
        return std::nullopt;
    }
}

} // namespace tavlo::ShortcutSheet
