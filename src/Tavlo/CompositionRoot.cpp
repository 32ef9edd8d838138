/*
 * Builds the application's services over one open database and joins them into an AppEnvironment.
 * Repositories come first, then the privacy controller, which capture needs as its policy, then
 * capture, paste and thumbnails. Several objects are shared on purpose: capture and paste use one
 * registry of own writes, and paste, privacy and the environment use the same clip repository,
 * while capture stores through a wrapper that can hold copies back. The environment's callbacks
 * capture shared pointers and return tasks from the small coroutines above, so each running task
 * owns the service it works on.
 */
#include "Tavlo/CompositionRoot.h"

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/IdleMemoryRelease.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/VolumeCapacity.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"
#include "Platform/Text/FileURL.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/PreferenceMapping.h"
#include "TavloCapture/CaptureEngine.h"
#include "TavloCapture/ContentHashing.h"
#include "TavloCapture/DispatchPollScheduler.h"
#include "TavloDetection/Classifier.h"
#include "TavloDetection/DetectionRules.h"
#include "TavloDetection/ReplaceableClassifier.h"
#include "TavloDetection/TesseractTextRecognizer.h"
#include "TavloMedia/LowMemoryMonitor.h"
#include "TavloMedia/ThumbnailService.h"
#include "TavloPaste/PasteFileMaterializer.h"
#include "TavloPaste/PasteService.h"
#include "TavloPrivacy/PrivacyController.h"
#include "TavloPrivacy/TaskSleeper.h"
#include "TavloQueue/QueueController.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/HoldingClipStore.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/MaintenanceRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/QueueRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/SnippetRepository.h"
#include "Platform/Database/DatabaseError.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSystem/LocalAuthenticator.h"
#include "TavloSystem/OwnWriteRegistry.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TavloSystem/SystemPermissions.h"
#include "TavloSystem/VolumeSpaceMonitor.h"
#include "TavloTransforms/LinkCleaningRules.h"
#include "TavloTransforms/TransformEngine.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tavlo::CompositionRoot {

