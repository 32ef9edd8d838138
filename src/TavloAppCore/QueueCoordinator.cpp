#include "TavloAppCore/QueueCoordinator.h"

#include "Platform/Concurrency/ChildTask.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Log/ErrorDescription.h"
#include "Platform/Log/LogValue.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PasteRequestFromSettings.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ConcealedMarker.h"
#include "TavloDomain/PasteKeyIntercepting.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/QueueControlling.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/KeystrokeSynthesizing.h"
#include "TavloSystem/SystemActivityMonitoring.h"

#include <utility>

namespace tavlo {

namespace {

constexpr std::uint32_t tabKeyCode = 48;
constexpr std::uint32_t returnKeyCode = 36;

} // namespace

std::shared_ptr<QueueCoordinator> QueueCoordinator::make(Services services, std::shared_ptr<Preferences> preferences, MainExecutor& main,
                                                         ContinuousClock& clock, Links links)
{
    constexpr std::string_view owner = "The paste queue's coordinator";
    requireLink(services.queue, owner, "queue");
    requireLink(services.interceptor, owner, "interceptor");
    requireLink(services.clips, owner, "clips");
    requireLink(services.paste, owner, "paste");
    return std::make_shared<QueueCoordinator>(Private{}, std::move(services), std::move(preferences), main, clock, std::move(links));
}

QueueCoordinator::QueueCoordinator(Private, Services services, std::shared_ptr<Preferences> preferences, MainExecutor& main,
                                   ContinuousClock& clock, Links links)
    : model(std::move(links.model)), copyOnly(std::move(links.copyOnly)), panel(std::move(links.panel)),
      onInterceptedPaste(std::move(links.onInterceptedPaste)), services_(std::move(services)), preferences_(std::move(preferences)),
      main_(main), clock_(clock), logger_(Log::logger(Log::Category::queue))
{
}

bool QueueCoordinator::isAppLocked()
{
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    if (!panelModel)
        return false;
    const std::shared_ptr<AppLockModel> lock = panelModel->appLock.lock();
    return lock && lock->isLockedNow();
}

bool QueueCoordinator::shouldIntercept() const
{
    const std::shared_ptr<CopyOnly> copyOnlyValue = copyOnly.lock();
    if (!copyOnlyValue || copyOnlyValue->inEffect.get())
        return false;
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    return !panelModel || panelModel->phase.get() != PanelModel::Phase::visible;
}

bool QueueCoordinator::isStepModeWanted(bool isActive) const
{
    if (!isActive)
        return false;
    const std::shared_ptr<CopyOnly> copyOnlyValue = copyOnly.lock();
    return !copyOnlyValue || copyOnlyValue->inEffect.get();
}

// Each pass reads everything afresh; a request made while a pass waits on the interceptor is
// folded into one more pass rather than running beside it.
Task<void> QueueCoordinator::updateInterception()
{
    const auto self = shared_from_this();
    if (isUpdating_) {
        needsUpdate_ = true;
        co_return;
    }
    isUpdating_ = true;
    do {
        needsUpdate_ = false;
        const std::shared_ptr<QueueModel> queueModel = model.lock();
        const bool isActive = queueModel && queueModel->state.get().isActive();
        if (queueModel)
            queueModel->isStepMode.set(isStepModeWanted(isActive));
        if (isActive && shouldIntercept()) {
            if (!isIntercepting_) {
                PasteKeyIntercepting::Handler handler = [weak = weak_from_this(), main = &main_] { return interceptedOnMain(weak, main); };
                try {
                    Task<void> activation = services_.interceptor->activate(std::move(handler));
                    co_await activation;
                    isIntercepting_ = true;
                } catch (...) {
                    logger_.error("Queue interception failed: {}", publicValue(currentErrorDescription()));
                }
            }
        } else if (isIntercepting_) {
            co_await services_.interceptor->deactivate();
            isIntercepting_ = false;
        }
    } while (needsUpdate_);
    isUpdating_ = false;
}

// The interceptor asks from its own executor; the work runs on the main executor and the answer
// goes back to the interceptor's.
Task<std::optional<PasteboardPayload>> QueueCoordinator::interceptedOnMain(std::weak_ptr<QueueCoordinator> weak, MainExecutor* main)
{
    const auto handled = ChildTask<std::optional<PasteboardPayload>>::start(*main, handleIfAlive(std::move(weak)));
    std::optional<PasteboardPayload> payload = co_await handled.result();
    co_return payload;
}

Task<std::optional<PasteboardPayload>> QueueCoordinator::handleIfAlive(std::weak_ptr<QueueCoordinator> weak)
{
    const std::shared_ptr<QueueCoordinator> self = weak.lock();
    if (!self)
        co_return std::nullopt;
    std::optional<PasteboardPayload> payload = co_await self->handleInterceptedPaste();
    co_return payload;
}

Task<std::optional<PasteboardPayload>> QueueCoordinator::handleInterceptedPaste()
{
    const auto self = shared_from_this();
    if (services_.activity && services_.activity->isSecureInputActive()) {
        postNotice(QueueNotice::pausedForSecureInput());
        co_return std::nullopt;
    }
    std::optional<PasteboardPayload> next = co_await nextPayload();
    if (next) {
        lastIntercepted_ = lastTaken_;
        scheduleAfterPasteKey();
    }
    co_await syncIfInactive();
    co_return next;
}

Task<std::optional<PasteboardPayload>> QueueCoordinator::nextPayload()
{
    const QueueState current = co_await services_.queue->state();
    if (current.isCollecting)
        co_await services_.queue->stopCollecting();
    while (true) {
        const std::optional<QueueEntry> entry = co_await services_.queue->advance();
        if (!entry)
            co_return std::nullopt;
        std::optional<PasteboardPayload> content = co_await contentOf(*entry);
        if (content) {
            lastTaken_ = entry;
            co_return content;
        }
    }
}

Task<std::optional<PasteboardPayload>> QueueCoordinator::payload(QueueEntry entry)
{
    const auto self = shared_from_this();
    std::optional<PasteboardPayload> content = co_await contentOf(std::move(entry));
    co_return content;
}

Task<std::optional<PasteboardPayload>> QueueCoordinator::contentOf(QueueEntry entry)
{
    std::optional<PasteboardPayload> content = entry.payload;
    if (!content && entry.clip) {
        try {
            content = co_await services_.clips->snapshot(*entry.clip);
        } catch (...) {
            ignoringFailure("a clip that is gone or unreadable leaves the entry nothing to paste", std::current_exception());
        }
    }
    if (!content || !entry.clip)
        co_return content;
    const bool sensitive = co_await isSensitive(*entry.clip);
    if (sensitive)
        markConcealed(*content);
    co_return content;
}

// A clip whose summary cannot be read counts as sensitive, as it does for the paste service.
Task<bool> QueueCoordinator::isSensitive(ClipID clip)
{
    std::vector<ClipID> clips{clip};
    std::optional<std::vector<ClipSummary>> summaries;
    try {
        summaries = co_await services_.clips->summaries(std::move(clips));
    } catch (...) {
        ignoringFailure("a clip of unknown sensitivity is treated as sensitive", std::current_exception());
    }
    co_return !summaries || summaries->empty() || summaries->front().sensitivity != Sensitivity::none;
}

Task<void> QueueCoordinator::pasteNext()
{
    const auto self = shared_from_this();
    std::optional<PasteboardPayload> next = co_await nextPayload();
    if (!next) {
        co_await syncIfInactive();
        co_return;
    }
    const QueueState current = co_await services_.queue->state();
    const std::shared_ptr<QueueModel> queueModel = model.lock();
    if (queueModel && !queueModel->isStepMode.get()) {
        std::optional<AppIdentity> target = isPanelShown() ? panelTarget() : std::nullopt;
        co_await pasteTo(std::move(*next), std::move(target));
    } else {
        bool copied = true;
        try {
            co_await services_.paste->copyToClipboard(std::move(*next), std::nullopt);
        } catch (...) {
            copied = false;
            logger_.error("Queue step failed: {}", publicValue(currentErrorDescription()));
        }
        if (copied && queueModel) {
            const QueueNotice loaded = QueueNotice::stepLoaded(current.position(), static_cast<std::int64_t>(current.entries.size()));
            queueModel->postNotice(loaded, loaded.displayTime());
        }
    }
    co_await syncIfInactive();
}

Task<void> QueueCoordinator::paste(PasteboardPayload payload)
{
    return pasteTo(std::move(payload), panelTarget());
}

Task<void> QueueCoordinator::pasteTo(PasteboardPayload payload, std::optional<AppIdentity> target)
{
    const auto self = shared_from_this();
    std::optional<PasteOutcome> outcome;
    try {
        outcome = co_await services_.paste->perform(stepRequest(std::move(payload), std::move(target)));
    } catch (...) {
        logger_.error("Queue paste failed: {}", publicValue(currentErrorDescription()));
    }
    if (outcome && !outcome->copyOnlyReason())
        scheduleAfterPasteKey();
}

std::optional<AppIdentity> QueueCoordinator::panelTarget() const
{
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    return panelModel ? panelModel->pasteTarget.get() : std::nullopt;
}

bool QueueCoordinator::isPanelShown() const
{
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    return panelModel && panelModel->phase.get() == PanelModel::Phase::visible;
}

// Queue requests carry no clip, so no use is recorded; the clipboard is restored unless the user
// chose never to.
PasteRequest QueueCoordinator::stepRequest(PasteboardPayload payload, std::optional<AppIdentity> target) const
{
    return pasteRequestFromSettings(*preferences_, std::move(payload), ContentKind::text, std::move(target));
}

QueueState::AfterPasteAction QueueCoordinator::afterPasteAction() const
{
    if (const std::shared_ptr<QueueModel> queueModel = model.lock())
        return queueModel->afterPaste();
    return preferences_->queueAfterPaste.get();
}

void QueueCoordinator::scheduleAfterPasteKey()
{
    const QueueState::AfterPasteAction action = afterPasteAction();
    if (action == QueueState::AfterPasteAction::none || !services_.keystrokes)
        return;
    const std::uint32_t keyCode = action == QueueState::AfterPasteAction::tab ? tabKeyCode : returnKeyCode;
    spawnDetached(main_, postAfterPasteKey(services_.keystrokes, &clock_, KeyCombo{keyCode, {}}, logger_));
}

Task<void> QueueCoordinator::postAfterPasteKey(std::shared_ptr<KeystrokeSynthesizing> keystrokes, ContinuousClock* clock, KeyCombo key,
                                               Logger logger)
{
    // The key follows even when the sleep ends early.
    [[maybe_unused]] const bool elapsed = co_await clock->sleep(afterPasteDelay);
    try {
        co_await keystrokes->post(key);
    } catch (...) {
        logger.error("After-paste key failed: {}", publicValue(currentErrorDescription()));
    }
}

// The model hears every state from the queue's own stream, in order; a state read here could
// arrive after a newer one (a queue the user started again meanwhile) and undo it, so only the
// interception follows what the model holds.
Task<void> QueueCoordinator::syncIfInactive()
{
    co_await updateInterception();
}

void QueueCoordinator::postNotice(const QueueNotice& notice)
{
    if (const std::shared_ptr<QueueModel> queueModel = model.lock())
        queueModel->postNotice(notice, notice.displayTime());
}

Task<void> QueueCoordinator::monitorIssues()
{
    return readIssues(weak_from_this(), services_.interceptor->issues());
}

Task<void> QueueCoordinator::readIssues(std::weak_ptr<QueueCoordinator> weak, AsyncStream<InterceptionIssue> issues)
{
    while (const std::optional<InterceptionIssue> issue = co_await issues.next()) {
        const std::shared_ptr<QueueCoordinator> self = weak.lock();
        if (!self)
            co_return;
        self->handleIssue(*issue);
    }
}

void QueueCoordinator::handleIssue(InterceptionIssue issue)
{
    switch (issue) {
    case InterceptionIssue::writeFailed:
    case InterceptionIssue::postFailed:
        postNotice(QueueNotice::pasteFailed());
        return;
    case InterceptionIssue::pausedForSecureInput:
        postNotice(QueueNotice::pausedForSecureInput());
        return;
    case InterceptionIssue::resumedAfterSecureInput:
        return;
    case InterceptionIssue::interceptionLost:
        isIntercepting_ = false;
        postNotice(QueueNotice::pasteFailed());
        return;
    case InterceptionIssue::entryRead:
        if (onInterceptedPaste)
            spawnDetached(main_, onInterceptedPaste());
        return;
    case InterceptionIssue::entryNotRead:
        postNotice(QueueNotice::pasteFailed());
        if (lastIntercepted_)
            spawnDetached(main_, putBack(services_.queue, *std::exchange(lastIntercepted_, std::nullopt)));
        return;
    }
}

// An entry the window never read was taken all the same: it becomes the next one again, or, when
// its take finished the queue, the one entry of a new one. A queue the user has moved on since is
// left as it is.
Task<void> QueueCoordinator::putBack(std::shared_ptr<QueueControlling> queue, QueueEntry unread)
{
    const QueueState current = co_await queue->state();
    Log::logger(Log::Category::queue)
        .debug("Queue: an entry the window never read is put back at position {} of {}", current.position(), current.entries.size());
    if (current.entries.empty() && !current.isCollecting) {
        std::vector<QueueEntry> entries{std::move(unread)};
        co_await queue->enqueueEntries(std::move(entries));
        co_return;
    }
    const std::int64_t position = current.position();
    if (position > 0 && current.entries[static_cast<std::size_t>(position - 1)].id == unread.id) {
        [[maybe_unused]] const std::optional<QueueEntry> again = co_await queue->stepBack();
    }
}

// Whether the queue is collecting, and whether the clip is pending already, is the controller's to
// judge when the copy reaches it: the model hears of a new state only after its earlier ones, so a
// copy made right after the queue started (or stopped) would be judged by a state already gone.
// The model's command chain keeps the copy behind the commands issued before it.
void QueueCoordinator::handleClipChange(const ClipChange& change)
{
    const std::shared_ptr<QueueModel> queueModel = model.lock();
    if (!queueModel)
        return;
    const ClipSummary* summary = nullptr;
    if (const auto* inserted = std::get_if<ClipChange::Inserted>(&change.change))
        summary = &inserted->summary;
    else if (const auto* lifted = std::get_if<ClipChange::Lifted>(&change.change))
        summary = &lifted->summary;
    if (!summary || summary->sensitivity == Sensitivity::oneTimeCode)
        return;
    queueModel->collect(*summary);
}

} // namespace tavlo
