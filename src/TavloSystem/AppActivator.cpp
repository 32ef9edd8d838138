#include "TavloSystem/AppActivator.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Desktop/ProcessExitWatcher.h"
#include "TavloSystem/DesktopApplications.h"

#include <algorithm>

namespace tavlo {

AppActivator::Environment AppActivator::liveEnvironment(std::shared_ptr<DesktopApplications> applications)
{
    Environment environment;
    environment.frontmostPID = [applications] { return applications->frontmostPID(); };
    environment.isRunning = [](std::int32_t pid) { return ProcessExitWatcher::isRunning(pid); };
    environment.requestActivation = [applications](std::int32_t pid) {
        return ProcessExitWatcher::isRunning(pid) && applications->requestActivation(pid);
    };
    environment.clock = &SystemContinuousClock::shared();
    return environment;
}

AppActivator::AppActivator() : AppActivator(std::make_shared<DesktopApplications>())
{
}

AppActivator::AppActivator(std::shared_ptr<DesktopApplications> applications) : AppActivator(liveEnvironment(std::move(applications)))
{
}

AppActivator::AppActivator(Environment environment) : environment_(std::move(environment)), logger_(Log::logger(Log::Category::paste))
{
    assert(environment_.clock);
}

Task<bool> AppActivator::activate(RunningAppHandle app, Duration timeout)
{
    const std::int32_t pid = app.pid;
    ContinuousClock& clock = *environment_.clock;
    const Duration deadline = clock.now() + timeout;
    if (environment_.frontmostPID() == pid)
        co_return true;
    if (!environment_.requestActivation(pid)) {
        logger_.notice("Activation request refused or app not running");
        co_return false;
    }
    for (;;) {
        const Duration now = clock.now();
        if (now >= deadline) {
            logger_.notice("Activation did not complete within the timeout");
            co_return false;
        }
        const bool slept = co_await clock.sleep(std::min(deadline - now, environment_.pollInterval));
        if (!slept)
            co_return false;
        const auto front = environment_.frontmostPID();
        const bool running = environment_.isRunning(pid);
        if (front == pid)
            co_return true;
        if (!running) {
            logger_.notice("Activation target terminated while waiting");
            co_return false;
        }
    }
}

} // namespace tavlo
