/*
 * Maps a key press to a find bar command: the letter selects a pair of commands and the whole
 * modifier set selects one of the two, with none for everything else.
 */
#include "TavloPanelUI/Query/FindBarCommand.h"

#include "TavloPanelUI/Keys/PanelKeyPress.h"

namespace tavlo {

std::optional<FindBarCommand> findBarCommand(const PanelKeyPress& press)
{
    using Modifiers = PanelKeyPress::Modifiers;
    if (press.key.keyCase != PanelKeyPress::Key::Case::character)
        return std::nullopt;
    const Modifiers command = Modifiers::ctrl;
    if (press.key.character == "f") {
        if (press.modifiers == command)
            return FindBarCommand::showFindInterface;
        if (press.modifiers == (command | Modifiers::alt))
            return FindBarCommand::showReplaceInterface;
    }
    // The letter is compared in lowercase even for the Shift combination, so the press must carry
    // "g" there too.
    if (press.key.character == "g") {
        if (press.modifiers == command)
            return FindBarCommand::nextMatch;
        if (press.modifiers == (command | Modifiers::shift))
            return FindBarCommand::previousMatch;
    }
    return std::nullopt;
}

} // namespace tavlo
