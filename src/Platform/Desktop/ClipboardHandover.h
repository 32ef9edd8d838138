// What became of the clipboard this process owned as it quits: handed to the desktop's clipboard
// manager, which keeps it for the applications that paste later, or gone with the process.
#pragma once

#include <string>
#include <vector>

namespace tavlo {

struct ClipboardHandover {
    enum class Outcome {
        notOwned, // nothing of ours was the clipboard's content
        handedOver, // the clipboard manager took the content
        noManager, // no clipboard manager runs; the content goes with this process
        refused, // the manager answered that it did not take it
        notAnswered, // the manager did not answer in time
    };

    Outcome outcome = Outcome::notOwned;
    // The types the clipboard held of ours, to say what a failed handover lost.
    std::vector<std::string> targets;
};

} // namespace tavlo
