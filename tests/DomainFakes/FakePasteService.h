// Pasting as a test scripts it: every request gets the outcome set (pasted at first) or throws the
// failure set, and every clipboard write throws the copy failure set; requests and the clipboard
// copies written are recorded.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/PastePerforming.h"

#include <exception>
#include <vector>

namespace tavlo::testing {

class FakePasteService final : public PastePerforming {
public:
    void setOutcome(PasteOutcome outcome);
    void setFailure(std::exception_ptr failure);
    void setCopyFailure(std::exception_ptr failure);

    std::vector<PasteRequest> requests() const;
    std::vector<PasteboardPayload> copies() const;

    Task<PasteOutcome> perform(PasteRequest request) override;
    Task<void> copyToClipboard(PasteboardPayload payload, std::optional<ClipID> clip) override;

private:
    struct State {
        PasteOutcome outcome = PasteOutcome::pasted();
        std::exception_ptr failure;
        std::exception_ptr copyFailure;
        std::vector<PasteRequest> requests;
        std::vector<PasteboardPayload> copies;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
