// A clip searcher whose pages the test hands out by hand. Each search call waits until the test
// responds to it (with a page or an error), so a test can look at the session while a fetch is in
// flight. A call whose task is cancelled meanwhile ends with a cancellation error, as a searcher that
// honours cancellation would, unless the test turns that off. With `answer` set, every call is
// answered at once instead.
#pragma once

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Suspension.h"
#include "TavloDomain/ClipSearching.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <vector>

namespace tavlo::testing {

class FakeClipSearching final : public ClipSearching {
public:
    // What a failing searcher throws; the session reports only its type's name.
    struct DatabaseBusy : std::runtime_error {
        DatabaseBusy() : std::runtime_error("secret clip text must never be logged") { }
    };

    Task<SearchPage> search(SearchQuery query) override
    {
        auto call = std::make_shared<Call>(std::move(query), honoursCancellation);
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(call);
        }
        if (answer) {
            claim(*call);
            co_return answer(call->query);
        }
        co_await Awaiter{call.get()};
        if (call->error)
            std::rethrow_exception(call->error);
        co_return *call->page;
    }

    Task<FilterCounts> filterCounts(SearchScope) override { throw std::logic_error("not used by the session"); }
    Task<std::int64_t> countMatching(PinboardID) override { throw std::logic_error("not used by the session"); }

    std::size_t callCount() const
    {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }
    SearchQuery query(std::size_t index) const { return call(index)->query; }
    bool isPending(std::size_t index) const { return !call(index)->claimed.load(); }

    void respond(std::size_t index, SearchPage page)
    {
        auto answered = call(index);
        if (!claim(*answered))
            return;
        answered->page.emplace(std::move(page));
        answered->suspension.wake();
    }
    void fail(std::size_t index, std::exception_ptr error) { fail(*call(index), std::move(error)); }
    // Ends every call still waiting, so no task outlives the test.
    void failAllPending()
    {
        std::vector<std::shared_ptr<Call>> calls;
        {
            std::lock_guard lock(mutex_);
            calls = calls_;
        }
        for (const auto& pending : calls)
            fail(*pending, std::make_exception_ptr(DatabaseBusy()));
    }

    bool honoursCancellation = true;
    std::function<SearchPage(const SearchQuery&)> answer;

private:
    struct Call {
        Call(SearchQuery asked, bool honours) : query(std::move(asked)), honoursCancellation(honours) { }

        SearchQuery query;
        bool honoursCancellation;
        std::atomic<bool> claimed = false;
        std::optional<SearchPage> page;
        std::exception_ptr error;
        Suspension suspension;
        std::optional<std::stop_callback<std::function<void()>>> onStop;
    };

    // Holds a plain pointer: the search frame keeps the call alive, and the compiler mishandles
    // awaiters with non-trivial members built in a co_await expression.
    struct Awaiter {
        Call* call;

        bool await_ready() const noexcept { return false; }
        template <typename Promise> bool await_suspend(std::coroutine_handle<Promise> awaiting)
        {
            call->suspension.prepare(awaiting);
            std::stop_token token = detail::stopTokenOf(awaiting);
            if (call->honoursCancellation && token.stop_possible()) {
                call->onStop.emplace(token, [waiting = call] { fail(*waiting, std::make_exception_ptr(CancellationError())); });
            }
            return call->suspension.finishSuspending();
        }
        void await_resume() { call->onStop.reset(); }
    };

    std::shared_ptr<Call> call(std::size_t index) const
    {
        std::lock_guard lock(mutex_);
        return calls_.at(index);
    }

    // The first answer wins; later ones are ignored.
    static bool claim(Call& call) { return !call.claimed.exchange(true); }
    static void fail(Call& call, std::exception_ptr error)
    {
        if (!claim(call))
            return;
        call.error = std::move(error);
        call.suspension.wake();
    }

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Call>> calls_;
};

inline SearchPage page(std::vector<ClipSummary> items, std::optional<std::int64_t> next = std::nullopt)
{
    std::optional<SearchCursor> cursor;
    if (next)
        cursor = SearchCursor{*next};
    return SearchPage{std::move(items), cursor, Duration::zero(), true};
}

} // namespace tavlo::testing
