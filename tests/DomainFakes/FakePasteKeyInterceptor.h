// Paste-key interception without a keyboard: records activations and deactivations, can refuse to
// activate or hold an activation at its gate, and lets a test press the paste key, which asks the
// handler as the real interceptor does, and send issues.
#pragma once

#include "TavloDomain/PasteKeyIntercepting.h"
#include "TestSupport/Gate.h"

#include <exception>
#include <optional>

namespace tavlo::testing {

class FakePasteKeyInterceptor final : public PasteKeyIntercepting {
public:
    // Activations wait here after they are counted; open by default.
    Gate activationGate;

    // The next activations throw this, until cleared.
    void setRefusal(std::exception_ptr refusal) { refusal_ = std::move(refusal); }
    bool isActive() const { return handler_.has_value(); }
    int activations() const { return activations_; }
    int deactivations() const { return deactivations_; }
    // The paste key pressed in the application in front: the handler's payload, or none when
    // interception is off or the handler lets the key through.
    Task<std::optional<PasteboardPayload>> press();
    void send(InterceptionIssue issue) const { issueContinuation_.yield(issue); }
    void finishIssues() const { issueContinuation_.finish(); }

    Task<void> activate(Handler handler) override;
    Task<void> deactivate() override;
    AsyncStream<InterceptionIssue> issues() override;

private:
    std::exception_ptr refusal_;
    std::optional<Handler> handler_;
    int activations_ = 0;
    int deactivations_ = 0;
    AsyncStream<InterceptionIssue>::Continuation issueContinuation_;
};

} // namespace tavlo::testing
