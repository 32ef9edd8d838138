/*
 * Holds the handler given by activate and calls it on press, with plain unlocked members as its
 * state. A handler is in place only after activation has passed the gate without a refusal.
 */
#include "DomainFakes/FakePasteKeyInterceptor.h"

namespace tavlo::testing {

Task<std::optional<PasteboardPayload>> FakePasteKeyInterceptor::press()
{
    if (!handler_)
        co_return std::nullopt;
    // Copied so that a deactivate during the await cannot destroy the running handler.
    const Handler handler = *handler_;
    std::optional<PasteboardPayload> payload = co_await handler();
    co_return payload;
}

Task<void> FakePasteKeyInterceptor::activate(Handler handler)
{
    ++activations_;
    co_await activationGate.pass();
    // Read after the gate, so a refusal set while an activation waits still applies.
    if (refusal_)
        std::rethrow_exception(refusal_);
    handler_ = std::move(handler);
}

Task<void> FakePasteKeyInterceptor::deactivate()
{
    ++deactivations_;
    handler_.reset();
    co_return;
}

AsyncStream<InterceptionIssue> FakePasteKeyInterceptor::issues()
{
    auto [stream, continuation] = AsyncStream<InterceptionIssue>::make();
    issueContinuation_ = std::move(continuation);
    return std::move(stream);
}

} // namespace tavlo::testing
