#include "TavloSystem/AccessibilityWindowContextProvider.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Suspension.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Desktop/AtspiDesktop.h"
#include "TavloSystem/BudgetedAccessibilityElement.h"
#include "TavloSystem/BrowserURLResolver.h"
#include "TavloSystem/DesktopApplications.h"
#include "TavloSystem/DisplayNames.h"
#include "TavloSystem/X11ApplicationNode.h"

#include <algorithm>
#include <mutex>

namespace tavlo {
namespace {

const Duration elementMessagingTimeout = Duration::milliseconds(50);

AccessibilityWindowContextProvider::Environment liveEnvironment(std::shared_ptr<DesktopApplications> applications)
{
    AccessibilityWindowContextProvider::Environment environment;
    if (!applications) {
        environment.isTrusted = [] { return false; };
        return environment;
    }
    std::shared_ptr<AtspiDesktop> atspi = AtspiDesktop::connect();
    auto makeApplication = [applications, atspi](std::int32_t pid, AccessibilityBudget budget) {
        return std::make_shared<BudgetedAccessibilityElement>(std::make_shared<X11ApplicationNode>(applications, atspi, pid), budget,
                                                              elementMessagingTimeout);
    };
    environment.isTrusted = [] { return true; };
    environment.bundleID = [applications](std::int32_t pid) { return applications->bundleID(pid); };
    environment.application = makeApplication;
    environment.scheduleDeadline = [](Duration delay, std::function<void()> handler) {
        SystemContinuousClock& clock = SystemContinuousClock::shared();
        const Duration clamped = std::clamp(delay, Duration(), Duration::days(1));
        clock.scheduleAt(clock.now() + clamped, std::move(handler));
    };
    // The focused element of the desktop is the one of the front application.
    environment.systemWide = [applications, makeApplication](AccessibilityBudget budget) -> std::shared_ptr<AccessibilityElement> {
        const auto pid = applications->frontmostPID();
        return pid ? makeApplication(*pid, budget) : nullptr;
    };
    auto names = std::make_shared<DisplayNames>([applications] { return applications->desktop().monitors(); });
    environment.displayName = [names](const ScreenRect& rect) { return names->nameOf(rect); };
    return environment;
}

std::shared_ptr<DesktopApplications> liveApplications()
{
    try {
        return std::make_shared<DesktopApplications>();
    } catch (const X11Error&) {
        return nullptr;
    }
}

} // namespace

// One request: the budget, the partial result and the completion slot that the reading, the
// time-out handler and the caller share. Whoever completes first delivers; later completions
// do nothing.
template <typename Result> struct AccessibilityWindowContextProvider::Request {
    AccessibilityBudget budget;
    Locked<Result> partial;
    std::mutex mutex;
    bool completed = false;
    bool suspended = false;
    Result result;
    Suspension suspension;

    // True when this call delivered the result.
    bool complete(Result value)
    {
        {
            std::lock_guard lock(mutex);
            if (completed)
                return false;
            completed = true;
            result = std::move(value);
        }
        suspension.wake();
        return true;
    }

    void setPartial(const Result& value)
    {
        partial.withLock([&](Result& stored) { stored = value; });
    }
};

AccessibilityWindowContextProvider::AccessibilityWindowContextProvider() : AccessibilityWindowContextProvider(liveApplications())
{
}

AccessibilityWindowContextProvider::AccessibilityWindowContextProvider(std::shared_ptr<DesktopApplications> applications)
    : environment_(liveEnvironment(std::move(applications))), clock_(SystemContinuousClock::shared()),
      ownExecutor_(std::make_unique<SerialExecutor>()), readingExecutor_(*ownExecutor_), logger_(Log::logger(Log::Category::capture))
{
}

AccessibilityWindowContextProvider::AccessibilityWindowContextProvider(Environment environment, ContinuousClock& clock,
                                                                       Executor& readingExecutor)
    : environment_(std::move(environment)), clock_(clock), readingExecutor_(readingExecutor), logger_(Log::logger(Log::Category::capture))
{
}

AccessibilityWindowContextProvider::~AccessibilityWindowContextProvider() = default;

template <typename Result>
Task<Result> AccessibilityWindowContextProvider::run(Duration timeout, std::function<void(std::shared_ptr<Request<Result>>)> reading,
                                                     bool logsTimeout)
{
    if (timeout <= Duration() || !environment_.isTrusted())
        co_return Result{};
    auto request = std::make_shared<Request<Result>>();
    request->budget = AccessibilityBudget::startingNow(clock_, timeout);

    struct Awaiter {
        AccessibilityWindowContextProvider* provider;
        std::shared_ptr<Request<Result>> request;
        std::function<void(std::shared_ptr<Request<Result>>)>* reading;
        Duration timeout;
        bool logsTimeout;

        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> caller)
        {
            request->suspension.prepare(caller);
            // Kept from here, after `prepare`, so that an early answer cannot wake a caller that
            // is not yet suspended; a closed provider reads nothing.
            const std::weak_ptr<Request<Result>> pending = request;
            if (!provider->keepPending(pending, [pending] {
                    if (const auto waiting = pending.lock())
                        waiting->complete(waiting->partial.copy());
                })) {
                request->complete(Result{});
                return request->suspension.finishSuspending();
            }
            provider->readingExecutor_.execute([request = request, reading = *reading] { reading(request); });
            provider->environment_.scheduleDeadline(timeout + grace(),
                                                    [request = request, logger = provider->logger_, logsTimeout = logsTimeout] {
                                                        const Result partial = request->partial.copy();
                                                        if (request->complete(partial) && logsTimeout)
                                                            logger.notice("Window context timed out; returning a partial result");
                                                    });
            return request->suspension.finishSuspending();
        }
        Result await_resume() const
        {
            std::lock_guard lock(request->mutex);
            return request->result;
        }
    };
    // A named awaiter (see rule 3 in Task.h).
    Awaiter awaiter{this, request, &reading, timeout, logsTimeout};
    Result result = co_await awaiter;
    co_return result;
}

