/*
 * Reads and writes one Wayland selection through the shared data control. Reads run as jobs on a
 * read thread, which uses the X11 pasteboard source over a Wayland transport; writes run on an
 * executor of their own. Each change the compositor reports goes first to the notice reads, which
 * may read the copy at once under the current plan, and then to the observer set from outside.
 * That observer and the data control are shared with callbacks, so these need no pointer to this
 * object.
 */
#include "TavloSystem/WaylandPasteboard.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/Wayland/WaylandError.h"
#include "Platform/Wayland/WaylandSelectionTransport.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/PasteboardNoticeReads.h"
#include "TavloSystem/PasteboardReadJob.h"
#include "TavloSystem/PasteboardReadProcedure.h"
#include "TavloSystem/PasteboardReadThread.h"
#include "TavloSystem/X11PasteboardContent.h"
#include "TavloSystem/X11PasteboardSource.h"

#include <set>

namespace tavlo {

namespace {

using namespace std::chrono_literals;

// How long taking the selection may take: the compositor answers in milliseconds when alive.
constexpr auto compositorDeadline = 2s;

} // namespace

WaylandPasteboard::WaylandPasteboard(std::shared_ptr<WaylandDataControl> control, WaylandSelection selection, ContinuousClock& clock)
    : control_(std::move(control)), selection_(selection), clock_(clock)
{
    reader_ = std::make_shared<PasteboardReadThread>(
        [control = control_, selection, source = std::shared_ptr<X11PasteboardSource>()](PasteboardReadJob& job) mutable {
            // The source is made with the first job and kept in the handler for the later ones.
            if (!source)
                source = std::make_shared<X11PasteboardSource>(std::make_unique<WaylandSelectionTransport>(control, selection),
                                                               [control, selection] { return control->changeCount(selection); });
            try {
                performPasteboardRead(job, *source);
            } catch (const WaylandError& error) {
                Log::logger(Log::Category::capture).error("Reading the clipboard failed: {}", publicValue(error.what()));
                // Ends the job as timed out, so whoever waits for it gets an answer and the error
                // does not leave the handler.
                job.timeOutNow();
            }
        });
    noticeReads_ = std::make_shared<PasteboardNoticeReads>(reader_, clock_);
    changeObserver_ = std::make_shared<Locked<std::function<void()>>>();
    // The data control holds this callback, so the weak pointer keeps it from prolonging the life
    // of the notice reads.
    control_->setChangeObserver(selection_,
                                [reads = std::weak_ptr<PasteboardNoticeReads>(noticeReads_),
                                 observer = changeObserver_](std::uint32_t serial, std::int64_t countAfter) {
                                    // The notice reads learn of the change first, so an observer
                                    // that goes on to ask for noticed copies finds it already
                                    // announced to them.
                                    if (const auto reading = reads.lock())
                                        reading->changed(AnnouncedChange{countAfter, WaylandSelectionTransport::changeOf(serial)});
                                    // Called on a copy, outside the lock, so the observer may
                                    // itself call setChangeObserver.
                                    if (const std::function<void()> told = observer->copy())
                                        told();
                                });
}

WaylandPasteboard::~WaylandPasteboard()
{
    // Detached before the reader stops, so that later changes are no longer passed on for reading.
    control_->setChangeObserver(selection_, {});
    reader_->stop();
}

Task<std::int64_t> WaylandPasteboard::changeCount()
{
    co_return control_->changeCount(selection_);
}

Task<PasteboardAccessState> WaylandPasteboard::accessState()
{
    co_return PasteboardAccessState::allowed;
}

Task<std::vector<std::vector<std::string>>> WaylandPasteboard::declaredTypes()
{
    const std::optional<WaylandDataControl::Offer> offer = control_->currentOffer(selection_);
    // No offer gives an empty list; an offer gives exactly one item holding all its types, even
    // when none of them is known.
    if (!offer)
        co_return std::vector<std::vector<std::string>>{};
    std::vector<std::string> types;
    for (const auto& offered : X11SelectionTypes::offeredTypes(offer->mimeTypes))
        types.push_back(offered.type);
    co_return std::vector<std::vector<std::string>>{types};
}

Task<PasteboardSnapshot> WaylandPasteboard::read(ReadPolicy policy)
{
    // The interval lives in the coroutine's frame until the awaited read has finished, so it spans
    // the whole read and the wait for it.
    SignpostInterval interval = Log::signposter(Log::Category::capture).beginInterval("CaptureRead");
    co_return co_await reader_->read(std::move(policy), clock_);
}

Task<PasteboardMeasurement> WaylandPasteboard::measure(ReadPolicy policy)
{
    co_return co_await reader_->measure(std::move(policy), clock_);
}

void WaylandPasteboard::setChangeObserver(std::function<void()> observer)
{
    changeObserver_->withLock([&](std::function<void()>& stored) { stored = std::move(observer); });
}

void WaylandPasteboard::readOnNotice(std::optional<NoticeReadPlan> plan)
{
    // Each new offer is asked for its text at once, as an X read of an announced change asks for
    // it with the types: the copy's owner may be gone by the time the read is served. An offer
    // announces its types before it is counted, so only the text of a copy the plan reads is asked.
    const std::string textType(X11SelectionTypes::plainTextType);
    std::vector<std::string> askAhead;
    WaylandDataControl::OfferFilter wanted;
    // With no plan, or one whose policy skips text, askAhead and wanted stay empty and are still
    // passed on below, replacing what an earlier plan asked for.
    if (plan && !plan->policy.skipTypes.contains(textType)) {
        for (const auto& served : X11SelectionTypes::servedTargets(textType))
            askAhead.push_back(served.target);
        // The plan is copied here because it is moved into the notice reads at the end. The filter
        // is handed to the data control itself, so a strong pointer back to it could keep it alive
        // forever.
        wanted = [plan = *plan, control = std::weak_ptr(control_), selection = selection_,
                  textType](const std::vector<std::string>& mimeTypes) {
            std::set<std::string> types;
            for (const auto& offered : X11SelectionTypes::offeredTypes(mimeTypes))
                types.insert(offered.type);
            // This second check sees all types of the offer together, so a plan can skip text
            // because of another type beside it.
            if (plan.skipTypes && plan.skipTypes(types).contains(textType))
                return false;
            const std::shared_ptr<WaylandDataControl> counting = control.lock();
            // The offer is not counted yet, hence the + 1: at a count of 41 the plan is asked
            // about change 42. A plan without readingOf wants every offer that passed the type
            // check.
            return !plan.readingOf || (counting && plan.readingOf(counting->changeCount(selection) + 1) != NoticeReading::nothing);
        };
    }
    control_->askAhead(selection_, std::move(askAhead), std::move(wanted));
    noticeReads_->setPlan(std::move(plan));
}

Task<std::vector<NoticedCopy>> WaylandPasteboard::noticedCopies(std::int64_t after, std::int64_t through)
{
    co_return co_await noticeReads_->take(after, through);
}

Task<std::int64_t> WaylandPasteboard::write(PasteboardPayload payload, OwnWriteMarker marker)
{
    // publish() may wait for the compositor up to its deadline, so it runs here and not on the
    // caller's executor.
    co_await writes_.schedule();
    X11SelectionContent content = makeSelectionContent(payload, marker);
    std::vector<WaylandDataControl::Entry> entries;
    for (X11SelectionContent::Entry& entry : content.entries)
        entries.push_back({std::move(entry.target), std::move(entry.data)});
    try {
        // The deadline is set only now, so time spent queued or building the content does not
        // count against it.
        co_return control_->publish(selection_, std::move(entries), std::chrono::steady_clock::now() + compositorDeadline);
    } catch (const WaylandError& error) {
        // An empty payload is logged as one item.
        Log::logger(Log::Category::paste).error("Pasteboard refused a write of {} item(s)", std::max<std::size_t>(payload.items.size(), 1));
        Log::logger(Log::Category::paste).error("The clipboard write failed: {}", publicValue(error.what()));
        throw PasteboardError::writeFailed();
    }
}

Task<DetectedPatterns> WaylandPasteboard::detectedPatterns()
{
    co_return DetectedPatterns{};
}

} // namespace tavlo
