#include "TavloAppCore/MediaScheduler.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Log/ErrorTypeName.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/ClipThumbnailRefresh.h"
#include "TavloAppCore/TaskDeadline.h"
#include "TavloSupport/Log.h"

#include <cassert>
#include <optional>
#include <utility>

namespace tavlo {
namespace {

bool needsThumbnail(const ClipSummary& clip)
{
    return isMediaKind(clip.kind) && !clip.thumbnailKey;
}

bool needsRecognizedText(const ClipSummary& clip)
{
    return clip.kind == ContentKind::image && !clip.hasRecognizedText;
}

} // namespace

bool MediaScheduler::seeksText(const ClipSummary& clip) const
{
    return needsRecognizedText(clip) && !foundNoText_.contains(clip.id);
}

std::shared_ptr<MediaScheduler> MediaScheduler::make(Services services, ContinuousClock& clock, Executor& executor)
{
    return std::make_shared<MediaScheduler>(Private{}, std::move(services), clock, executor);
}

MediaScheduler::MediaScheduler(Private, Services services, ContinuousClock& clock, Executor& executor)
    : services_(std::move(services)), clock_(clock), executor_(executor), serial_(executor), logger_(Log::logger(Log::Category::media))
{
    assert(services_.clips && services_.thumbnails && services_.recognizer && services_.settings && services_.shouldDefer);
}

Task<void> MediaScheduler::enqueue(ClipSummary summary)
{
    co_await serial_.schedule();
    // Sensitive clips get neither thumbnails nor recognised text.
    if (summary.sensitivity != Sensitivity::none) {
        foundNoText_.erase(summary.id);
        co_return;
    }
    if (!needsThumbnail(summary) && !seeksText(summary))
        co_return;
    if (queued_.contains(summary.id))
        co_return;
    if (pending_.size() >= pendingLimit) {
        if (!hasReportedOverflow_)
            logger_.error("Media queue is full ({} clips); later clips wait until they are offered again", pendingLimit);
        hasReportedOverflow_ = true;
        co_return;
    }
    pending_.push_back(summary.id);
    queued_.insert(summary.id);
    if (hasWorker_)
        co_return;
    hasWorker_ = true;
    worker_ = spawn(executor_, runWorker(weak_from_this(), &clock_, ++workerGeneration_));
}

Task<void> MediaScheduler::stop()
{
    co_await serial_.schedule();
    worker_ = TaskHandle();
    hasWorker_ = false;
    pending_.clear();
    queued_.clear();
    hasReportedOverflow_ = false;
}

// Runs on the executor the scheduler was made with, so that its sleeps never resume on the serial
// executor of a scheduler that is gone; it takes each step on that only while it holds the
// scheduler.
Task<void> MediaScheduler::runWorker(std::weak_ptr<MediaScheduler> weak, ContinuousClock* clock, std::uint64_t generation)
{
    std::optional<ClipID> foundNoText;
    for (;;) {
        std::shared_ptr<MediaScheduler> self = weak.lock();
        if (!self)
            co_return;
        const WorkerStep step = co_await self->nextStep(generation, std::exchange(foundNoText, std::nullopt));
        switch (step.action) {
        case WorkerStep::Action::end:
            co_return;
        case WorkerStep::Action::wait: {
            self.reset();
            const bool slept = co_await clock->sleep(backoff);
            (void)slept; // an interrupted sleep is no error; cancellation is tested next
            break;
        }
        case WorkerStep::Action::work:
            if (co_await self->process(*step.clip, step.mayRecognize))
                foundNoText = step.clip;
            break;
        }
    }
}

Task<MediaScheduler::WorkerStep> MediaScheduler::nextStep(std::uint64_t generation, std::optional<ClipID> foundNoText)
{
    co_await serial_.schedule();
    if (foundNoText)
        foundNoText_.insert(*foundNoText);
    const bool cancelled = co_await isCancelled();
    if (cancelled || pending_.empty()) {
        // A worker that `stop` replaced leaves the newer one alone.
        if (generation == workerGeneration_) {
            hasWorker_ = false;
            hasReportedOverflow_ = false;
        }
        co_return WorkerStep{WorkerStep::Action::end, std::nullopt};
    }
    if (services_.shouldDefer())
        co_return WorkerStep{WorkerStep::Action::wait, std::nullopt};
    const ClipID clip = pending_.front();
    pending_.pop_front();
    queued_.erase(clip);
    co_return WorkerStep{WorkerStep::Action::work, clip, !foundNoText_.contains(clip)};
}

Task<bool> MediaScheduler::process(ClipID clip, bool mayRecognize)
{
    // The clip as it is now: it may be gone, or marked sensitive since it was offered.
    std::vector<ClipSummary> current;
    try {
        std::vector<ClipID> wanted{clip};
        current = co_await services_.clips->summaries(std::move(wanted));
    } catch (...) {
        logger_.error("Media work could not read a clip: {}", publicValue(currentErrorTypeName()));
        co_return false;
    }
    if (current.empty() || current.front().sensitivity != Sensitivity::none)
        co_return false;
    const ClipSummary summary = std::move(current.front());

    constexpr std::string_view thumbnailJob = "Thumbnail";
    constexpr std::string_view recognitionJob = "Text recognition";
    if (needsThumbnail(summary))
        co_await runJob(thumbnailJob, thumbnailLimit, makeThumbnail(summary, services_.clips, services_.thumbnails));
    if (!mayRecognize || !needsRecognizedText(summary))
        co_return false;
    const auto foundNoText = std::make_shared<bool>(false);
    co_await runJob(recognitionJob, recognitionLimit, recognizeText(summary.id, services_, logger_, foundNoText));
    co_return *foundNoText;
}

Task<void> MediaScheduler::runJob(std::string_view name, Duration limit, Task<void> job)
{
    const bool inTime = co_await finishesWithin(executor_, clock_, limit, std::move(job));
    const bool cancelled = co_await isCancelled();
    if (!inTime && !cancelled)
        logger_.error("{} of a clip took longer than {} s and was cancelled", publicValue(name), limit.wholeSeconds());
}

Task<void> MediaScheduler::makeThumbnail(ClipSummary summary, std::shared_ptr<ClipStore> clips,
                                         std::shared_ptr<ThumbnailProviding> thumbnails)
{
    // Thumbnail making reports no failure; the next offer of the clip tries again.
    const std::optional<std::string> key = co_await refreshClipThumbnail(std::move(summary), clips, thumbnails);
    (void)key;
}

Task<void> MediaScheduler::recognizeText(ClipID clip, Services services, Logger logger, std::shared_ptr<bool> foundNoText)
{
    const Settings settings = co_await services.settings();
    if (!settings.ocrEnabled)
        co_return;
    try {
        const std::optional<ThumbnailSource> source = co_await services.clips->thumbnailSource(clip);
        if (!source || !source->image)
            co_return;
        std::vector<std::uint8_t> data = co_await services.clips->representationData(*source->image);
        const std::string text = co_await services.recognizer->recognizeText(std::move(data), settings.languages);
        const bool cancelled = co_await isCancelled();
        if (cancelled)
            co_return;
        const std::string_view kept = trimmedWhiteSpace(text);
        std::optional<std::string> recognized;
        if (!kept.empty())
            recognized = std::string(kept);
        const bool none = !recognized;
        co_await services.clips->setRecognizedText(std::move(recognized), clip);
        *foundNoText = none;
    } catch (const CancellationError&) {
        // Cancelled by its time limit or by stop; the runner says so.
    } catch (...) {
        logger.error("OCR failed: {}", publicValue(currentErrorTypeName()));
    }
}

} // namespace tavlo
