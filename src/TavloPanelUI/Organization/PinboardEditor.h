// The card in which the user names a new pinboard or changes an existing one's name, colour, icon
// and global shortcut, shown in the popover of the add button (a new one) or of the pinboard's tab
// (an existing one). Its state lives in a PinboardEditorModel made when the card shows and
// dropped when it closes; the name field takes the focus on showing, and Return there or the
// primary button saves. "Emoji…" in the icon menu shows a small field and the emoji palette
// (CharacterPalette.h) under it.
#pragma once

#include "TavloPanelUI/Organization/OrganizationUIState.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PinboardEditor {
    enum class Field { name, color, emoji };

    std::shared_ptr<PanelController> controller;
    OrganizationUIState::PinboardEditing editing;

    ui::View body(ui::Context& context) const;
    bool operator==(const PinboardEditor&) const = default;
};

} // namespace tavlo
