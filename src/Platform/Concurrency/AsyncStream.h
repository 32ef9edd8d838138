// AsyncStream<T>: values pushed by producers, awaited one at a time by a single consumer.
//
// The consumer loops on `while (auto value = co_await stream.next())`. A stream ends when its
// producer finishes it (buffered values are still delivered first), when every copy of its
// continuation is gone, when the consumer drops the stream, or when the consumer's task is
// cancelled while it waits. The termination callback runs once, with the reason, whichever
// comes first. The buffering policy bounds what piles up while the consumer is busy: "newest N"
// keeps only the latest N values, which is what a subscriber to state changes wants.
#pragma once

#include "Platform/Concurrency/Suspension.h"
#include "Platform/Concurrency/Task.h"

#include <coroutine>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace tavlo {

struct StreamBuffering {
    // Zero means no limit.
    std::size_t newestLimit = 0;

    static StreamBuffering unbounded() { return {}; }
    static StreamBuffering newest(std::size_t count) { return {count}; }
};

enum class StreamTermination { finished, cancelled };

enum class YieldResult {
    enqueued, // delivered or buffered
    dropped, // buffered, and the oldest buffered value made room for it
    terminated, // the stream has ended; the value was discarded
};

template <typename T> class AsyncStream {
    struct State;

public:
    class Continuation;

    // A new stream and the continuation that feeds it.
    static std::pair<AsyncStream, Continuation> make(StreamBuffering buffering = StreamBuffering::unbounded())
    {
        auto state = std::make_shared<State>(buffering);
        return {AsyncStream(state), Continuation(state)};
    }

    AsyncStream(AsyncStream&& other) noexcept = default;
    AsyncStream& operator=(AsyncStream&& other) noexcept
    {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    AsyncStream(const AsyncStream&) = delete;
    AsyncStream& operator=(const AsyncStream&) = delete;
    ~AsyncStream() { cancel(); }

    class NextAwaiter;
    // `co_await stream.next()`: the next value, or nothing once the stream has ended.
    NextAwaiter next() { return NextAwaiter(state_); }

private:
    explicit AsyncStream(std::shared_ptr<State> state) : state_(std::move(state)) { }

    void cancel()
    {
        if (state_)
            state_->terminate(StreamTermination::cancelled);
    }

    std::shared_ptr<State> state_;
};

template <typename T> struct AsyncStream<T>::State {
    explicit State(StreamBuffering policy) : buffering(policy) { }

    std::mutex mutex;
    StreamBuffering buffering;
    std::deque<T> buffer;
    bool ended = false;
    std::function<void(StreamTermination)> onTermination;
    // The consumer while it waits: where to put the value and how to wake it.
    Suspension* waiter = nullptr;
    std::optional<T>* slot = nullptr;

    YieldResult yield(T value)
    {
        std::unique_lock lock(mutex);
        if (ended)
            return YieldResult::terminated;
        if (waiter) {
            *slot = std::move(value);
            Suspension* woken = std::exchange(waiter, nullptr);
            lock.unlock();
            woken->wake();
            return YieldResult::enqueued;
        }
        YieldResult result = YieldResult::enqueued;
        if (buffering.newestLimit != 0 && buffer.size() >= buffering.newestLimit) {
            buffer.pop_front();
            result = YieldResult::dropped;
        }
        buffer.push_back(std::move(value));
        return result;
    }

    // Ends the stream once; a cancelled stream also drops what it buffered.
    void terminate(StreamTermination reason)
    {
        std::unique_lock lock(mutex);
        if (ended)
            return;
        ended = true;
        if (reason == StreamTermination::cancelled)
            buffer.clear();
        Suspension* woken = std::exchange(waiter, nullptr);
        auto callback = std::move(onTermination);
        onTermination = nullptr;
        lock.unlock();
        if (callback)
            callback(reason);
        if (woken)
            woken->wake();
    }

    void setOnTermination(std::function<void(StreamTermination)> callback)
    {
        std::unique_lock lock(mutex);
        if (!ended) {
            onTermination = std::move(callback);
            return;
        }
        lock.unlock();
        callback(StreamTermination::cancelled);
    }
};

template <typename T> class AsyncStream<T>::Continuation {
public:
    Continuation() = default;

    YieldResult yield(T value) const { return producer_ ? producer_->state->yield(std::move(value)) : YieldResult::terminated; }
    void finish() const
    {
        if (producer_)
            producer_->state->terminate(StreamTermination::finished);
    }
    // Runs once when the stream ends, with the reason; at once when it has already ended.
    void onTermination(std::function<void(StreamTermination)> callback) const
    {
        if (producer_)
            producer_->state->setOnTermination(std::move(callback));
    }

private:
    friend class AsyncStream;

    // Shared by all copies; the last copy to go finishes the stream so no consumer waits forever.
    struct Producer {
        explicit Producer(std::shared_ptr<State> fed) : state(std::move(fed)) { }
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() { state->terminate(StreamTermination::finished); }
        std::shared_ptr<State> state;
    };

    explicit Continuation(std::shared_ptr<State> state) : producer_(std::make_shared<Producer>(std::move(state))) { }

    std::shared_ptr<Producer> producer_;
};

template <typename T> class AsyncStream<T>::NextAwaiter {
public:
    explicit NextAwaiter(std::shared_ptr<State> state) : state_(std::move(state)) { }

    bool await_ready()
    {
        if (!state_)
            return true;
        std::lock_guard lock(state_->mutex);
        return takeBufferedLocked();
    }

    template <typename Promise> bool await_suspend(std::coroutine_handle<Promise> awaiting)
    {
        return suspend(awaiting, detail::stopTokenOf(awaiting));
    }

    std::optional<T> await_resume()
    {
        onStop_.reset();
        return std::move(value_);
    }

private:
    bool takeBufferedLocked()
    {
        if (!state_->buffer.empty()) {
            value_ = std::move(state_->buffer.front());
            state_->buffer.pop_front();
            return true;
        }
        return state_->ended;
    }

    bool suspend(std::coroutine_handle<> awaiting, std::stop_token token)
    {
        if (token.stop_requested()) {
            state_->terminate(StreamTermination::cancelled);
            return false;
        }
        suspension_.prepare(awaiting);
        {
            std::lock_guard lock(state_->mutex);
            if (takeBufferedLocked())
                return false;
            state_->waiter = &suspension_;
            state_->slot = &value_;
        }
        if (token.stop_possible())
            onStop_.emplace(std::move(token), [state = state_.get()] { state->terminate(StreamTermination::cancelled); });
        return suspension_.finishSuspending();
    }

    std::shared_ptr<State> state_;
    Suspension suspension_;
    std::optional<T> value_;
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
};

} // namespace tavlo
