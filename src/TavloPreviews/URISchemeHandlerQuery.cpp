#include "TavloPreviews/URISchemeHandlerQuery.h"

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/URISchemeHandlers.h"

#include <map>
#include <mutex>

namespace tavlo {

struct URISchemeHandlerQuery::Shared {
    Shared(Executor* executorToUse, Lookup lookupToUse) : executor(executorToUse), lookup(std::move(lookupToUse)) { }

    // None: the shared thread pool.
    Executor* executor;
    Lookup lookup;
    mutable std::mutex mutex;
    std::map<std::string, bool> answers;
    // Every scheme outside `answers` is known to have no handler.
    bool answersAll = false;
    int lookups = 0;
};

// The environment's default is made during static initialisation: it names the shared pool only
// when it first looks a scheme up, so no pool thread starts before `main` has set up signals.
URISchemeHandlerQuery::URISchemeHandlerQuery()
    : shared_(std::make_shared<Shared>(nullptr, [](const std::string& scheme) { return hasURISchemeHandler(scheme); }))
{
}

URISchemeHandlerQuery::URISchemeHandlerQuery(Executor& executor, Lookup lookup)
    : shared_(std::make_shared<Shared>(&executor, std::move(lookup)))
{
}

URISchemeHandlerQuery URISchemeHandlerQuery::answering(std::set<std::string> handled)
{
    URISchemeHandlerQuery query;
    query.shared_->answersAll = true;
    for (const std::string& scheme : handled)
        query.shared_->answers.emplace(scheme, true);
    return query;
}

std::optional<bool> URISchemeHandlerQuery::known(const std::string& scheme) const
{
    std::lock_guard lock(shared_->mutex);
    auto found = shared_->answers.find(scheme);
    if (found == shared_->answers.end())
        return shared_->answersAll ? std::optional<bool>(false) : std::nullopt;
    return found->second;
}

int URISchemeHandlerQuery::lookups() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->lookups;
}

Task<bool> URISchemeHandlerQuery::handles(std::string scheme) const
{
    if (std::optional<bool> answer = known(scheme))
        co_return *answer;
    std::shared_ptr<Shared> shared = shared_;
    Executor& executor = shared->executor != nullptr ? *shared->executor : ThreadPool::shared();
    co_await executor.schedule();
    {
        std::lock_guard lock(shared->mutex);
        if (auto found = shared->answers.find(scheme); found != shared->answers.end())
            co_return found->second;
        ++shared->lookups;
    }
    const bool answer = shared->lookup(scheme);
    std::lock_guard lock(shared->mutex);
    shared->answers.emplace(scheme, answer);
    co_return answer;
}

} // namespace tavlo
