// The background media work on new clips: thumbnails of images, PDFs and files, and the text
// recognised in images. The root model offers the newest clips at launch and then every clip the
// change stream reports inserted, or updated and not sensitive; the scheduler keeps those that
// still lack a thumbnail or recognised text and works them one at a time in the order they came,
// pausing while the machine saves power or runs hot. Results go back into the clip store, whose
// change broadcast updates the views.
//
// Bounded and cancellable, so a flood of clips or a decoder that never answers cannot hold memory
// or the queue for ever:
// - the queue keeps only identifiers, at most `pendingLimit` of them; more offers are dropped (the
//   first drop of a full queue is logged) and come back the next time they are offered;
// - each job runs under a time limit (a thumbnail `thumbnailLimit`, recognition
//   `recognitionLimit`); past it the job is cancelled, logged, and the worker goes on;
// - every clip's summary is read again before its work, and a clip that is gone or no longer has
//   sensitivity none is skipped, so a clip marked sensitive after its offer gets no thumbnail file;
// - `stop` cancels the worker and the job under way, which then stores nothing;
// - an image whose recognition found no text is not recognised again while the scheduler lives:
//   its summary still says it lacks recognised text, and the update that records the empty
//   outcome offers it again. Offered as sensitive (sealing makes its text pending again), it is
//   forgotten.
//
// A failure of recognition is logged under "media" as "OCR failed: <error type>"; nothing leaves
// the scheduler. A serialised service: its queue lives on its own serial executor. The worker is a
// task on the executor the scheduler was made with, holding the scheduler weakly; the jobs run
// there too. Make schedulers with `make`.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/TextRecognizing.h"
#include "TavloDomain/ThumbnailProviding.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavlo {

class MediaScheduler final : public std::enable_shared_from_this<MediaScheduler> {
    struct Private { };

public:
    // How long the worker waits before it asks the deferral test again.
    static constexpr Duration backoff = Duration::seconds(60);
    static constexpr std::size_t pendingLimit = 10'000;
    static constexpr Duration thumbnailLimit = Duration::seconds(30);
    static constexpr Duration recognitionLimit = Duration::seconds(60);

    struct Settings {
        bool ocrEnabled;
        std::vector<std::string> languages; // locale language identifiers, most preferred first

        bool operator==(const Settings&) const = default;
    };

    struct Services {
        std::shared_ptr<ClipStore> clips;
        std::shared_ptr<ThumbnailProviding> thumbnails;
        std::shared_ptr<TextRecognizing> recognizer;
        std::function<Task<Settings>()> settings; // read afresh for every clip
        std::function<bool()> shouldDefer; // whether to postpone the work now
    };

    // The serial executor and the jobs run on `executor`; it and `clock` must outlive the scheduler.
    static std::shared_ptr<MediaScheduler> make(Services services, ContinuousClock& clock, Executor& executor);
    MediaScheduler(Private, Services services, ContinuousClock& clock, Executor& executor);

    // Offers one clip: queued when it is not sensitive, lacks a thumbnail (image, PDF, file) or
    // recognised text (image) and is not queued yet; starts the worker when none runs.
    Task<void> enqueue(ClipSummary summary);
    // Cancels the worker and its job and empties the queue; a later offer starts afresh.
    Task<void> stop();

private:
    // What the worker does next: end, wait out a deferral, or work a clip.
    struct WorkerStep {
        enum class Action { end, wait, work } action;
        std::optional<ClipID> clip; // for `work`
        bool mayRecognize = false; // for `work`: its recognition has not found nothing before
    };

    bool seeksText(const ClipSummary& clip) const; // on `serial_`
    static Task<void> runWorker(std::weak_ptr<MediaScheduler> weak, ContinuousClock* clock, std::uint64_t generation);
    // `foundNoText`: the clip the previous step recognised without finding text.
    Task<WorkerStep> nextStep(std::uint64_t generation, std::optional<ClipID> foundNoText);
    // Whether recognition ran and found no text.
    Task<bool> process(ClipID clip, bool mayRecognize);
    // Runs one job under its limit; a job past it is cancelled and logged.
    Task<void> runJob(std::string_view name, Duration limit, Task<void> job);

    static Task<void> makeThumbnail(ClipSummary summary, std::shared_ptr<ClipStore> clips, std::shared_ptr<ThumbnailProviding> thumbnails);
    // Sets `foundNoText` when recognition ran and stored that it found nothing.
    static Task<void> recognizeText(ClipID clip, Services services, Logger logger, std::shared_ptr<bool> foundNoText);

    const Services services_;
    ContinuousClock& clock_;
    Executor& executor_;
    SerialExecutor serial_;
    const Logger logger_;

    // Touched only on `serial_`.
    std::deque<ClipID> pending_; // oldest first
    std::unordered_set<ClipID> queued_;
    std::unordered_set<ClipID> foundNoText_;
    bool hasReportedOverflow_ = false;
    TaskHandle worker_;
    bool hasWorker_ = false;
    std::uint64_t workerGeneration_ = 0; // the worker that may clear `hasWorker_`
};

} // namespace tavlo
