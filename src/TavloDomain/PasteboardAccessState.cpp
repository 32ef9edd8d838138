// The text of each pasteboard access state.
#include "TavloDomain/PasteboardAccessState.h"

#include <cassert>

namespace tavlo {

std::string_view caseName(PasteboardAccessState state)
{
    switch (state) {
    case PasteboardAccessState::allowed:
        return "allowed";
    case PasteboardAccessState::notYetAsked:
        return "notYetAsked";
    case PasteboardAccessState::ask:
        return "ask";
    case PasteboardAccessState::denied:
        return "denied";
    case PasteboardAccessState::unknown:
        return "unknown";
    }
    assert(false && "unknown pasteboard access state");
    return "unknown";
}

} // namespace tavlo
