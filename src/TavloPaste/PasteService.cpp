// The paste service's operations, its turns, the early decision and the paste path.
//
// Across the service every awaited result is bound to a name before it is tested, and no event is
// built inside the argument list of an awaited call (see rules 1 and 2 in Task.h).
#include "TavloPaste/PasteService.h"

#include "TavloTransforms/TerminalFileList.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloDomain/PasteError.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/SynthesisError.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <type_traits>

namespace tavlo {

// The clock and the executor are kept by reference, so both must outlive the service.
std::shared_ptr<PasteService> PasteService::make(Services services, PasteTiming timing, std::shared_ptr<PasteFileMaterializer> files,
                                                 ContinuousClock& clock, Executor& executor)
{
    // The service has to be owned by a shared_ptr from the start, because the restore task holds
    // it through a weak_ptr.
    return std::make_shared<PasteService>(Private{}, std::move(services), timing, std::move(files), clock, executor);
}

std::shared_ptr<PasteService> PasteService::make(Services services, PasteTiming timing, std::shared_ptr<PasteFileMaterializer> files)
{
    return make(std::move(services), timing, std::move(files), SystemContinuousClock::shared(), ThreadPool::shared());
}

// Members are initialised in the order the class declares them: keystrokes_ reads the member
// services_, not the parameter just moved from, and turn_ takes serial_. Moving services_ below
// keystrokes_, or serial_ below turn_, in the class would use them before they exist.
PasteService::PasteService(Private, Services services, PasteTiming timing, std::shared_ptr<PasteFileMaterializer> files,
                           ContinuousClock& clock, Executor& executor)
    : services_(std::move(services)), timing_(timing), files_(std::move(files)),
      keystrokes_({services_.synthesizer, services_.frontmost, services_.pasteboard, services_.primarySelection}), clock_(clock),
      executor_(executor), serial_(executor), logger_(Log::logger(Log::Category::paste)),
      signposter_(Log::signposter(Log::Category::paste)), turn_(serial_)
{
    // The paste path dereferences these pointers without testing them again. The assertion
    // vanishes when NDEBUG is defined, so a caller has to fill in each one.
    assert(services_.pasteboard && services_.synthesizer && services_.permissions && services_.activator && services_.frontmost
           && services_.activity && services_.store && services_.profiles && services_.ownWrites && services_.primarySelection && files_);
}

// The caller builds the work first, but it is awaited only once the turn is held. The hop to
// serial_ comes before acquire because turn_ may be touched only there.
template <typename T> Task<T> PasteService::holdingTurn(Task<T> work)
{
    co_await serial_.schedule();
    co_await turn_.acquire();
    std::exception_ptr failure;
    // There is no optional of void, so work without a result gets an unused bool in its place.
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    try {
        if constexpr (std::is_void_v<T>)
            co_await work;
        else
            value.emplace(co_await work);
    } catch (...) {
        // The exception is kept rather than passed straight on, so that one release below serves
        // both success and failure; a turn left held would block the operations queued behind it.
        failure = std::current_exception();
    }
    turn_.release();
    if (failure)
        std::rethrow_exception(failure);
    // The value is set here: work that ended without one threw, and that exception has already
    // left the function.
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*value);
}

void PasteService::setPreferences(PastePreferences preferences)
{
    preferences_.withLock([&](PastePreferences& current) { current = preferences; });
}

Task<PasteOutcome> PasteService::perform(PasteRequest request)
{
    // An empty payload is refused before the turn is taken, so it leaves a pending restore from an
    // earlier paste untouched.
    if (request.payload.items.empty())
        throw PasteError::payloadUnavailable();
    co_return co_await holdingTurn(performInTurn(std::move(request)));
}

Task<void> PasteService::copyToClipboard(PasteboardPayload payload, std::optional<ClipID> clip)
{
    if (payload.items.empty())
        throw PasteError::payloadUnavailable();
    co_await holdingTurn(copyInTurn(std::move(payload), clip));
}

