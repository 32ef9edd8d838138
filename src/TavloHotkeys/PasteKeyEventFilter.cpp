#include "TavloHotkeys/PasteKeyEventFilter.h"

#include "TavloDomain/KeyCombo.h"

namespace tavlo {

bool PasteKeyEventFilter::isPastePress(std::int64_t keyCode, std::uint32_t modifiers, bool isOurs) const
{
    using Modifiers = KeyCombo::Modifiers;
    const Modifiers four{Modifiers::command, Modifiers::shift, Modifiers::option, Modifiers::control};
    return keyCode == pasteKeyCode && !isOurs && (Modifiers(modifiers) & four) == Modifiers::command;
}

} // namespace tavlo
