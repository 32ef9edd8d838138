// Keycaps from the key map: the table of first chords per command, built once per key map.
#include "TavloPanelUI/Keys/PanelKeycaps.h"

#include "Platform/UI/Context.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/KeyNameCache.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Keys/PanelKeyChords.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <utility>
#include <vector>

namespace tavlo {

namespace {

using Mods = PanelKeyPress::Modifiers;

// A keycap names a key even where the panel reads it only in the shelf or with an empty query.
constexpr PanelKeyMap::Context keycapContext = PanelKeyChords::widestContext;

// Every modifier set, the fewest modifiers first, so a command's plainest chord names it (Down
// before Ctrl+N, Ctrl+/ before Ctrl+Shift+K).
const std::array<Mods, 16>& modifierSetsByCount()
{
    static const std::array<Mods, 16> sets = [] {
        std::array<Mods, 16> all;
        for (std::uint8_t raw = 0; raw < 16; ++raw)
            all[raw] = Mods::fromRaw(raw);
        std::ranges::stable_sort(all, {}, [](Mods mods) { return std::popcount(mods.raw()); });
        return all;
    }();
    return sets;
}

PanelKeyPress pressOf(const PanelKeyPress::Key& key, Mods modifiers)
{
    return PanelKeyPress{key, modifiers, PanelKeyCodes::keyCode(key).value_or(PanelKeyPress::unknownKeyCode), std::nullopt};
}

// A binding's combination as the user presses it: a Super chord that the panel reads from Ctrl
// is shown with Ctrl.
KeyCombo pressedCombo(const KeyCombo& combo, const PanelKeyPress::Key& key, const PanelKeyChords& chords)
{
    const Mods design = panelModifiers(combo.modifiers);
    if (chords.pressedModifiers(key, design) == design)
        return combo;
    KeyCombo pressed = combo;
    pressed.modifiers.remove(KeyCombo::Modifiers::control);
    pressed.modifiers.insert(KeyCombo::Modifiers::command);
    return pressed;
}

} // namespace

struct PanelKeycaps::Table {
    PanelKeyMap map;
    // The first chord the map reads as each command, in the order of the search.
    std::vector<std::pair<PanelCommand, PanelKeyPress>> firstChords;

    explicit Table(PanelKeyMap keyMap) : map(std::move(keyMap))
    {
        for (const Mods modifiers : modifierSetsByCount()) {
            for (const PanelKeyPress::Key& key : map.builtInKeys()) {
                const PanelKeyPress press = pressOf(key, modifiers);
                const std::optional<PanelCommand> command = map.command(press, keycapContext);
                if (command
                    && std::ranges::find(firstChords, *command, &std::pair<PanelCommand, PanelKeyPress>::first) == firstChords.end())
                    firstChords.emplace_back(*command, press);
            }
        }
    }

    // One table per key map in use; the panel, Settings and onboarding share the user's.
    static std::shared_ptr<const Table> of(const PanelKeyMap& map)
    {
        static std::mutex mutex;
        static std::shared_ptr<const Table> last;
        {
            const std::scoped_lock lock(mutex);
            if (last && last->map == map)
                return last;
        }
        auto made = std::make_shared<const Table>(map);
        const std::scoped_lock lock(mutex);
        last = made;
        return made;
    }
};

PanelKeycaps::PanelKeycaps() : PanelKeycaps(PanelKeyMap{}, [](const KeyCombo& combo) { return KeyComboText::string(combo); })
{
}

PanelKeycaps::PanelKeycaps(PanelKeyMap map, BindingNames names) : map_(std::move(map)), names_(std::move(names)), table_(Table::of(map_))
{
}

PanelKeycaps PanelKeycaps::of(const KeycapInputs& inputs)
{
    return PanelKeycaps(PanelKeyMap::fromPreferences(*inputs.preferences), [keyNames = inputs.keyNames](const KeyCombo& combo) {
        return keyNames ? keyNames->keyName(combo) : KeyComboText::string(combo);
    });
}

PanelKeycaps PanelKeycaps::of(const AppModel& app)
{
    return of(KeycapInputs{app.preferences, app.keyNames});
}

PanelKeycaps PanelKeycaps::observing(ui::Context& context, const KeycapInputs& inputs)
{
    context.observe(inputs.preferences->commandBindings);
    context.observe(inputs.preferences->quickPasteModifier);
    if (inputs.keyNames)
        context.observe(inputs.keyNames->keyNames);
    return of(inputs);
}

PanelKeycaps PanelKeycaps::observing(ui::Context& context, const AppModel& app)
{
    return observing(context, KeycapInputs{app.preferences, app.keyNames});
}

std::optional<std::string> PanelKeycaps::command(const PanelCommand& command) const
{
    const PanelKeyChords chords(map_);
    // The user's binding first, in the map's own order of bindings, where no guard or earlier
    // binding has taken its chord.
    std::vector<std::pair<std::string_view, CommandID>> bound;
    for (const auto& [id, combo] : map_.bindings()) {
        if (panelCommand(id) == command)
            bound.emplace_back(rawValue(id), id);
    }
    std::ranges::sort(bound);
    for (const auto& [name, id] : bound) {
        const KeyCombo& combo = map_.bindings().at(id);
        const std::optional<PanelKeyPress::Key> key = PanelKeyCodes::key(combo.keyCode);
        if (key && map_.command(pressOf(*key, panelModifiers(combo.modifiers)), keycapContext) == command)
            return names_(pressedCombo(combo, *key, chords));
    }
    const std::optional<PanelKeyPress> press = pressFor(command);
    if (!press)
        return std::nullopt;
    return chords.keycapText(press->key, press->modifiers);
}

std::optional<std::string> PanelKeycaps::joined(const PanelCommand& first, const PanelCommand& second, std::string_view between) const
{
    const std::optional<PanelKeyPress> firstPress = pressFor(first);
    const std::optional<PanelKeyPress> secondPress = pressFor(second);
    if (!firstPress || !secondPress)
        return std::nullopt;
    if (firstPress->modifiers != secondPress->modifiers)
        return *command(first) + " " + *command(second);
    return chord(firstPress->key, firstPress->modifiers) + std::string(between) + PanelKeyChords::keyName(secondPress->key);
}

std::string PanelKeycaps::chord(const PanelKeyPress::Key& key, PanelKeyPress::Modifiers design) const
{
    return PanelKeyChords(map_).keycapText(key, design);
}

std::string PanelKeycaps::suffixed(std::string label, const std::optional<std::string>& keycap)
{
    if (keycap)
        label.append(" ").append(*keycap);
    return label;
}

std::optional<PanelKeyPress> PanelKeycaps::pressFor(const PanelCommand& command) const
{
    const auto& firsts = table_->firstChords;
    const auto found = std::ranges::find(firsts, command, &std::pair<PanelCommand, PanelKeyPress>::first);
    return found == firsts.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> panelKeycap(const AppModel& app, const PanelCommand& command)
{
    return PanelKeycaps::of(app).command(command);
}

} // namespace tavlo
