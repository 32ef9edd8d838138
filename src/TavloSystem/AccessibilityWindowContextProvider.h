// Where the user is working: the front window's title, page address or document, and screen,
// and where the text cursor is, read within a hard time limit.
//
// Another application can stall its answers, so each request runs under one budget: the caller
// gets its answer no later than the time-out plus 20 ms, with whatever had been read by then.
// Readings run one at a time on the provider's own executor and keep going after a time-out,
// their late result dropped. Titles and frames come from the window manager; addresses,
// documents and the focused text from AT-SPI when the accessibility bus is on.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/AccessibilityBudget.h"
#include "TavloSystem/AccessibilityElement.h"
#include "TavloSystem/WindowContextProviding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class DesktopApplications;
class SerialExecutor;

class AccessibilityWindowContextProvider final : public WindowContextProviding {
public:
    static constexpr Duration grace() { return Duration::milliseconds(20); }

    struct Environment {
        std::function<bool()> isTrusted;
        std::function<std::optional<std::string>(std::int32_t pid)> bundleID;
        std::function<std::shared_ptr<AccessibilityElement>(std::int32_t pid, AccessibilityBudget)> application;
        // Runs the handler once, after the duration, on a thread of the clock.
        std::function<void(Duration, std::function<void()>)> scheduleDeadline;
        std::function<std::shared_ptr<AccessibilityElement>(AccessibilityBudget)> systemWide;
        std::function<std::optional<std::string>(const ScreenRect&)> displayName;
    };

    // The live desktop of $DISPLAY (nothing is read without an X server).
    AccessibilityWindowContextProvider();
    explicit AccessibilityWindowContextProvider(std::shared_ptr<DesktopApplications> applications);
    // Readings run on `readingExecutor`, deadlines and budgets on `clock`.
    AccessibilityWindowContextProvider(Environment environment, ContinuousClock& clock, Executor& readingExecutor);
    ~AccessibilityWindowContextProvider() override;

    Task<WindowContext> context(std::int32_t pid, Duration timeout) override;
    Task<FocusedTextGeometry> focusedTextGeometry(Duration timeout) override;
    void close() override;

private:
    template <typename Result> struct Request;
    template <typename Result>
    Task<Result> run(Duration timeout, std::function<void(std::shared_ptr<Request<Result>>)> reading, bool logsTimeout);

    void readContext(const std::shared_ptr<Request<WindowContext>>& request, std::int32_t pid);
    void readGeometry(const std::shared_ptr<Request<FocusedTextGeometry>>& request);
    // False once closed; otherwise remembers how to answer the request early.
    bool keepPending(std::weak_ptr<void> request, std::function<void()> answerNow);

    struct PendingRequest {
        std::weak_ptr<void> request;
        std::function<void()> answerNow; // with what the reading has so far
    };

    Environment environment_;
    ContinuousClock& clock_;
    std::unique_ptr<SerialExecutor> ownExecutor_;
    Executor& readingExecutor_;
    Logger logger_;
    std::mutex pendingMutex_;
    std::vector<PendingRequest> pending_;
    bool closed_ = false;
};

} // namespace tavlo
