/*
 * Turns a raw key press into the panel's own, decoding it first and then reading it through chords
 * built from the controller's key map at that moment.
 */
#include "TavloPanelUI/PanelKeyReading.h"

#include "Platform/UI/KeyPress.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelKeyChords.h"

namespace tavlo {

PanelKeyPress readPanelKey(const PanelController& controller, const ui::KeyPress& press)
{
    return PanelKeyChords(controller.keyMap()).read(PanelKeyPress::decoded(press));
}

} // namespace tavlo