Task<void> PasteService::restore(std::uint64_t id)
{
    // The id settles a race. If restore 1 comes due while another paste holds the turn, that paste
    // has already removed it as pending, so restore 1 finds itself replaced when its own turn
    // comes.
    co_await holdingTurn(restoreInTurn(id));
}

Task<PasteOutcome> PasteService::performInTurn(PasteRequest request)
{
    SignpostInterval interval = signposter_.beginInterval("Paste");
    // Taken before anything else, so the earlier paste's restore cannot write over this one. If
    // the user had X and a first paste put A on the clipboard, a second paste soon after finds A
    // there; the carried value still holds X.
    std::optional<PendingRestore> carried = takePendingRestore();

    const std::optional<CopyOnlyReason> reason = co_await copyOnlyReason(request.mode, request.pastesDuringSecureInput);
    std::optional<PasteOutcome> outcome;
    if (reason) {
        // The carried restore is dropped: the clipboard the user had does not come back.
        PasteboardPayload prepared = co_await preparePayload(std::move(request.payload), request.clip);
        if (request.targetPastesFromPrimary) {
            // Converted before the copy is made, so both selections offer the same text. A failed
            // PRIMARY write does not throw, and the clipboard write below still follows.
            prepared = TerminalFileList::forTerminal(std::move(prepared));
            PasteboardPayload forPrimary = prepared;
            co_await copyToPrimary(std::move(forPrimary));
        }
        co_await copy(std::move(prepared), request.clip, request.target);
        outcome = PasteOutcome::copiedOnly(*reason);
    } else {
        outcome = co_await pasteIntoTarget(std::move(request), std::move(carried));
    }
    if (const std::optional<CopyOnlyReason> copiedOnly = outcome->copyOnlyReason())
        logger_.info("Copied only: {}", publicValue(caseName(*copiedOnly)));
    else
        logger_.info("Pasted");
    co_return *outcome;
}

Task<void> PasteService::copyInTurn(PasteboardPayload payload, std::optional<ClipID> clip)
{
    // The returned restore is discarded on purpose: an explicit copy replaces the clipboard for
    // good.
    takePendingRestore();
    PasteboardPayload prepared = co_await preparePayload(std::move(payload), clip);
    co_await copy(std::move(prepared), clip, std::nullopt);
}

// Secure input is asked only once posting is allowed, and nothing is asked in copy-only mode.
Task<std::optional<CopyOnlyReason>> PasteService::copyOnlyReason(PasteRequest::Mode mode, bool pastesDuringSecureInput)
{
    if (mode == PasteRequest::Mode::copyOnly)
        co_return CopyOnlyReason::userPreference;
    const PermissionStatus trust = co_await services_.permissions->trustSnapshot();
    if (!trust.postEvents)
        co_return CopyOnlyReason::accessibilityNotGranted;
    // This is an early answer only. Secure input can still begin before the keystroke, and posting
    // then reports it as a SynthesisError.
    if (services_.activity->isSecureInputActive() && !pastesDuringSecureInput)
        co_return CopyOnlyReason::secureInputActive;
    co_return std::nullopt;
}

