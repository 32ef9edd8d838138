/*
 * Decides at start-up whether this process runs, hands over or quits, with a name on the session
 * bus as the lock. The claim first asks for the name without queueing; if it is taken, the owner
 * is looked up and either handed over to or passed on to the version decision, which may wait for
 * the owner to end. Both name requests turn a bus error into a log line, so neither stops a
 * launch.
 */
#include "TavloAppCore/SingleInstance.h"

#include "Platform/Desktop/DBusError.h"
#include "TavloAppCore/InstanceHandoff.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/RuntimeFolder.h"

namespace tavlo {

namespace {

const Duration busTimeout = Duration::seconds(5);

Logger logger()
{
    return Log::logger(Log::Category::app);
}

// Queues for the name the previous owner is giving up: the bus hands it over once that owner's
// connection is gone.
void queueForName(const SingleInstance::Context& context)
{
    try {
        // The reply is dropped: callers launch whether the name came at once or is still queued
        // for.
        context.connection->requestName(context.busName, true, busTimeout);
    } catch (const DBusError& error) {
        logger().error("Claiming the single-instance name failed: {}", publicValue(std::string(error.what())));
    }
}

} // namespace

std::string SingleInstance::busNameFor(const ShellLaunchOptions& options)
{
    // The isolated prefix ends in a letter, so the last element of the name stays valid on D-Bus
    // even if the key starts with a digit.
    if (!options.dataDirectory)
        return std::string(busName);
    return std::string(isolatedBusNamePrefix) + RuntimeFolder::isolatedKey(*options.dataDirectory);
}

Task<SingleInstance::Result> SingleInstance::claim(Context context)
{
    DBusNameRequest request = DBusNameRequest::taken;
    try {
        request = context.connection->requestName(context.busName, false, busTimeout);
    } catch (const DBusError& error) {
        logger().error("The session bus is unreachable; running without the single-instance check: {}",
                       publicValue(std::string(error.what())));
        co_return Result{Outcome::launch, std::nullopt};
    }
    // Any answer but taken means that no other owner stands in the way.
    if (request != DBusNameRequest::taken)
        co_return Result{Outcome::launch, std::nullopt};

    std::optional<RunningInstance> running = RunningInstance::find(context.connection, context.busName);
    if (!running) {
        // The owner left meanwhile: take our turn behind whoever came first.
        queueForName(context);
        co_return Result{Outcome::launch, std::nullopt};
    }
    // The owner answered on the interface when it names its program file; an isolated run hands
    // over whatever program the owner runs.
    const std::optional<std::string> executable = running->executable();
    // An owner that names no program file is never handed over to, not even in isolated mode; the
    // versions decide instead.
    const bool sameInstallation = executable && (context.isolated || *executable == context.identity.executable);
    // The reopen call is skipped when links are forwarded; if it returns false, control falls
    // through to the version decision.
    if (sameInstallation && (context.forwardsLinks || running->reopen())) {
        logger().notice("Tavlo is already running (pid {}); handing over to it", publicValue(running->process().pid));
        co_return Result{Outcome::handedOver, std::move(running)};
    }
    Result result = co_await giveWayOrTakeOver(std::move(context), std::move(*running));
    co_return result;
}

Task<SingleInstance::Result> SingleInstance::giveWayOrTakeOver(Context context, RunningInstance running)
{
    const pid_t pid = running.process().pid;
    if (InstanceHandoff::decide(context.identity.version, running.version()) == InstanceHandoff::Decision::quitThisInstance) {
        logger().notice("A newer Tavlo (pid {}) is running; quitting", publicValue(pid));
        if (context.showNewerInstanceAlert)
            co_await context.showNewerInstanceAlert();
        co_return Result{Outcome::quit, std::nullopt};
    }

    logger().notice("Asking the running Tavlo (pid {}) to quit", publicValue(pid));
    running.quit();
    const Duration deadline = context.clock->now() + quitWait;
    while (!running.isTerminated() && context.clock->now() < deadline) {
        // A sleep that returns false ends the wait at once, without queueing for the name.
        const bool slept = co_await context.clock->sleep(quitPoll);
        if (!slept)
            co_return Result{Outcome::quit, std::nullopt};
    }
    // Tested again because the loop also ends at the deadline; an owner that went during the last
    // sleep still counts as gone.
    if (!running.isTerminated()) {
        logger().error("The running Tavlo did not quit; this instance leaves");
        co_return Result{Outcome::quit, std::nullopt};
    }
    queueForName(context);
    co_return Result{Outcome::launch, std::nullopt, pid};
}

} // namespace tavlo
