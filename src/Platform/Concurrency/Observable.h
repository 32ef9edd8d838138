// Observable<T>: a value that tells its observers when it really changes.
//
// Setting a value equal to the current one notifies nobody. Observers are called on the thread
// that sets the value, after the lock is released; a Subscription stops its observer when it is
// destroyed (a notification already under way may still arrive).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tavlo {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(cancel_, nullptr))
            cancel();
    }

private:
    std::function<void()> cancel_;
};

template <typename T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;

    explicit Observable(T initial = T{}) : shared_(std::make_shared<Shared>(std::move(initial))) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    T get() const
    {
        std::lock_guard lock(shared_->mutex);
        return shared_->value;
    }

    // Stores the value; notifies the observers and answers true only when it differs.
    bool set(T value)
    {
        std::vector<std::shared_ptr<Observer>> observers;
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->value == value)
                return false;
            shared_->value = value;
            for (const auto& [key, observer] : shared_->observers)
                observers.push_back(observer);
        }
        for (const auto& observer : observers)
            (*observer)(value);
        return true;
    }

    // Stores the value and notifies the observers whether or not it changed: a write in place
    // (appending to a list) that readers must hear of even when it added nothing.
    void setNotifying(T value)
    {
        std::vector<std::shared_ptr<Observer>> observers;
        {
            std::lock_guard lock(shared_->mutex);
            shared_->value = value;
            for (const auto& [key, observer] : shared_->observers)
                observers.push_back(observer);
        }
        for (const auto& observer : observers)
            (*observer)(value);
    }

    // Lets the reader look at the value in place, without the copy `get` makes: for large values
    // read often. The reader runs under the lock and must not write this observable.
    template <typename Reader>
    decltype(auto) read(Reader&& reader) const
    {
        std::lock_guard lock(shared_->mutex);
        return std::forward<Reader>(reader)(std::as_const(shared_->value));
    }

    [[nodiscard]] Subscription observe(Observer observer)
    {
        std::lock_guard lock(shared_->mutex);
        const std::uint64_t key = shared_->nextKey++;
        shared_->observers.emplace(key, std::make_shared<Observer>(std::move(observer)));
        return Subscription([weak = std::weak_ptr<Shared>(shared_), key] {
            if (auto shared = weak.lock()) {
                std::lock_guard lock(shared->mutex);
                shared->observers.erase(key);
            }
        });
    }

private:
    struct Shared {
        explicit Shared(T initial) : value(std::move(initial)) {}
        mutable std::mutex mutex;
        T value;
        std::uint64_t nextKey = 0;
        std::map<std::uint64_t, std::shared_ptr<Observer>> observers;
    };
    std::shared_ptr<Shared> shared_;
};

} // namespace tavlo
