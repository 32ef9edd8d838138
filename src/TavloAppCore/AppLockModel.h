// The application lock: hides the clip library behind the desktop's authentication (polkit). Every
// entry point that shows, pastes or changes clip content asks `isLockedNow` first.
//
// The lock closes at launch when it is on, after the chosen time without activity (tested when
// asked; no timer runs), on the lock command, and when the system sleeps, the screens lock or the
// session is switched away (the root model calls `lock` then). It opens only after an
// authentication the user passed, or by `unlock` while the lock is off. One prompt is open at a
// time; concurrent requests wait for its outcome.
//
// Switching the lock on first asks the authenticator afresh whether it can authenticate at all:
// where polkit cannot (no policy installed, no authentication agent running) the switch is refused
// with authenticationFailed "unavailable" and the setting stays off, since the user could never
// unlock again. Switching it off asks the user to authenticate.
//
// The authenticator's calls may block (a polkit check waits up to seconds), so they run on
// `authenticationExecutor` (the thread pool), never on the main executor. Everything else runs on
// the main executor; the public observables are written only by the model.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/AuthenticationAvailability.h"
#include "TavloDomain/UserAuthenticating.h"
#include "TavloSupport/TimeSource.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class Preferences;

class AppLockModel final {
public:
    // One attempt: authenticated, or refused with "cancelled", "unavailable" or "failed".
    struct Outcome {
        bool authenticated;
        std::string refusal;

        static Outcome success() { return {true, {}}; }
        static Outcome refused(std::string detail) { return {false, std::move(detail)}; }
        bool operator==(const Outcome&) const = default;
    };

    // What the lock asks and reads, handed over at construction; each may be empty: without an
    // authenticator nothing unlocks a closed lock, without preferences the lock is off, without a
    // time source inactivity never locks.
    struct Links {
        std::shared_ptr<UserAuthenticating> authenticator;
        std::shared_ptr<Preferences> preferences;
        std::shared_ptr<const TimeSource> time;
    };

    // `main` and `authenticationExecutor` must outlive the model.
    AppLockModel(bool isLocked, AuthenticationAvailability availability, MainExecutor& main, Executor& authenticationExecutor,
                 Links links = {});

    // Goes from false to true each time the lock closes; what the lock hides then observes it.
    Observable<bool> isLocked;
    Observable<AuthenticationAvailability> availability; // what the authenticator can offer
    Observable<std::optional<UserFacingIssue>> issue; // the last refusal; cleared by a success

    // The links of `Links`; tests replace them.
    std::shared_ptr<UserAuthenticating> authenticator;
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<const TimeSource> time;

    bool isEnabled() const;
    // Applies the inactivity rule, then answers whether the library is hidden; always false while
    // the lock is off, whatever the flag holds.
    bool isLockedNow();
    // Notes user activity while unlocked.
    void noteActivity();
    void lock();
    // The lock command: locks when the lock is on.
    void lockNow();

    // Opens the lock after the user authenticated (at once while the lock is off).
    Task<ActionResult> unlock(std::string reason);
    // Whether the caller may go on, prompting when locked.
    Task<bool> ensureUnlocked(std::string reason);
    // Switches the lock on (only where the authenticator can authenticate) or off (after the user
    // authenticated).
    Task<ActionResult> setEnabled(bool enabled, std::string reason);
    // One prompt, shared by concurrent callers.
    Task<Outcome> authenticate(std::string reason);
    // Asks the authenticator what it can offer now and publishes it; unavailable without one.
    Task<AuthenticationAvailability> refreshAvailability();

private:
    struct PendingAuthentication {
        JoinableTask task;
        std::shared_ptr<std::optional<Outcome>> outcome;
    };

    ActionResult refuse(const std::string& detail);
    void markUnlocked();
    std::optional<Timestamp> now() const;

    static Task<void> prompt(std::shared_ptr<UserAuthenticating> authenticator, Executor* executor, std::string reason,
                             std::shared_ptr<std::optional<Outcome>> outcome);
    // The authenticator's calls, on `executor`.
    static Task<Outcome> askUser(std::shared_ptr<UserAuthenticating> authenticator, Executor* executor, std::string reason);
    static Task<AuthenticationAvailability> askAvailability(std::shared_ptr<UserAuthenticating> authenticator, Executor* executor);

    MainExecutor& main_;
    Executor& authenticationExecutor_;
    std::optional<Timestamp> lastActivity_;
    std::optional<PendingAuthentication> pendingAuthentication_;
};

} // namespace tavlo
