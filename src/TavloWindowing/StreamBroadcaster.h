// Fan-out of main-thread values to any number of subscribers, each on its own unbounded stream,
// with a callback when the first subscriber arrives and when the last one leaves.
//
// The system adapters' broadcaster of the same name keeps only the newest 32 values and has no
// such callback; panel events must never be dropped, hence this one. Confined to the main
// executor: a stream that ends (its consumer dropped it or was cancelled) is removed by a job
// posted there, so `remove` never runs inside the stream's own termination.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/MainExecutor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace tavlo::windowing {

template <typename Element> class StreamBroadcaster {
public:
    explicit StreamBroadcaster(MainExecutor& main, std::function<void(bool)> onActiveChange = {})
        : main_(main), onActiveChange_(std::move(onActiveChange))
    {
    }
    StreamBroadcaster(const StreamBroadcaster&) = delete;
    StreamBroadcaster& operator=(const StreamBroadcaster&) = delete;

    AsyncStream<Element> stream()
    {
        auto [stream, continuation] = AsyncStream<Element>::make(StreamBuffering::unbounded());
        const std::uint64_t id = nextID_++;
        const bool wasEmpty = continuations_.empty();
        continuations_.emplace(id, continuation);
        continuation.onTermination([&main = main_, weak = std::weak_ptr<bool>(alive_), this, id](StreamTermination) {
            main.execute([weak, this, id] {
                if (weak.lock())
                    remove(id);
            });
        });
        if (wasEmpty && onActiveChange_)
            onActiveChange_(true);
        return std::move(stream);
    }

    void yield(const Element& value)
    {
        for (const auto& [id, continuation] : continuations_)
            continuation.yield(value);
    }

    void remove(std::uint64_t id)
    {
        if (continuations_.erase(id) > 0 && continuations_.empty() && onActiveChange_)
            onActiveChange_(false);
    }

    void finishAll()
    {
        auto finishing = std::exchange(continuations_, {});
        for (const auto& [id, continuation] : finishing)
            continuation.finish();
    }

    std::size_t subscriberCount() const { return continuations_.size(); }

private:
    using Continuations = std::map<std::uint64_t, typename AsyncStream<Element>::Continuation>;

    MainExecutor& main_;
    std::function<void(bool)> onActiveChange_;
    Continuations continuations_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::uint64_t nextID_ = 0;
};

} // namespace tavlo::windowing