namespace {

// A copy waits for the sealing key only a moment (a keyring that never answers must not hold up
// capture), and the key store's first answer is its slowest: finding that no Secret Service runs
// and making the key file took longer than that on a loaded desktop, and the first sensitive copy
// was dropped. Asked for once as the library opens, the key is cached before a copy needs it.
Task<void> askForTheSealingKey(std::shared_ptr<SecretKeyStoring> keys)
{
    // The task is spawned detached, so nobody awaits its result. A failure is noted and start-up
    // goes on; the key is simply requested again when a copy has to be sealed.
    try {
        (void)co_await keys->key(std::string(ClipSealer::keyName));
    } catch (...) {
        ignoringFailure("the first copy to seal asks the key store again", std::current_exception());
    }
}

// Preferences belong to the main executor, whoever asks for the retention.
PrivacyController::RetentionSource retentionSource(std::weak_ptr<Preferences> weak, Executor& main)
{
    // The inner lambda captures nothing and gets its values as parameters, which are copied into
    // the coroutine's frame. A capturing coroutine lambda would read them through the closure,
    // which may be gone once the task has suspended. The executor is passed by address and must
    // outlive the returned function.
    return [weak, &main]() -> Task<RetentionPolicy> {
        return [](std::weak_ptr<Preferences> weak, Executor* main) -> Task<RetentionPolicy> {
            // The switch to the main executor comes before the weak pointer is locked, so the
            // preferences are both read and, if this was the last owner, released there. If they
            // are already gone, the default policy is returned.
            co_await main->schedule();
            const auto preferences = weak.lock();
            co_return preferences ? PreferenceMapping::retentionPolicy(*preferences) : RetentionPolicy{};
        }(weak, &main);
    };
}

// The capture poll's timer, woken by every change notice of the desktop's pasteboard, so that a
// copy is taken at once rather than at the next tick of an idle user's slow cadence.
std::shared_ptr<DispatchPollScheduler> pollSchedulerWokenBy(const std::shared_ptr<PasteboardAccessing>& pasteboard, const Place& place)
{
    auto scheduler = std::make_shared<DispatchPollScheduler>(place.clock, place.services);
    // Without a pasteboard no observer is set and the scheduler runs on its timer alone. The
    // observer holds weak pointers, so a pasteboard that outlives the scheduler does not keep it
    // alive, and a late notice does nothing.
    if (pasteboard)
        pasteboard->setChangeObserver(
            [weak = std::weak_ptr<DispatchPollScheduler>(scheduler), release = std::weak_ptr<IdleMemoryRelease>(place.memoryRelease)] {
                if (const auto alive = weak.lock())
                    alive->wake();
                if (const auto releasing = release.lock())
                    releasing->noteActivity();
            });
    return scheduler;
}

// The services' one-line coroutines: the links below hand them out from lambdas, and each holds
// the service's shared pointer in its own frame until its task ends (see rule 7 in Task.h).
Task<std::optional<Duration>> defaultLedgerRetention()
{
    co_return PrivacyController::defaultLedgerRetention;
}

// The configuration is moved into the frame with the engine, so the caller may let go of both as
// soon as it has the task.
Task<void> updateEngine(std::shared_ptr<CaptureEngine> engine, CaptureConfiguration configuration)
{
    co_await engine->update(std::move(configuration));
}

Task<CaptureDiagnostics> engineDiagnostics(std::shared_ptr<CaptureEngine> engine)
{
    auto diagnostics = co_await engine->diagnostics();
    co_return diagnostics;
}

// The number of changed clips is of no use to the environment's callback, which promises a task
// without a value.
Task<void> sealPending(std::shared_ptr<ClipRepository> clips)
{
    const std::int64_t changed = co_await clips->sealOrOpenPendingClips();
    (void)changed;
}

Task<void> trimThumbnails(std::shared_ptr<ThumbnailService> thumbnails, std::int64_t bytes)
{
    co_await thumbnails->trimMemoryCache(bytes);
}

// The environment's setTextOnly ends here: text-only capture is expressed to the engine as a disk
// that is low on space.
Task<void> setLowOnDisk(std::shared_ptr<CaptureEngine> engine, bool low)
{
    co_await engine->setLowOnDisk(low);
}

// Also serves the environment's takeCopyMadeDuringRecovery: a copy made while the library was
// being recovered is picked up the same way as one made before capture began.
Task<void> takeCopyMadeBeforeStart(std::shared_ptr<CaptureEngine> engine)
{
    co_await engine->takeCopyMadeBeforeStart();
}

Task<void> setReadsWhenUndetermined(std::shared_ptr<CaptureEngine> engine, bool reads)
{
    co_await engine->setReadsWhenAccessUndetermined(reads);
}

// The time zone and locale are read when the classifier is built. A later change of either reaches
// detection when the next classifier is made, for example by applyDetectionSettings.
std::shared_ptr<ContentClassifying> classifierFor(DetectionRules rules, const TimeSource& time)
{
    return std::make_shared<Classifier>(std::move(rules), time, currentTimeZoneIdentifier(), Locale::current().identifier());
}

// Detection settings change while the application runs; each call reads them afresh.
std::shared_ptr<ContentClassifying> classifierForCurrentSettings(Preferences& preferences, const TimeSource& time)
{
    return classifierFor(PreferenceMapping::detectionConfiguration(preferences, DetectionRules::default_()).get(), time);
}

// Counted by the media helper, from the stored bytes or the copied file.
Task<std::optional<int>> pdfPages(std::variant<std::vector<std::uint8_t>, URL> document)
{
    // Moves to a pool thread first, because writing the bytes to a memory file or opening a file
    // on a slow disk would block the caller's executor.
    co_await ThreadPool::shared().schedule();
    FileDescriptor input;
    if (auto* data = std::get_if<std::vector<std::uint8_t>>(&document)) {
        input = sealedMemoryFile(*data);
    } else if (const std::optional<std::filesystem::path> file = FileURL::path(std::get<URL>(document))) {
        // The path may name something other than a plain file. O_NONBLOCK keeps open() from
        // waiting on a FIFO that has no writer, and O_NOCTTY keeps a terminal from becoming the
        // process's controlling one.
        input = FileDescriptor::open(*file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
        struct stat status { };
        // The check uses the open descriptor and not the path, so it judges the very file that is
        // handed on, even if the path is replaced meanwhile. A directory, FIFO or device is closed
        // again and yields no page count.
        if (input.isOpen() && (::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)))
            input.close();
    }
    // One exit for the cases without usable input: a URL that is not a file path, a file that
    // could not be opened and one that is not regular. The caller gets no value rather than a
    // count of 0.
    if (!input.isOpen())
        co_return std::nullopt;
    std::optional<int> pages = co_await MediaDecoding::shared()->pageCount(std::move(input));
    co_return pages;
}

} // namespace

