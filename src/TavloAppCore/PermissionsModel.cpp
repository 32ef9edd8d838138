/*
 * Publishes permission state read from a checker and derives from it what pasting and capture may
 * do. Polls and requests meet in refresh(), which compares the fresh status with the published one
 * and appends a ledger entry for a difference. Two task handles own independent polling loops that
 * differ in interval and lifetime. State is touched on the main executor, so coroutines return
 * there before publishing what they read.
 */
#include "TavloAppCore/PermissionsModel.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/FlagText.h"

#include <cassert>
#include <vector>

namespace tavlo {
namespace {

} // namespace

std::shared_ptr<PermissionsModel> PermissionsModel::preview(PermissionStatus status)
{
    // The null executor and clock are never used: refresh() and startPoll() return first when
    // there is no checker.
    return std::make_shared<PermissionsModel>(Private{}, status, Services{}, nullptr, nullptr);
}

std::shared_ptr<PermissionsModel> PermissionsModel::make(PermissionStatus status, Services services, MainExecutor& main,
                                                         ContinuousClock& clock)
{
    assert(services.checker);
    return std::make_shared<PermissionsModel>(Private{}, status, std::move(services), &main, &clock);
}

PermissionsModel::PermissionsModel(Private, PermissionStatus status, Services services, MainExecutor* main, ContinuousClock* clock)
    : status(status), services_(std::move(services)), main_(main), clock_(clock)
{
    // Read at once, so the value is right before the first refresh, which for a poll comes a whole
    // interval later.
    if (services_.checker)
        waylandTyping.set(services_.checker->waylandTyping());
}

bool PermissionsModel::canPostKeystrokes() const
{
    return status.get().postEvents;
}

bool PermissionsModel::needsAttention() const
{
    const PermissionStatus current = status.get();
    // The states unknown and notYetAsked do not count: with postEvents true and notYetAsked the
    // answer is false, although capture is still waiting for onboarding.
    return !current.postEvents || current.pasteboard == PasteboardAccessState::ask || current.pasteboard == PasteboardAccessState::denied;
}

PasteboardCaptureMode PermissionsModel::pasteboardCaptureMode() const
{
    switch (status.get().pasteboard) {
    case PasteboardAccessState::allowed:
    // An unknown state does not hold capture back; it is treated as allowed.
    case PasteboardAccessState::unknown:
        return PasteboardCaptureMode::normal;
    case PasteboardAccessState::notYetAsked:
        return PasteboardCaptureMode::waitingForOnboarding;
    case PasteboardAccessState::ask:
        return PasteboardCaptureMode::indicatorOnly;
    case PasteboardAccessState::denied:
        return PasteboardCaptureMode::blocked;
    }
    // Reached just for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new state is left unhandled.
    return PasteboardCaptureMode::normal;
}

std::string PermissionsModel::changeDetail(const PermissionStatus& old, const PermissionStatus& current)
{
    std::vector<std::string> parts;
    if (old.accessibility != current.accessibility)
        parts.push_back("accessibility=" + std::string(flagText(current.accessibility)));
    if (old.postEvents != current.postEvents)
        parts.push_back("postEvents=" + std::string(flagText(current.postEvents)));
    if (old.pasteboard != current.pasteboard)
        parts.push_back("pasteboard=" + std::string(caseName(current.pasteboard)));
    std::string detail;
    // The comma goes before each part but the first, so equal statuses give an empty string and no
    // trailing comma can arise.
    for (const std::string& part : parts)
        detail += (detail.empty() ? "" : ",") + part;
    return detail;
}

Task<void> PermissionsModel::refresh()
{
    if (!services_.checker)
        co_return;
    // The caller may be on another executor, while the observables below belong to the main one.
    co_await main_->schedule();
    // Set ahead of the status comparison, so a change here is published even when the status stays
    // the same; it gets no ledger entry.
    waylandTyping.set(services_.checker->waylandTyping());
    const PermissionStatus current = co_await services_.checker->trustSnapshot();
    // Read after the await: a poll that raced this one may already have published the same status.
    const PermissionStatus old = status.get();
    // The result tells whether the value changed. If two polls both read B while A is published,
    // the first records A to B and the second finds B already there and stops.
    if (!status.set(current))
        co_return;
    // The new status is already published by now; a missing ledger or time source costs the record
    // alone.
    if (!services_.ledger || !services_.time)
        co_return;
    LedgerEntry entry{LedgerEntry::Kind::permissionChanged, services_.time->now(), std::nullopt, std::nullopt, changeDetail(old, current)};
    co_await services_.ledger->append(std::move(entry));
}

Task<void> PermissionsModel::requestAccessibility()
{
    if (services_.checker)
        co_await services_.checker->requestAccessibility();
    // Refreshing here shows a grant made during the request without waiting for the next poll.
    co_await refresh();
}

Task<void> PermissionsModel::requestAccess(PrivacyPane pane)
{
    if (services_.checker)
        co_await services_.checker->open(pane);
}

bool PermissionsModel::keepsWaylandTypingConsent() const
{
    return services_.checker && services_.checker->keepsWaylandTypingConsent();
}

Task<void> PermissionsModel::allowWaylandTyping()
{
    if (!services_.checker)
        co_return;
    const WaylandTyping answer = co_await services_.checker->allowWaylandTyping();
    // The consent dialog may finish on another executor, so control returns to the main one before
    // the observable is set.
    co_await main_->schedule();
    waylandTyping.set(answer);
}

DesktopBackend PermissionsModel::desktopBackend() const
{
    return services_.checker ? services_.checker->desktopBackend() : DesktopBackend{};
}

bool PermissionsModel::canOpen(PrivacyPane pane) const
{
    return services_.checker && services_.checker->canOpen(pane);
}

void PermissionsModel::startPeriodicPolling(Duration interval)
{
    // Kept apart from pollTask_, so starting or stopping the fast poll leaves this one running.
    periodicTask_ = startPoll(interval);
}

void PermissionsModel::startPolling(Duration interval)
{
    pollTask_ = startPoll(interval);
}

void PermissionsModel::stopPolling()
{
    // An empty handle takes the place of the running one; the loop ends at its next cancellation
    // test.
    pollTask_ = TaskHandle();
}

TaskHandle PermissionsModel::startPoll(Duration interval)
{
    if (!services_.checker)
        return TaskHandle();
    // The task gets a weak pointer and the raw clock, so a running poll does not keep the model
    // alive, but the clock must outlive it.
    return spawn(*main_, poll(weak_from_this(), clock_, interval));
}

Task<void> PermissionsModel::poll(std::weak_ptr<PermissionsModel> weak, ContinuousClock* clock, Duration interval)
{
    for (;;) {
        const bool cancelledBefore = co_await isCancelled();
        if (cancelledBefore)
            co_return;
        const bool slept = co_await clock->sleep(interval);
        (void)slept; // an interrupted sleep is no error; cancellation is tested next
        // Tested again after the sleep, so a poll stopped while sleeping does not refresh once
        // more.
        const bool cancelled = co_await isCancelled();
        if (cancelled)
            co_return;
        // Locked after the sleep and released at the end of each round, so the model can be
        // destroyed between refreshes yet stays alive during one.
        const std::shared_ptr<PermissionsModel> self = weak.lock();
        if (!self)
            co_return;
        co_await self->refresh();
    }
}

} // namespace tavlo
