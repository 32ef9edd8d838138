/*
 * Moves chords between Super and Ctrl in both directions. `read` turns a Ctrl press into the Super
 * chord it stands for, and `pressedModifiers` finds the modifiers to hold for a chord of the map,
 * which `keycapText` then spells. Both rest on `bindsCtrl`, so for a chord of the map the keycap
 * and the reading of the press follow one rule.
 */
#include "TavloPanelUI/Keys/PanelKeyChords.h"

#include "Platform/Desktop/DesktopKeyNames.h"
#include "Platform/Text/CaseMapping.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloPanelUI/Overlays/OverlayKeys.h"

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

using Mods = PanelKeyPress::Modifiers;
using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;

struct CtrlChord {
    Key key;
    Mods modifiers;
};

// Ctrl chords the panel uses outside the key map: the query field's editing keys and the
// overlays' numbered rows (Ctrl+1 to Ctrl+9).
const std::vector<CtrlChord>& ctrlChordsOutsideMap()
{
    // Built on the first call and shared afterwards. `bindsCtrl` compares modifiers as a whole, so
    // a variant with Shift needs its own entry.
    static const std::vector<CtrlChord> chords = [] {
        std::vector<CtrlChord> list;
        for (std::string_view letter : {"a", "c", "v", "x", "y", "z"})
            list.push_back({Key::characterKey(letter), Mods::ctrl});
        list.push_back({Key::characterKey("z"), Mods::ctrl | Mods::shift});
        for (KeyCase editing : {KeyCase::left, KeyCase::right, KeyCase::home, KeyCase::end}) {
            list.push_back({Key(editing), Mods::ctrl});
            list.push_back({Key(editing), Mods::ctrl | Mods::shift});
        }
        list.push_back({Key(KeyCase::backspace), Mods::ctrl});
        list.push_back({Key(KeyCase::forwardDelete), Mods::ctrl});
        for (int digit = 1; digit <= OverlayKeys::numberedRows; ++digit)
            list.push_back({Key::digitKey(digit), OverlayKeys::rowModifiers});
        return list;
    }();
    return chords;
}

PanelKeyPress withModifiers(const PanelKeyPress& press, Mods modifiers)
{
    PanelKeyPress changed = press;
    changed.modifiers = modifiers;
    return changed;
}

bool isSuperChord(Mods modifiers)
{
    return modifiers.contains(Mods::super) && !modifiers.contains(Mods::ctrl);
}

// The panel's bits as the stored shortcuts' modifier mask, which the desktop's key names read.
std::uint32_t designMask(Mods modifiers)
{
    // The stored command bit stands for Ctrl and the control bit for Super. This undoes
    // `panelModifiers(KeyCombo::Modifiers)`, so the two mappings must change together.
    KeyCombo::Modifiers mask;
    if (modifiers.contains(Mods::ctrl))
        mask.insert(KeyCombo::Modifiers::command);
    if (modifiers.contains(Mods::alt))
        mask.insert(KeyCombo::Modifiers::option);
    if (modifiers.contains(Mods::super))
        mask.insert(KeyCombo::Modifiers::control);
    if (modifiers.contains(Mods::shift))
        mask.insert(KeyCombo::Modifiers::shift);
    return mask.rawValue;
}

} // namespace

std::string PanelKeyChords::keyName(const Key& key)
{
    if (std::optional<std::uint16_t> code = PanelKeyCodes::keyCode(key))
        return KeyComboText::keyName(*code);
    // A character outside the key code table, such as "é", has no code to look up and is named by
    // its own capital.
    return uppercased(key.character);
}

PanelKeyPress PanelKeyChords::read(const PanelKeyPress& press) const
{
    if (!press.modifiers.contains(Mods::ctrl) || press.modifiers.contains(Mods::super))
        return press;
    const PanelKeyPress chord = withModifiers(press, press.modifiers.without(Mods::ctrl) | Mods::super);
    // A Ctrl chord with a use of its own wins. Without a command on the Super side the press is
    // returned untouched, so the focused control still gets the Ctrl chord that was typed.
    if (bindsCtrl(press) || !map_.command(chord, PanelKeyChords::widestContext))
        return press;
    return chord;
}

PanelKeyPress::Modifiers PanelKeyChords::pressedModifiers(const Key& key, Mods design) const
{
    // A chord that already holds Ctrl, such as Super+Ctrl+3, has no free Ctrl form and is shown as
    // designed.
    if (!isSuperChord(design))
        return design;
    const Mods ctrlForm = design.without(Mods::super) | Mods::ctrl;
    const PanelKeyPress ctrlPress{key, ctrlForm, PanelKeyCodes::keyCode(key).value_or(PanelKeyPress::unknownKeyCode), std::nullopt};
    // Super+Left stays on Super because Ctrl+Left edits the query.
    return bindsCtrl(ctrlPress) ? design : ctrlForm;
}

std::string PanelKeyChords::keycapText(const Key& key, Mods design) const
{
    return DesktopKeyNames::combination(designMask(pressedModifiers(key, design)), keyName(key));
}

bool PanelKeyChords::bindsCtrl(const PanelKeyPress& ctrlPress) const
{
    const auto& outside = ctrlChordsOutsideMap();
    const bool usedOutsideMap = std::ranges::any_of(
        outside, [&](const CtrlChord& chord) { return chord.modifiers == ctrlPress.modifiers && chord.key == ctrlPress.key; });
    // Asking in one fixed context keeps a chord from switching between Ctrl and Super as the query
    // or its selection changes.
    return usedOutsideMap || map_.command(ctrlPress, PanelKeyChords::widestContext).has_value();
}

} // namespace tavlo
