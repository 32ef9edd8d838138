#include "TavloSystem/SystemPasteboard.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Desktop/X11Error.h"
#include "Platform/Desktop/X11SelectionOwner.h"
#include "Platform/Desktop/X11SelectionReader.h"
#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/Desktop/X11SelectionWatcher.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/PasteboardNoticeReads.h"
#include "TavloSystem/PasteboardReadJob.h"
#include "TavloSystem/PasteboardReadProcedure.h"
#include "TavloSystem/PasteboardReadThread.h"
#include "TavloSystem/X11PasteboardContent.h"
#include "TavloSystem/X11PasteboardSource.h"

#include <optional>

namespace tavlo {

namespace {

using namespace std::chrono_literals;

// How long listing types, taking the selection and confirming our own change may take. These
// talk to the X server itself (or a listing owner), which answers in milliseconds when alive.
constexpr auto serverDeadline = 2s;

std::chrono::steady_clock::time_point serverDeadlineFromNow()
{
    return std::chrono::steady_clock::now() + serverDeadline;
}

} // namespace

ContinuousClock& SystemPasteboard::defaultClock()
{
    return SystemContinuousClock::shared();
}

SystemPasteboard::SystemPasteboard(std::string name, std::string displayName, ContinuousClock& clock)
    : name_(std::move(name)), displayName_(std::move(displayName)), clock_(clock)
{
    try {
        watcher_ = std::make_shared<X11SelectionWatcher>(displayName_, name_);
    } catch (const X11Error& error) {
        Log::logger(Log::Category::capture).error("The clipboard cannot be watched: {}", publicValue(error.what()));
    }
    // The reading connection is opened now, so that the first copy's owner can be asked as soon
    // as it is announced; after a failure the reader thread opens a new one at its next read.
    using SharedSource = Locked<std::shared_ptr<X11PasteboardSource>>;
    auto sharedSource = std::make_shared<SharedSource>();
    try {
        if (watcher_)
            sharedSource->withLock([&](std::shared_ptr<X11PasteboardSource>& opened) {
                opened = std::make_shared<X11PasteboardSource>(displayName_, name_, watcher_);
            });
    } catch (const X11Error&) {
        // Told by the reader thread, which tries again at the first read.
    }
    reader_ = std::make_shared<PasteboardReadThread>(
        [displayName = displayName_, name = name_, watcher = watcher_, shared = sharedSource](PasteboardReadJob& job) {
            std::shared_ptr<X11PasteboardSource> source = shared->copy();
            try {
                if (!source && watcher) {
                    source = std::make_shared<X11PasteboardSource>(displayName, name, watcher);
                    shared->withLock([&](std::shared_ptr<X11PasteboardSource>& opened) { opened = source; });
                }
            } catch (const X11Error& error) {
                Log::logger(Log::Category::capture).error("The clipboard cannot be read: {}", publicValue(error.what()));
            }
            if (!source) {
                job.begin(0, {});
                job.complete();
                return;
            }
            try {
                performPasteboardRead(job, *source);
            } catch (const X11Error& error) {
                // The connection broke; the next read opens a new one.
                Log::logger(Log::Category::capture).error("Reading the clipboard failed: {}", publicValue(error.what()));
                shared->withLock([&](std::shared_ptr<X11PasteboardSource>& opened) {
                    if (opened == source)
                        opened.reset();
                });
                job.timeOutNow();
            }
        });
    // Asked on the watcher's thread as each change is counted: by the time the reader thread
    // wakes, a copy of a burst may have been replaced, and its owner answers only what reached it
    // before that. The plan's decision comes first, which for an owner's exclusion may look up its
    // application: the count of the next change waits that long, not the owner.
    auto askOnNotice = [shared = sharedSource](const OwnerBoundRead& read) {
        if (const std::shared_ptr<X11PasteboardSource> source = shared->copy()) {
            try {
                source->askOnNotice(read);
            } catch (const X11Error&) {
                // The connection broke; the read that follows tells it and opens a new one.
            }
        }
    };
    noticeReads_ = std::make_shared<PasteboardNoticeReads>(reader_, clock_, std::move(askOnNotice));
    changeObserver_ = std::make_shared<Locked<std::function<void()>>>();
    if (watcher_) {
        watcher_->setChangeObserver([reads = std::weak_ptr<PasteboardNoticeReads>(noticeReads_),
                                     observer = changeObserver_](const X11SelectionChange& change, std::int64_t countAfter) {
            if (const auto reading = reads.lock())
                reading->changed(AnnouncedChange{countAfter, change});
            if (const std::function<void()> told = observer->copy())
                told();
        });
    }
}

SystemPasteboard::~SystemPasteboard()
{
    if (watcher_)
        watcher_->setChangeObserver({});
    reader_->stop();
}

Task<std::int64_t> SystemPasteboard::changeCount()
{
    co_return watcher_ ? watcher_->changeCount() : 0;
}

Task<std::optional<std::uint32_t>> SystemPasteboard::ownerWindow(std::int64_t changeCount)
{
    const std::optional<X11SelectionChange> change = watcher_ ? watcher_->changeCounted(changeCount) : std::nullopt;
    if (!change || change->owner == 0)
        co_return std::nullopt;
    co_return change->owner;
}

Task<ClipboardHandover> SystemPasteboard::handOverBeforeQuit()
{
    co_await control_.schedule();
    if (!owner_ || name_ != generalName)
        co_return ClipboardHandover{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(handoverLimit.wholeMilliseconds());
    co_return ClipboardHandover{owner_->handOverToManager(deadline), owner_->publishedTargets()};
}

Task<PasteboardAccessState> SystemPasteboard::accessState()
{
    co_return PasteboardAccessState::allowed;
}

Task<std::vector<std::vector<std::string>>> SystemPasteboard::declaredTypes()
{
    co_await control_.schedule();
    co_return listTypes();
}

Task<PasteboardSnapshot> SystemPasteboard::read(ReadPolicy policy)
{
    SignpostInterval interval = Log::signposter(Log::Category::capture).beginInterval("CaptureRead");
    co_return co_await reader_->read(std::move(policy), clock_);
}

Task<PasteboardMeasurement> SystemPasteboard::measure(ReadPolicy policy)
{
    co_return co_await reader_->measure(std::move(policy), clock_);
}

void SystemPasteboard::setChangeObserver(std::function<void()> observer)
{
    changeObserver_->withLock([&](std::function<void()>& stored) { stored = std::move(observer); });
}

void SystemPasteboard::readOnNotice(std::optional<NoticeReadPlan> plan)
{
    noticeReads_->setPlan(std::move(plan));
}

Task<std::vector<NoticedCopy>> SystemPasteboard::noticedCopies(std::int64_t after, std::int64_t through)
{
    co_return co_await noticeReads_->take(after, through);
}

Task<std::int64_t> SystemPasteboard::write(PasteboardPayload payload, OwnWriteMarker marker)
{
    co_await control_.schedule();
    co_return *writeItems(payload, marker);
}

Task<std::optional<std::int64_t>> SystemPasteboard::writeUnlessChangedSince(PasteboardPayload payload, OwnWriteMarker marker,
                                                                            std::int64_t changeCount)
{
    co_await control_.schedule();
    if (!watcher_ || watcher_->changeCount() != changeCount)
        co_return std::nullopt;
    // The copy that replaced the change may not have been counted yet: the server, which knows,
    // refuses a take timed before its copy. A change no longer remembered is only compared.
    const std::optional<X11SelectionChange> change = watcher_->changeCounted(changeCount);
    co_return writeItems(payload, marker, change ? std::optional<std::uint32_t>(change->timestamp) : std::nullopt);
}

Task<DetectedPatterns> SystemPasteboard::detectedPatterns()
{
    co_return DetectedPatterns{};
}

Task<bool> SystemPasteboard::ownWriteWasTaken()
{
    co_await control_.schedule();
    co_return !owner_ || owner_->publishedContentWasTaken();
}

std::vector<std::vector<std::string>> SystemPasteboard::listTypes()
{
    try {
        if (!lister_)
            lister_ = std::make_unique<X11SelectionReader>(displayName_, name_);
        const X11SelectionReader::Targets targets = lister_->targets(serverDeadlineFromNow());
        if (targets.status != X11Transfer::Status::received)
            return {};
        std::vector<std::string> types;
        for (const auto& offered : X11SelectionTypes::offeredTypes(targets.names))
            types.push_back(offered.type);
        return {types};
    } catch (const X11Error& error) {
        Log::logger(Log::Category::capture).error("Listing the clipboard's types failed: {}", publicValue(error.what()));
        lister_.reset();
        return {};
    }
}

std::optional<std::int64_t> SystemPasteboard::writeItems(const PasteboardPayload& payload, const OwnWriteMarker& marker,
                                                         std::optional<std::uint32_t> unlessTakenSince)
{
    // The selection is taken only with the finished content, so a refused write leaves the
    // previous clipboard where it was.
    X11SelectionContent content = makeSelectionContent(payload, marker);
    const std::size_t offeredItems = std::max<std::size_t>(payload.items.size(), 1);
    try {
        if (!watcher_)
            throw X11Error("The X server cannot be reached");
        if (!owner_)
            owner_ = std::make_unique<X11SelectionOwner>(displayName_, name_);
        const auto deadline = serverDeadlineFromNow();
        const std::optional<X11SelectionOwner::Ownership> ownership = unlessTakenSince
            ? owner_->publishUnlessTakenSince(std::move(content), *unlessTakenSince, deadline)
            : owner_->publish(std::move(content), deadline);
        if (!ownership)
            return std::nullopt;
        if (auto count = watcher_->waitForOwnerChange(ownership->window, ownership->timestamp, deadline))
            return *count;
        Log::logger(Log::Category::paste).error("The clipboard change of a write was not seen in time");
        return watcher_->changeCount();
    } catch (const X11Error& error) {
        Log::logger(Log::Category::paste).error("Pasteboard refused a write of {} item(s)", offeredItems);
        Log::logger(Log::Category::paste).error("The clipboard write failed: {}", publicValue(error.what()));
        owner_.reset();
        throw PasteboardError::writeFailed();
    }
}

} // namespace tavlo
