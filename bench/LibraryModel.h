// The root application model over a fresh copy of the cached text library, as the shell builds
// it without the maintenance loop: the real clip, search, organization, snippet, profile and
// ledger repositories, and the test fakes for the desktop side (capture, paste, queue,
// thumbnails, permissions). Benchmarks of the whole model and of the panel over it share it.
#pragma once

#include "BenchSupport.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloAppCore/AppModel.h"

#include <cstdint>
#include <memory>

namespace tavlo {

class ClipRepository;
class LedgerRepository;
class OrganizationRepository;
class ProfileRepository;
class SearchRepository;
class SnippetRepository;
class TavloDatabase;
class TimeSource;
struct AppEnvironment;

namespace bench {

// A fresh copy of the cached library of `count` clips with its repositories, opened once per size.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count);
    ~OpenLibrary();

    static OpenLibrary& of(std::int64_t count);
    AppEnvironment environment() const;

    ScratchFolder folder{"appmodel"};
    std::shared_ptr<const TimeSource> time;
    std::shared_ptr<TavloDatabase> database;
    std::shared_ptr<ClipRepository> clips;
    std::shared_ptr<SearchRepository> search;
    std::shared_ptr<OrganizationRepository> organization;
    std::shared_ptr<SnippetRepository> snippets;
    std::shared_ptr<ProfileRepository> profiles;
    std::shared_ptr<LedgerRepository> ledger;
};

// A main executor the benchmark runs by hand on the system clock, with the thread pool handing
// continuations back. One for the whole run, as the application has: the repositories outlive every
// model and may still hold a released model's stream subscriptions, whose continuations go to this
// executor.
struct ModelRunner {
    static ModelRunner& shared();

    AppModel::Runtime runtime() { return {main, SystemContinuousClock::shared(), pool}; }

    template <typename Condition> void runUntil(Condition condition) { runMainUntil(main, condition); }

    ThreadPool pool{2};
    ManualExecutor main;
};

// The model over the library on `runtime`, handed back once made; `main` is the runtime's main
// executor, run here by hand until then. `options` may hand over a search session of its own; the
// maintenance loop never starts.
std::shared_ptr<AppModel> makeLibraryModel(const OpenLibrary& library, ManualExecutor& main, AppModel::Runtime runtime,
                                           AppModel::LiveOptions options = {});
// The same over an environment of the caller's, such as the library's with a service replaced.
std::shared_ptr<AppModel> makeLibraryModel(AppEnvironment environment, ManualExecutor& main, AppModel::Runtime runtime,
                                           AppModel::LiveOptions options = {});
// Shuts the model down, lets go of it and lets `main` come to rest.
void releaseLibraryModel(std::shared_ptr<AppModel>& model, ManualExecutor& main);

} // namespace bench
} // namespace tavlo
