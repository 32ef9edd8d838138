// The panel commands whose keys the user can rebind, with their built-in key combinations.
//
// Key codes are the design's virtual key codes and modifiers its masks (KeyCombo). The
// `commandBindings` setting stores only its differences from `defaultCommandBindings()`, keyed by
// the command's case name.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tavlo {

enum class CommandID {
    paste,
    pastePlain,
    copy,
    cycleShape,
    quickLook,
    edit,
    delete_,
    pin,
    addToPinboard,
    rename,
    merge,
    split,
    enqueue,
    openSource,
    showActions,
    nextFilter,
    previousFilter,
};

template <> struct RawValues<CommandID> {
    static constexpr std::array<std::string_view, 17> texts{
        "paste",  "pastePlain", "copy",  "cycleShape", "quickLook",  "edit",        "delete",     "pin",           "addToPinboard",
        "rename", "merge",      "split", "enqueue",    "openSource", "showActions", "nextFilter", "previousFilter"};
};

using CommandBindings = std::unordered_map<CommandID, KeyCombo>;

// The command's built-in key combination; `split` has none.
std::optional<KeyCombo> defaultKeyCombo(CommandID command);

// Every command that has a built-in key combination, with it: 16 entries, no `split`.
CommandBindings defaultCommandBindings();

} // namespace tavlo