// Preparing the payload and saving the clipboard start first and run while the target is resolved
// and activated, so the write can follow the activation at once. Whatever way the path ends, the
// child tasks still running are cancelled and awaited, and their results dropped.
Task<PasteOutcome> PasteService::pasteIntoTarget(PasteRequest request, std::optional<PendingRestore> carried)
{
    // Only the payload is moved out here; the clip, target, shape and flags of the request are
    // still read further down.
    const PreparedPayload prepared = PreparedPayload::start(executor_, preparePayload(std::move(request.payload), request.clip));
    std::optional<SavedClipboard> saved;
    std::optional<SavedSelection> carriedPrimary;
    // Without a wish to restore, the carried value is dropped unread, so neither selection gets
    // its earlier content back.
    if (request.restorePreviousClipboard) {
        std::optional<SavedSelection> carriedClipboard;
        if (carried) {
            carriedClipboard = std::move(carried->clipboard);
            carriedPrimary = std::move(carried->primary);
        }
        saved = SavedClipboard::start(executor_, savedSelection(*services_.pasteboard, std::move(carriedClipboard)));
    }

    std::optional<PasteDelay> delay;
    std::optional<PasteOutcome> outcome;
    // A handler may not contain co_await, so the exception is stored and the children are awaited
    // after the try block.
    std::exception_ptr failure;
    try {
        const PasteTarget target = co_await PasteTarget::resolve(*services_.frontmost, request.target);
        // The global delay is copied now and given to the child as an argument, so the child does
        // not read the preferences itself.
        delay = PasteDelay::start(executor_, pasteDelay(target.bundleID(), preferences_.copy().pasteDelay));
        outcome = co_await pasteIntoResolvedTarget(std::move(request), target, prepared, saved, *delay, std::move(carriedPrimary));
    } catch (...) {
        failure = std::current_exception();
    }

    // Every started child is cancelled before the first is awaited, so they wind down together.
    // This also runs after success. The delay is tested because resolving the target can throw
    // before it starts.
    prepared.cancel();
    if (saved)
        saved->cancel();
    if (delay)
        delay->cancel();
    co_await prepared.finish();
    if (saved)
        co_await saved->finish();
    if (delay)
        co_await delay->finish();
    if (failure)
        std::rethrow_exception(failure);
    co_return *outcome;
}

