// PullStream<T>: values made on demand, one per request, by a producer that may fail.
//
// Where AsyncStream is fed by producers at their own pace, a pull stream does nothing until its
// consumer asks: each `co_await stream.next()` awaits the producer once, so nothing is read ahead
// and nothing piles up. The stream ends when the producer gives nothing or throws; the error
// reaches the consumer through that one `next()`, and every later `next()` gives nothing without
// calling the producer again. The producer's task inherits the consumer's cancellation token.
// One consumer, one request at a time; copies of a stream are that same stream.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavlo {

template <typename T> class PullStream {
public:
    using Producer = std::function<Task<std::optional<T>>()>;

    explicit PullStream(Producer produce) : state_(std::make_shared<State>(std::move(produce))) { }

    // The next value; nothing once the stream has ended.
    Task<std::optional<T>> next() { return pull(state_); }

    // A stream of `transform` applied to each value of this one, pulled through as it is asked for.
    template <typename U> PullStream<U> map(std::function<U(T)> transform) &&
    {
        return PullStream<U>([source = std::make_shared<PullStream>(std::move(*this)), transform = std::move(transform)] {
            return mapped<U>(source, transform);
        });
    }

private:
    struct State {
        explicit State(Producer producer) : produce(std::move(producer)) { }
        Producer produce;
        bool ended = false;
    };

    static Task<std::optional<T>> pull(std::shared_ptr<State> state)
    {
        if (state->ended)
            co_return std::nullopt;
        try {
            std::optional<T> value = co_await state->produce();
            state->ended = !value.has_value();
            co_return value;
        } catch (...) {
            state->ended = true;
            throw;
        }
    }

    template <typename U> static Task<std::optional<U>> mapped(std::shared_ptr<PullStream> source, std::function<U(T)> transform)
    {
        std::optional<T> value = co_await source->next();
        if (!value)
            co_return std::nullopt;
        co_return transform(std::move(*value));
    }

    std::shared_ptr<State> state_;
};

} // namespace tavlo
