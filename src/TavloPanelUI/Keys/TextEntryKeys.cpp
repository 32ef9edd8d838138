/*
 * Wraps a field so that a bare Return runs one callback and the exit command runs the other.
 */
#include "TavloPanelUI/Keys/TextEntryKeys.h"

#include "Platform/UI/Input/ExitCommand.h"
#include "Platform/UI/Input/KeyPress.h"

namespace tavlo {

ui::View endingTextEntry(const ui::View& field, std::function<void()> onReturn, std::function<void()> onExit)
{
    return field
        .onKeyPress([onReturn = std::move(onReturn)](const ui::KeyPress& press) {
            // Shift+Return or any other modified Return is reported as not handled.
            if (press.key != ui::KeyPress::Key::enter || !press.modifiers.isEmpty())
                return false;
            onReturn();
            return true;
        })
        .modifier(ui::OnExitCommand{std::move(onExit)});
}

} // namespace tavlo
