/*
 * Turns a view-layer key press into the panel's own form by decoding it before applying the
 * current map's chords.
 */
#include "TavloPanelUI/Keys/PanelKeyReading.h"

#include "Platform/UI/Input/KeyPress.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyChords.h"

namespace tavlo {

PanelKeyPress readPanelKey(const PanelController& controller, const ui::KeyPress& press)
{
    return PanelKeyChords(controller.keyMap()).read(PanelKeyPress::decoded(press));
}

} // namespace tavlo