// The order of construction matters, since each service takes the finished ones it depends on. The
// executors and the clock in `place` are used by reference or address here, so they must outlive
// the services.
AppEnvironment assemble(std::shared_ptr<TavloDatabase> database, const TavloPaths& paths, const SystemAdapters& adapters,
                        std::shared_ptr<Preferences> preferences, std::shared_ptr<SecretKeyStoring> keyStore,
                        std::shared_ptr<const TimeSource> time, std::shared_ptr<UpdateDriving> updater, const Place& place)
{
    const BlobStore blobs(paths.blobs);
    // The key store is copied into this task before the next line moves it into the sealer; the
    // other way round, the task would get a null pointer.
    spawnDetached(place.services, askForTheSealingKey(keyStore));
    auto sealer = std::make_shared<ClipSealer>(std::move(keyStore));
    auto clips = std::make_shared<ClipRepository>(database, blobs, *time, sealer);
    // Capture's copies outlast a library that cannot take them, and are stored by themselves once
    // its file system has room again.
    auto capturedClips = std::make_shared<HoldingClipStore>(
        clips, place.memoryRelease,
        HoldingClipStore::Retrying{.clock = &place.clock,
                                   .executor = &place.services,
                                   .freeBytes = [folder = paths.database.parent_path()] { return availableCapacity(folder); }});
    auto ledger = std::make_shared<LedgerRepository>(database);
    auto profiles = std::make_shared<ProfileRepository>(database, *time);
    auto maintenance = std::make_shared<MaintenanceRepository>(database, blobs, *time);
    // Capture and paste have to be given this same instance, as it is their common record of what
    // Tavlo itself put on the pasteboard. With one registry each, capture could not know paste's
    // writes from a user's copy.
    auto ownWrites = std::make_shared<OwnWriteRegistry>();

    // Works on the plain clip repository, not on the wrapper that holds copies back, so it deals
    // with clips that are in the library. Its retention source hops to the main executor, although
    // the controller itself runs on the services' one.
    auto privacy = PrivacyController::make(
        PrivacyController::Services{
            .store = clips,
            .maintenance = maintenance,
            .ledger = ledger,
            .profiles = profiles,
            .frontmost = adapters.frontmost,
            .retention = retentionSource(preferences, place.main),
            .time = time,
            .thumbnails = nullptr,
            .ledgerRetention = defaultLedgerRetention,
            .sleeper = std::make_shared<TaskSleeper>(place.clock),
        },
        place.services);

    // Capture keeps this wrapper for its whole life, and applyDetectionSettings swaps the
    // classifier inside it. New detection settings therefore take effect without building the
    // engine again.
    auto classifier = std::make_shared<ReplaceableClassifier>(classifierForCurrentSettings(*preferences, *time));
    // Stores through capturedClips, so that a copy made while the library cannot take it waits in
    // memory instead of being lost. The configuration is read from the preferences once here;
    // later changes arrive through updateCaptureConfiguration.
    auto capture = CaptureEngine::make(
        CaptureEngine::Services{
            .pasteboard = adapters.pasteboard,
            .frontmost = adapters.frontmost,
            .windowContext = adapters.windowContext,
            .activity = adapters.activity,
            .classifier = classifier,
            .store = capturedClips,
            .policy = privacy,
            .ledger = ledger,
            .ownWrites = ownWrites,
            .time = time,
            .profiles = profiles,
        },
        *PreferenceMapping::captureConfiguration(*preferences).get(), place.services,
        CaptureEngine::Options{.scheduler = pollSchedulerWokenBy(adapters.pasteboard, place)});

    // Reads from the clip repository directly, since what it pastes is already stored. Files it
    // has to write for a paste go below the temporary folder.
    auto paste = PasteService::make(
        PasteService::Services{
            .pasteboard = adapters.pasteboard,
            .synthesizer = adapters.synthesizer,
            .permissions = adapters.permissions,
            .activator = adapters.activator,
            .frontmost = adapters.frontmost,
            .activity = adapters.activity,
            .store = clips,
            .profiles = profiles,
            .ownWrites = ownWrites,
            .primarySelection = adapters.primarySelection,
        },
        PasteTiming::default_, std::make_shared<PasteFileMaterializer>(paths.temporary), place.clock, place.services);

    auto thumbnails = ThumbnailService::make(paths.thumbnails, thumbnailMemoryBytes,
                                             ThumbnailService::Options{.memoryPressure = std::make_shared<LowMemoryMonitor>()});
    // Null when the adapters bring another implementation of the permissions. The general
    // interface is still passed on as permissionsChecker; just the trust callback depends on the
    // concrete type.
    auto permissions = std::dynamic_pointer_cast<SystemPermissions>(adapters.permissions);

    // The callbacks own what they use through shared pointers, so a copy of the environment, or of
    // a single callback, keeps those services and the database alive. The library can close its
    // connections when the last such copy has gone. The exception is the damage observer, which
    // the database itself stores: it refers to the capture store weakly.
    AppEnvironment environment{
        .paths = paths,
        .clips = clips,
        .search = std::make_shared<SearchRepository>(database, *time),
        .organization = std::make_shared<OrganizationRepository>(database, blobs, *time),
        .snippetsStore = std::make_shared<SnippetRepository>(database, *time),
        .profiles = profiles,
        .ledger = ledger,
        .maintenance = maintenance,
        .capture = capture,
        .privacy = privacy,
        .paste = paste,
        .queue = QueueController::make(std::make_shared<QueueRepository>(database), time, place.services),
        .interceptor = adapters.interceptor,
        .transforms = std::make_shared<TransformEngine>(LinkCleaningRules::bundled()),
        .templates = std::make_shared<TemplateEngine>(),
        .thumbnails = thumbnails,
        .textRecognizer = std::make_shared<TesseractTextRecognizer>(),
        .permissionsChecker = adapters.permissions,
        .frontmost = adapters.frontmost,
        .keyboard = adapters.keyboard,
        .time = time,
        .authenticator = std::make_shared<LocalAuthenticator>(),
        .archive = clips,
        .storageSpace = std::make_shared<VolumeSpaceMonitor>(paths.applicationSupport),
        .updateCaptureConfiguration =
            [capture](CaptureConfiguration configuration) { return updateEngine(capture, std::move(configuration)); },
        .applyPasteSettings = [paste](PastePreferences settings) { paste->setPreferences(settings); },
        .applyDetectionSettings = [classifier, time](DetectionRules rules) { classifier->replace(classifierFor(std::move(rules), *time)); },
        .captureDiagnostics = [capture] { return engineDiagnostics(capture); },
        .updater = std::move(updater),
        .sealPendingClips = [clips] { return sealPending(clips); },
        .scrubDeletedTracesBeforeClosing = [database] { return database->traceScrubber().finishBeforeClosing(); },
        .trimThumbnailMemory = [thumbnails](std::int64_t bytes) { return trimThumbnails(thumbnails, bytes); },
        .setTextOnly = [capture](bool textOnly) { return setLowOnDisk(capture, textOnly); },
        .setReadWhenAccessUndetermined = [capture](bool reads) { return setReadsWhenUndetermined(capture, reads); },
        .observeLibraryDamage =
            [database, capturedClips](std::function<void(std::string)> observer) {
                // The library keeps its observer: held weakly, the store that holds the library
                // does not keep it open.
                database->writer().observeDamage(
                    [observer = std::move(observer), held = std::weak_ptr(capturedClips)](const DatabaseError& error) {
                        // At once, on the thread that met the damage: the copy whose profile lookup
                        // met it is on its way to the store, and would otherwise be written into the
                        // damaged library before the shell hears of it, and go with it.
                        if (const std::shared_ptr<HoldingClipStore> store = held.lock())
                            store->holdWhileDamaged();
                        // Comes after the store has been told to hold, so the shell's reaction
                        // finds new copies already kept out of the library. It runs even when the
                        // store has gone, and on the thread that met the damage, so the observer
                        // must not assume the main executor.
                        observer(error.what());
                    });
            },
        .replaceLibraryFile = [database](const std::function<void()>& whileClosed) { database->replaceFile(whileClosed); },
        .holdCopiesWhileDamaged = [capturedClips] { capturedClips->holdWhileDamaged(); },
        .releaseHeldCopies = [capturedClips] { return capturedClips->release(); },
        .takeCopyMadeDuringRecovery = [capture] { return takeCopyMadeBeforeStart(capture); },
        .finishHeldCopiesBeforeQuit = [capturedClips] { return capturedClips->finishBeforeClosing(); },
        .handOverClipboardBeforeQuit = [pasteboard = adapters.pasteboard] { return pasteboard->handOverBeforeQuit(); },
        .trust = {},
        .makeClassifier = [preferences, time] { return classifierForCurrentSettings(*preferences, *time); },
        .contentHash = [](const PasteboardSnapshot& snapshot) { return ContentHashing::contentHash(snapshot); },
        .pdfPageCount = pdfPages,
    };
    // Set afterwards because it needs the concrete permissions type. Otherwise the callback stays
    // empty, and a caller must test it before the call, since invoking an empty std::function
    // throws.
    if (permissions)
        environment.trust = [permissions] { return permissions->keystrokeAccess(); };
    return environment;
}

// Opens the library at the given paths and passes the same paths on, so the database and the blob
// folder belong together. A caller that already has an open database uses the other overload.
AppEnvironment assemble(const TavloPaths& paths, const SystemAdapters& adapters, std::shared_ptr<Preferences> preferences,
                        std::shared_ptr<SecretKeyStoring> keyStore, std::shared_ptr<const TimeSource> time,
                        std::shared_ptr<UpdateDriving> updater, const Place& place)
{
    return assemble(TavloDatabase::open(paths), paths, adapters, std::move(preferences), std::move(keyStore), std::move(time),
                    std::move(updater), place);
}

} // namespace tavlo::CompositionRoot
