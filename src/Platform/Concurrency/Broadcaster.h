// Broadcaster<T>: one value source, a fresh stream for every subscriber.
//
// Each subscriber gets its own AsyncStream with the broadcaster's buffering, so a slow subscriber
// holds up nobody else. A subscriber leaves by dropping its stream (or by its task being
// cancelled); publish() never holds the subscriber lock while it delivers.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Locked.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tavlo {

template <typename T> class Broadcaster {
public:
    explicit Broadcaster(StreamBuffering buffering = StreamBuffering::unbounded())
        : buffering_(buffering), subscribers_(std::make_shared<Subscribers>())
    {
    }
    Broadcaster(const Broadcaster&) = delete;
    Broadcaster& operator=(const Broadcaster&) = delete;
    ~Broadcaster() { finish(); }

    AsyncStream<T> subscribe() { return subscribe(buffering_); }

    AsyncStream<T> subscribe(StreamBuffering buffering)
    {
        auto [stream, continuation] = AsyncStream<T>::make(buffering);
        const std::uint64_t key = subscribers_->withLock([&](Registry& registry) {
            const std::uint64_t assigned = registry.nextKey++;
            registry.continuations.emplace(assigned, continuation);
            return assigned;
        });
        continuation.onTermination([weak = std::weak_ptr<Subscribers>(subscribers_), key](StreamTermination) {
            if (auto subscribers = weak.lock())
                subscribers->withLock([key](Registry& registry) { registry.continuations.erase(key); });
        });
        return std::move(stream);
    }

    void publish(const T& value) const
    {
        for (const auto& continuation : snapshot())
            continuation.yield(value);
    }

    // Ends every current subscriber's stream.
    void finish() const
    {
        for (const auto& continuation : snapshot())
            continuation.finish();
    }

    std::size_t subscriberCount() const
    {
        return subscribers_->withLock([](const Registry& registry) { return registry.continuations.size(); });
    }

private:
    struct Registry {
        std::uint64_t nextKey = 0;
        std::map<std::uint64_t, typename AsyncStream<T>::Continuation> continuations;
    };
    using Subscribers = Locked<Registry>;

    std::vector<typename AsyncStream<T>::Continuation> snapshot() const
    {
        return subscribers_->withLock([](const Registry& registry) {
            std::vector<typename AsyncStream<T>::Continuation> continuations;
            continuations.reserve(registry.continuations.size());
            for (const auto& [key, continuation] : registry.continuations)
                continuations.push_back(continuation);
            return continuations;
        });
    }

    StreamBuffering buffering_;
    std::shared_ptr<Subscribers> subscribers_;
};

} // namespace tavlo
