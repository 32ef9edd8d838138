// The panel commands whose keys the user can rebind.
#include "TavloSettings/CommandID.h"

namespace tavlo {
namespace {

constexpr KeyCombo combo(std::uint32_t keyCode, KeyCombo::Modifiers modifiers = {})
{
    return KeyCombo{keyCode, modifiers};
}

} // namespace

std::optional<KeyCombo> defaultKeyCombo(CommandID command)
{
    using Modifiers = KeyCombo::Modifiers;
    switch (command) {
    case CommandID::paste:
        return combo(36);
    case CommandID::pastePlain:
        return combo(36, Modifiers::shift);
    case CommandID::copy:
        return combo(8, Modifiers::command);
    case CommandID::cycleShape:
        return combo(48);
    case CommandID::quickLook:
        return combo(16, Modifiers::command);
    case CommandID::edit:
        return combo(14, Modifiers::command);
    case CommandID::delete_:
        return combo(51, Modifiers::command);
    case CommandID::pin:
        return combo(35, Modifiers::command);
    case CommandID::addToPinboard:
        return combo(11, Modifiers::command);
    case CommandID::rename:
        return combo(15, Modifiers::command);
    case CommandID::merge:
        return combo(46, Modifiers::shift | Modifiers::command);
    case CommandID::split:
        return std::nullopt;
    case CommandID::enqueue:
        return combo(32, Modifiers::command);
    case CommandID::openSource:
        return combo(31, Modifiers::command);
    case CommandID::showActions:
        return combo(40, Modifiers::command);
    case CommandID::nextFilter:
        return combo(30, Modifiers::command);
    case CommandID::previousFilter:
        return combo(33, Modifiers::command);
    }
    return std::nullopt;
}

CommandBindings defaultCommandBindings()
{
    CommandBindings bindings;
    for (const auto command : allCases<CommandID>()) {
        if (const auto keyCombo = defaultKeyCombo(command))
            bindings.emplace(command, *keyCombo);
    }
    return bindings;
}

} // namespace tavlo