Task<WindowContext> AccessibilityWindowContextProvider::context(std::int32_t pid, Duration timeout)
{
    return run<WindowContext>(
        timeout, [this, pid](std::shared_ptr<Request<WindowContext>> request) { readContext(request, pid); }, true);
}

Task<FocusedTextGeometry> AccessibilityWindowContextProvider::focusedTextGeometry(Duration timeout)
{
    return run<FocusedTextGeometry>(
        timeout, [this](std::shared_ptr<Request<FocusedTextGeometry>> request) { readGeometry(request); }, false);
}

bool AccessibilityWindowContextProvider::keepPending(std::weak_ptr<void> request, std::function<void()> answerNow)
{
    std::lock_guard lock(pendingMutex_);
    if (closed_)
        return false;
    std::erase_if(pending_, [](const PendingRequest& each) { return each.request.expired(); });
    pending_.push_back({std::move(request), std::move(answerNow)});
    return true;
}

void AccessibilityWindowContextProvider::close()
{
    std::vector<PendingRequest> waiting;
    {
        std::lock_guard lock(pendingMutex_);
        closed_ = true;
        waiting.swap(pending_);
    }
    for (const PendingRequest& each : waiting)
        each.answerNow();
}

void AccessibilityWindowContextProvider::readContext(const std::shared_ptr<Request<WindowContext>>& request, std::int32_t pid)
{
    const AccessibilityBudget& budget = request->budget;
    if (budget.isSpent()) {
        request->complete(request->partial.copy());
        return;
    }
    const auto application = environment_.application(pid, budget);
    if (!application) {
        request->complete(request->partial.copy());
        return;
    }
    const auto bundle = environment_.bundleID(pid);
    auto window = application->element("AXFocusedWindow");
    if (!window)
        window = application->element("AXMainWindow");
    WindowContext local;
    if (!window) {
        request->complete(local);
        return;
    }
    if (const auto title = window->value("AXTitle")) {
        if (const auto* text = std::get_if<std::string>(&*title); text && !text->empty()) {
            local.windowTitle = *text;
            request->setPartial(local);
        }
    }
    const auto resolver = BrowserURLResolver::resolver(bundle);
    if (const auto document = window->url("AXDocument")) {
        if (document->hasScheme("file"))
            local.documentPath = percentDecoded(document->path());
        else if (!resolver)
            local.url = BrowserURLResolver::acceptedURL(document);
        request->setPartial(local);
    }
    if (resolver && !budget.isSpent()) {
        if (auto address = resolver->resolve(*application, *window, budget)) {
            local.url = std::move(address);
            request->setPartial(local);
        }
    }
    if (budget.isSpent()) {
        request->complete(local);
        return;
    }
    if (const auto frame = window->frame()) {
        if (auto name = environment_.displayName(*frame)) {
            local.display = std::move(name);
            request->setPartial(local);
        }
    }
    request->complete(local);
}

void AccessibilityWindowContextProvider::readGeometry(const std::shared_ptr<Request<FocusedTextGeometry>>& request)
{
    if (request->budget.isSpent()) {
        request->complete(request->partial.copy());
        return;
    }
    const auto system = environment_.systemWide(request->budget);
    if (!system) {
        request->complete(request->partial.copy());
        return;
    }
    const auto focused = system->element("AXFocusedUIElement");
    if (!focused) {
        request->complete(FocusedTextGeometry{});
        return;
    }
    FocusedTextGeometry local;
    local.caretRect = focused->selectionBounds();
    request->setPartial(local);
    local.elementFrame = focused->frame();
    request->complete(local);
}

} // namespace tavlo
