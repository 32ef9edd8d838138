// The modifier that, held with a number key, pastes one of the first clips from the panel.
// Stored by the case name.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class QuickPasteModifier {
    command,
    control,
};

template <> struct RawValues<QuickPasteModifier> {
    static constexpr std::array<std::string_view, 2> texts{"command", "control"};
};

// The modifier mask the case stands for.
constexpr KeyCombo::Modifiers modifiers(QuickPasteModifier modifier)
{
    return modifier == QuickPasteModifier::command ? KeyCombo::Modifiers::command : KeyCombo::Modifiers::control;
}

} // namespace tavlo
