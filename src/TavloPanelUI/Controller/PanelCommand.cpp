/*
 * Builds command values and translates rebindable key identifiers into them. The private `with`
 * helpers back the named factories in the header, each filling one kind of payload, and
 * `panelCommand` uses those factories where a key needs a payload.
 */
#include "TavloPanelUI/Controller/PanelCommand.h"

#include "TavloSettings/CommandID.h"

namespace tavlo {

PanelCommand PanelCommand::withMove(Case commandCase, FocusMove to)
{
    // Starting from the plain case leaves the other payload fields at their defaults, which the
    // defaulted equality compares too.
    PanelCommand command(commandCase);
    command.focusMove = to;
    return command;
}

PanelCommand PanelCommand::withDirection(Case commandCase, VisualDirection to, ui::LayoutDirection in)
{
    PanelCommand command(commandCase);
    command.direction = to;
    command.layoutDirection = in;
    return command;
}

PanelCommand PanelCommand::withFlag(Case commandCase, bool flag)
{
    PanelCommand command(commandCase);
    command.flag = flag;
    return command;
}

// The number is stored as given, without a range check, so whoever carries the command out must
// cope with a scope or badge that does not exist.
PanelCommand PanelCommand::withNumber(Case commandCase, int number)
{
    PanelCommand command(commandCase);
    command.number = number;
    return command;
}

std::optional<PanelCommand> panelCommand(CommandID id)
{
    using C = PanelCommand::Case;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new `CommandID`.
    switch (id) {
    case CommandID::paste:
        return PanelCommand(C::paste);
    case CommandID::pastePlain:
        return PanelCommand(C::pastePlain);
    case CommandID::copy:
        return PanelCommand(C::copy);
    case CommandID::cycleShape:
        // The key steps forward; no identifier here yields the backward step.
        return PanelCommand::cycleShape(true);
    case CommandID::quickLook:
        return PanelCommand(C::preview);
    case CommandID::edit:
        return PanelCommand(C::edit);
    case CommandID::delete_:
        return PanelCommand(C::delete_);
    case CommandID::pin:
        return PanelCommand(C::pin);
    case CommandID::addToPinboard:
        return PanelCommand(C::addToPinboard);
    case CommandID::rename:
        return PanelCommand(C::rename);
    case CommandID::merge:
        return PanelCommand(C::merge);
    case CommandID::split:
        return std::nullopt;
    case CommandID::enqueue:
        return PanelCommand(C::enqueue);
    case CommandID::openSource:
        return PanelCommand(C::open);
    case CommandID::showActions:
        return PanelCommand(C::actions);
    case CommandID::nextFilter:
        return PanelCommand::cycleScope(true);
    case CommandID::previousFilter:
        return PanelCommand::cycleScope(false);
    }
    // Reached when `id` holds a value outside the listed enumerators.
    return std::nullopt;
}

} // namespace tavlo
