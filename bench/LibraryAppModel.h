// The root application model over a fresh copy of a cached text library, as the shell builds it
// without the maintenance loop: the real clip, search, organization, snippet, profile and ledger
// repositories, and the test fakes for the desktop side (capture, paste, queue, thumbnails,
// permissions). Benchmarks that measure the model, or views over it, at library sizes start here.
#pragma once

#include "BenchSupport.h"

#include "TavloAppCore/AppEnvironment.h"
#include "TavloAppCore/AppModel.h"

#include <cstdint>
#include <memory>

namespace tavlo {

class ClipRepository;
class LedgerRepository;
class ManualExecutor;
class OrganizationRepository;
class ProfileRepository;
class SearchRepository;
class SnippetRepository;
class TavloDatabase;

namespace bench {

// A fresh copy of the cached library of `count` clips with its repositories, opened once per size.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count);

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

// The model over the library, handed back once made; `main` is the runtime's main executor, run
// here by hand until then.
std::shared_ptr<AppModel> makeLibraryModel(const OpenLibrary& library, ManualExecutor& main, AppModel::Runtime runtime);
// Shuts the model down and lets go of it.
void releaseLibraryModel(std::shared_ptr<AppModel>& model, ManualExecutor& main);

} // namespace bench
} // namespace tavlo
