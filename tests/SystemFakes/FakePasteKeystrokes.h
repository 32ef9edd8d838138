// A paste keystroke poster over fakes: the given synthesizer and clipboard, a front window of no
// known class (so Ctrl+V) and a PRIMARY of its own.
#pragma once

#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePasteboard.h"
#include "TavloSystem/PasteKeystrokePoster.h"

#include <memory>

namespace tavlo::testing {

inline std::shared_ptr<PasteKeystrokePoster> pasteKeystrokes(std::shared_ptr<KeystrokeSynthesizing> synthesizer,
                                                             std::shared_ptr<PasteboardAccessing> clipboard)
{
    return std::make_shared<PasteKeystrokePoster>(PasteKeystrokePoster::Services{
        std::move(synthesizer), std::make_shared<FakeFrontmostAppTracker>(), std::move(clipboard), std::make_shared<FakePasteboard>()});
}

} // namespace tavlo::testing
