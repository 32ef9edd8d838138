/*
 * Lets many coroutines wait for one outcome, each with its own time limit. result() suspends in an
 * EndAwaiter, whose waiter is woken by end() or by a timer, whichever comes first, and then reads
 * the shared state to see which it was.
 */
#include "TavloSystem/KeyringFetch.h"

#include "Platform/Concurrency/OnceWoken.h"
#include "TavloSystem/SecretStoreStatus.h"
#include "TavloSystem/SecurityError.h"

#include <algorithm>

namespace tavlo {

// A caller waiting for the end of the fetch; woken by the end or by its own limit.
struct KeyringFetch::Waiter : OnceWoken { };

// Lives in the waiting coroutine, while the timer and the waiter list share ownership of the
// Waiter and may hold it longer.
class KeyringFetch::EndAwaiter {
public:
    EndAwaiter(KeyringFetch& fetch, ContinuousClock& clock, Duration limit)
        : fetch_(fetch), clock_(clock), limit_(limit), waiter_(std::make_shared<Waiter>())
    {
    }

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> awaiting)
    {
        // Comes before registering, since another thread may wake the waiter as soon as it is in
        // the list.
        waiter_->suspension.prepare(awaiting);
        // Checked and registered under one lock; an end slipping in between would leave this
        // caller asleep until its limit.
        const bool ended = fetch_.state_.withLock([&](State& state) {
            if (!state.ended())
                state.waiters.push_back(waiter_);
            return state.ended();
        });
        if (ended)
            waiter_->wakeOnce();
        else
            timer_ = clock_.scheduleAt(clock_.now() + limit_, [waiter = waiter_] { waiter->wakeOnce(); });
        return waiter_->suspension.finishSuspending();
    }

    void await_resume()
    {
        if (timer_)
            clock_.cancelTimer(*timer_);
        // After a timeout the waiter is still listed and has to go; after an end the list is
        // already empty.
        fetch_.state_.withLock([&](State& state) { std::erase(state.waiters, waiter_); });
    }

private:
    KeyringFetch& fetch_;
    ContinuousClock& clock_;
    Duration limit_;
    std::shared_ptr<Waiter> waiter_;
    std::optional<ContinuousClock::TimerID> timer_;
};

void KeyringFetch::finish(Key key)
{
    end([&](State& state) { state.key = std::move(key); });
}

void KeyringFetch::fail(std::exception_ptr error)
{
    end([&](State& state) { state.error = std::move(error); });
}

// The first outcome stays: a second call finds the state ended and skips settle.
void KeyringFetch::end(const std::function<void(State&)>& settle)
{
    std::vector<std::shared_ptr<Waiter>> waiters = state_.withLock([&](State& state) {
        if (!state.ended())
            settle(state);
        return std::exchange(state.waiters, {});
    });
    // Woken outside the lock, because a resumed caller takes it again in await_resume().
    for (const std::shared_ptr<Waiter>& waiter : waiters)
        waiter->wakeOnce();
}

Task<KeyringFetch::Key> KeyringFetch::result(ContinuousClock& clock, Duration limit)
{
    co_await EndAwaiter(*this, clock, limit);
    // Copied, not moved, as other callers read the same outcome.
    auto [key, error] = state_.withLock([](const State& state) { return std::make_pair(state.key, state.error); });
    if (error)
        std::rethrow_exception(error);
    // Neither key nor error means the limit passed first.
    if (!key)
        throw SecurityError::secretStore(SecretStoreStatus::interactionRequired);
    co_return std::move(*key);
}

} // namespace tavlo
