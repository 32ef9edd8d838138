// One copy of the application per user library, decided on the session bus when a copy starts.
//
// The well-known name "com.pemtar.Tavlo" is the lock; an isolated run owns
// "com.pemtar.Tavlo.Isolated.d" and its data folder's key instead, so runs against different data
// folders never meet. A copy that gets the name launches. A copy that finds it taken:
//   - hands over when the owner runs the same program file, or in isolated mode always, and the
//     newcomer ends: a start that carries links leaves the owner as it is (the delegate forwards
//     the links, and only they act), any other start asks the owner to show itself ("Reopen");
//   - otherwise lets the versions decide (InstanceHandoff): an older newcomer shows the alert and
//     quits; else it asks the owner to quit, waits up to 5 s in steps of 0.1 s on the continuous
//     clock for that very process to end, then queues for the name and launches (and brings
//     itself up, as the copy it replaced was asked to), or quits with an error line when the
//     owner stays.
// A session bus that cannot be reached is no reason not to run: the copy then launches unguarded.
// Runs on the main executor; the bus calls are short and answer within their time-outs.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TavloAppCore/InstanceIdentity.h"
#include "TavloAppCore/RunningInstance.h"
#include "TavloAppCore/ShellLaunchOptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class SingleInstance {
public:
    static constexpr std::string_view busName = "com.pemtar.Tavlo";
    static constexpr std::string_view isolatedBusNamePrefix = "com.pemtar.Tavlo.Isolated.d";
    static constexpr Duration quitWait = Duration::seconds(5);
    static constexpr Duration quitPoll = Duration::milliseconds(100);

    enum class Outcome {
        launch, // this copy runs
        handedOver, // the running copy was asked to show itself; this one ends without error
        quit, // this copy gives way and ends
    };

    struct Result {
        Outcome outcome;
        // The copy handed over to, for forwarding links.
        std::optional<RunningInstance> running;
        // The copy this one launches in place of, asked to quit and gone: the start was the
        // user's "start it again", which that copy can no longer answer. Its last threads may
        // still hold the library's lock for a moment after its process reads as ended.
        std::optional<pid_t> replaced;
    };

    struct Context {
        std::shared_ptr<DBusConnection> connection;
        std::string busName;
        bool isolated = false;
        // The start carries links for the running copy: it is not asked to show itself.
        bool forwardsLinks = false;
        InstanceIdentity identity;
        ContinuousClock* clock = nullptr;
        // Tells the user that a newer copy runs and this one quits; returns once dismissed.
        std::function<Task<void>()> showNewerInstanceAlert;
    };

    // The name of this run: the shared one, or the isolated data folder's own.
    static std::string busNameFor(const ShellLaunchOptions& options);

    // Claims the name or settles with the copy that holds it. Never fails.
    static Task<Result> claim(Context context);

private:
    static Task<Result> giveWayOrTakeOver(Context context, RunningInstance running);
};

} // namespace tavlo
