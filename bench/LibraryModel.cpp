/*
 * Builds an AppModel over a private copy of a text library of a given size, and takes it down
 * again. The library is copied and opened once per size and then shared, while each environment
 * made from it joins those same repositories to new fakes. Making and shutting down a model are
 * both coroutines: they are spawned on the caller's main executor, which is run by hand until a
 * local variable shows that they have finished.
 */
#include "LibraryModel.h"

#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakePasteKeyInterceptor.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "DomainFakes/FakeTextRecognizer.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "DomainFakes/FakeTransforming.h"
#include "Platform/Concurrency/Spawn.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/SnippetRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <filesystem>
#include <map>

namespace tavlo::bench {
namespace {

// Writes through a pointer into the caller's stack frame, so the caller has to stay in that frame
// until the pointer it passed is set.
Task<void> keep(std::shared_ptr<AppModel>* model, Task<std::shared_ptr<AppModel>> making)
{
    *model = co_await std::move(making);
}

} // namespace

OpenLibrary::OpenLibrary(std::int64_t count) : time(std::make_shared<SystemTimeSource>())
{
    std::filesystem::create_directories(folder.path() / "Blobs");
    // The copy has to be in place before the next line opens the database at that path.
    copyLibrary(textLibrary(TAVLO_BENCH_CACHE_DIR, count), folder.path() / "Tavlo.sqlite");
    database = TavloDatabase::open(folder.path() / "Tavlo.sqlite", false);
    const BlobStore blobs(folder.path() / "Blobs");
    clips = std::make_shared<ClipRepository>(database, blobs, *time, std::make_shared<ClipSealer>(std::make_shared<MemoryKeyStore>()));
    search = std::make_shared<SearchRepository>(database, *time);
    organization = std::make_shared<OrganizationRepository>(database, blobs, *time);
    snippets = std::make_shared<SnippetRepository>(database, *time);
    profiles = std::make_shared<ProfileRepository>(database, *time);
    ledger = std::make_shared<LedgerRepository>(database);
}

// Members are destroyed in reverse order of declaration, so the repositories and the database
// pointer go before the folder that holds their files.
OpenLibrary::~OpenLibrary() = default;

OpenLibrary& OpenLibrary::of(std::int64_t count)
{
    static std::map<std::int64_t, std::unique_ptr<OpenLibrary>> libraries;
    // A new count gets an empty slot here, filled just below; asking for 1000 twice builds one
    // library and returns it both times. If building throws, the slot stays empty and the next
    // call tries again.
    std::unique_ptr<OpenLibrary>& library = libraries[count];
    if (!library)
        library = std::make_unique<OpenLibrary>(count);
    return *library;
}

// The repositories are shared, not copied, so what one model writes is there for the next model
// over the same library.
AppEnvironment OpenLibrary::environment() const
{
    AppEnvironment env{.paths = TavloPaths::isolated(folder.path())};
    env.clips = clips;
    env.search = search;
    env.organization = organization;
    env.snippetsStore = snippets;
    env.profiles = profiles;
    env.ledger = ledger;
    env.maintenance = std::make_shared<testing::FakeStoreMaintenance>();
    env.capture = std::make_shared<testing::FakeCaptureEngine>();
    env.privacy = std::make_shared<testing::FakePrivacyController>();
    env.paste = std::make_shared<testing::FakePasteService>();
    env.queue = std::make_shared<testing::FakeQueueController>();
    env.interceptor = std::make_shared<testing::FakePasteKeyInterceptor>();
    env.transforms = std::make_shared<testing::FakeTransforming>();
    env.templates = std::make_shared<TemplateEngine>("UTC");
    env.thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
    env.textRecognizer = std::make_shared<testing::FakeTextRecognizer>();
    env.permissionsChecker = std::make_shared<testing::FakePermissionChecker>();
    env.frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    env.time = time;
    return env;
}

ModelRunner& ModelRunner::shared()
{
    static ModelRunner runner;
    return runner;
}

std::shared_ptr<AppModel> makeLibraryModel(const OpenLibrary& library, ManualExecutor& main, AppModel::Runtime runtime,
                                           AppModel::LiveOptions options)
{
    return makeLibraryModel(library.environment(), main, runtime, std::move(options));
}

std::shared_ptr<AppModel> makeLibraryModel(AppEnvironment environment, ManualExecutor& main, AppModel::Runtime runtime,
                                           AppModel::LiveOptions options)
{
    // Set on this function's own copy after the caller's choice, so a true passed in has no
    // effect.
    options.startsMaintenance = false;
    std::shared_ptr<AppModel> model;
    spawnDetached(main,
                  keep(&model, AppModel::make(std::move(environment), Preferences::inMemory(), std::nullopt, std::move(options), runtime)));
    // Returning earlier would leave the spawned task writing to a local that is gone.
    runMainUntil(main, [&] { return model != nullptr; });
    return model;
}

// Empties the caller's own pointer, so a second call with it returns at once.
void releaseLibraryModel(std::shared_ptr<AppModel>& model, ManualExecutor& main)
{
    if (!model)
        return;
    bool done = false;
    // The model and the flag are passed as arguments because a coroutine keeps its parameters in
    // its frame; captures would die with the temporary lambda while the task was still suspended.
    spawnDetached(main, [](std::shared_ptr<AppModel> root, bool* finished) -> Task<void> {
        co_await root->shutdown();
        *finished = true;
    }(model, &done));
    runMainUntil(main, [&] { return done; });
    model.reset();
    // Runs what the shutdown and the release of the model left queued on the executor.
    main.runUntilIdle();
}

} // namespace tavlo::bench