Task<PasteOutcome> PasteService::pasteIntoResolvedTarget(PasteRequest request, PasteTarget target, PreparedPayload prepared,
                                                         std::optional<SavedClipboard> saved, PasteDelay delay,
                                                         std::optional<SavedSelection> carriedPrimary)
{
    // The saved clipboard is ignored on this path: the clip must stay there for the user to paste
    // by hand.
    if (std::holds_alternative<PasteTarget::Unavailable>(target.target))
        co_return co_await copyForUnavailableTarget(std::move(request), std::move(prepared));
    // A target that needs no activation skips both the activation and the settling wait after it.
    if (const auto* activation = std::get_if<PasteTarget::NeedsActivation>(&target.target)) {
        const bool activated = co_await services_.activator->activate(activation->handle, activationTimeout);
        if (!activated) {
            logger_.notice("Paste target did not come to the front");
            co_return co_await copyForUnavailableTarget(std::move(request), std::move(prepared));
        }
        if (timing_.afterActivation > Duration::zero())
            co_await sleep(timing_.afterActivation);
    }

    // Both results are awaited before any write. A payload that failed to prepare therefore leaves
    // the clipboard as it was, and the saved content cannot be the clip this paste is about to
    // write.
    PasteboardPayload payload = co_await prepared.result();
    std::optional<PasteboardPayload> savedClipboard;
    if (saved)
        savedClipboard = co_await saved->result();
    // Nothing is written once the caller has given up.
    co_await checkCancellation();
    // The window in front now is the one the keystroke reaches.
    const PasteKeystroke keystroke = co_await keystrokes_.keystrokeForFrontWindow();
    // An earlier terminal paste's PRIMARY restore is still owed, whatever this paste's target.
    std::optional<SavedSelection> primary = std::move(carriedPrimary);
    if (keystroke == PasteKeystroke::shiftInsert) {
        payload = TerminalFileList::forTerminal(std::move(payload));
        // The flag says whether a restore was requested, not whether the clipboard had content
        // worth saving, so PRIMARY can be restored even when the clipboard cannot. The payload is
        // passed as a copy because the clipboard write still needs it. If PRIMARY cannot be
        // written, this throws before the clipboard is changed.
        primary = co_await ownPrimary(payload, saved.has_value(), std::move(primary));
    }
    const std::int64_t changeCount = co_await write(std::move(payload), request.clip);

    const std::optional<Duration> chosenDelay = co_await delay.result();
    // The chosen delay can lengthen the wait but not shorten it below afterWrite. With afterWrite
    // at 50 ms, a choice of 200 ms waits 200 ms, while 20 ms or no choice waits 50 ms.
    const Duration wait = std::max(chosenDelay.value_or(Duration::zero()), timing_.afterWrite);
    // From the clipboard write to the posted keystroke: the log's signpost shows the delay the
    // user chose as it really passed.
    SignpostInterval keystrokeWait = signposter_.beginInterval("Paste keystroke wait");
    // A cancellation during this sleep comes after the write: the clip stays on the clipboard, no
    // keystroke is sent and no restore is scheduled.
    if (wait > Duration::zero())
        co_await sleep(wait);

    std::optional<CopyOnlyReason> refusal;
    // The clip is already on the clipboard, so a failed post becomes a copied-only outcome instead
    // of an exception. Errors other than active secure input are reported as
    // accessibilityNotGranted.
    try {
        co_await keystrokes_.post(keystroke);
        keystrokeWait.end();
    } catch (const SynthesisError& error) {
        refusal = error.code() == SynthesisError::Code::secureInputActive ? CopyOnlyReason::secureInputActive
                                                                          : CopyOnlyReason::accessibilityNotGranted;
    } catch (...) {
        refusal = CopyOnlyReason::accessibilityNotGranted;
    }
    if (refusal) {
        // The clip stays on the clipboard, and nothing is restored over it.
        logger_.error("Posting {} failed: {}", publicValue(PasteKeystrokePoster::name(keystroke)), publicValue(caseName(*refusal)));
        UseEvent copied{UseEvent::Copied{target.identity()}};
        co_await recordUse(request.clip, std::move(copied));
        co_return PasteOutcome::copiedOnly(*refusal);
    }

    std::optional<SavedSelection> clipboard;
    // The change count from this paste's own write is stored with the old content; if the
    // clipboard shows another count later, something was copied meanwhile and the restore is
    // skipped.
    if (savedClipboard)
        clipboard = SavedSelection{std::move(*savedClipboard), changeCount};
    // Scheduled before the records below, so a slow store does not delay the start of the
    // restore's wait. The restore itself still needs the turn this paste is holding.
    if (clipboard || primary)
        scheduleRestore(std::move(clipboard), std::move(primary), keystrokes_.selectionsPastedBy(keystroke));
    UseEvent pasted{UseEvent::Pasted{target.identity(), request.shape}, preferences_.copy().movesToTopAfterPaste};
    co_await recordUse(request.clip, std::move(pasted));
    // Reached only after the keystroke was posted, so a paste that ended as a copy does not change
    // the remembered shape.
    if (const std::optional<std::string> bundleID = target.bundleID(); bundleID && request.remembersShape) {
        bool remembered = true;
        try {
            co_await services_.profiles->rememberShape(request.shape, request.kind, *bundleID);
        } catch (...) {
            remembered = false;
        }
        if (!remembered)
            logger_.error("Could not remember the paste shape");
    }
    co_return PasteOutcome::pasted();
}

Task<PasteOutcome> PasteService::copyForUnavailableTarget(PasteRequest request, PreparedPayload prepared)
{
    PasteboardPayload payload = co_await prepared.result();
    co_await copy(std::move(payload), request.clip, request.target);
    co_return PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable);
}

Task<void> PasteService::copy(PasteboardPayload prepared, std::optional<ClipID> clip, std::optional<AppIdentity> target)
{
    // The write comes first and throws on failure, so a use is recorded only for content that
    // reached the clipboard.
    co_await write(std::move(prepared), clip);
    UseEvent copied{UseEvent::Copied{std::move(target)}};
    co_await recordUse(clip, std::move(copied));
}

Task<void> PasteService::sleep(Duration duration)
{
    // The clock reports a wait cut short as false; throwing here lets callers treat it like any
    // other cancellation.
    const bool slept = co_await clock_.sleep(duration);
    if (!slept)
        throw CancellationError();
}

} // namespace tavlo
