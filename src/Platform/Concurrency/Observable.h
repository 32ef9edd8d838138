// Observable<T>: a value that tells its observers when it really changes.
//
// Setting a value equal to the current one notifies nobody. Observers are called on the thread
// that sets the value, after the lock is released; a Subscription stops its observer when it is
// destroyed (a notification already under way may still arrive).
//
// The value lives in a shared block that observers are handed while they run, so a value is moved
// in and never copied to be notified, and a write from another thread meanwhile leaves what the
// observers see alone: a write finding the block still shared stores a fresh one instead.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace tavlo {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) { }
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) { }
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

// What every Observable shares whatever its value's type: the lock, the revision and the
// observers. It is compiled once, where each value type would otherwise build a registry of
// observers of its own in every file that uses it.
class ObserverRegistry {
public:
    using ErasedObserver = std::function<void(const void*)>;

    ObserverRegistry();
    ~ObserverRegistry();
    ObserverRegistry(const ObserverRegistry&) = delete;
    ObserverRegistry& operator=(const ObserverRegistry&) = delete;

    // The observer is called until its subscription is destroyed, or the registry is.
    [[nodiscard]] static Subscription add(const std::shared_ptr<ObserverRegistry>& registry, ErasedObserver observer);
    // Calls every observer with the value after releasing `lock`, which holds `mutex`; the caller
    // keeps the value alive until this returns.
    void notify(std::unique_lock<std::mutex> lock, const void* value);

    mutable std::mutex mutex;
    std::uint64_t revision = 0;

private:
    std::uint64_t nextKey_ = 0;
    std::map<std::uint64_t, std::shared_ptr<const ErasedObserver>> observers_;
};

template <typename T> class Observable {
public:
    using Observer = std::function<void(const T&)>;

    explicit Observable(T initial = T{}) : shared_(std::make_shared<Shared>(std::move(initial))) { }
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    T get() const
    {
        std::lock_guard lock(shared_->mutex);
        return *shared_->value;
    }

    // Stores the value; notifies the observers and answers true only when it differs.
    bool set(T value)
    {
        std::unique_lock lock(shared_->mutex);
        if (*shared_->value == value)
            return false;
        store(std::move(value));
        notify(std::move(lock));
        return true;
    }

    // Stores the value and notifies the observers whether or not it changed: a write in place
    // (appending to a list) that readers must hear of even when it added nothing.
    void setNotifying(T value)
    {
        std::unique_lock lock(shared_->mutex);
        store(std::move(value));
        notify(std::move(lock));
    }

    // Lets the editor change the value where it lies, then notifies the observers whether or not it
    // changed: growing a large value costs what it adds, where `setNotifying` would take a copy of it
    // all. The editor runs under the lock and must not touch this observable.
    template <typename Editor> void editNotifying(Editor&& editor)
    {
        std::unique_lock lock(shared_->mutex);
        if (shared_->value.use_count() > 1)
            shared_->value = std::make_shared<T>(std::as_const(*shared_->value));
        std::forward<Editor>(editor)(*shared_->value);
        ++shared_->revision;
        notify(std::move(lock));
    }

    // Lets the reader look at the value in place, without the copy `get` makes: for large values
    // read often. The reader runs under the lock and must not write this observable.
    template <typename Reader> decltype(auto) read(Reader&& reader) const
    {
        std::lock_guard lock(shared_->mutex);
        return std::forward<Reader>(reader)(std::as_const(*shared_->value));
    }

    // Counts the writes that stored a value: two reads that see the same revision saw the same
    // value, so a reader can tell from it alone that nothing was written in between.
    std::uint64_t revision() const
    {
        std::lock_guard lock(shared_->mutex);
        return shared_->revision;
    }

    [[nodiscard]] Subscription observe(Observer observer)
    {
        return ObserverRegistry::add(shared_,
                                     [observer = std::move(observer)](const void* value) { observer(*static_cast<const T*>(value)); });
    }

private:
    struct Shared : ObserverRegistry {
        explicit Shared(T initial) : value(std::make_shared<T>(std::move(initial))) { }
        // Shared only with observers being notified; never written while they hold it.
        std::shared_ptr<T> value;
    };

    // Under the lock. Assigns in place unless observers still hold the stored value.
    void store(T value)
    {
        if (shared_->value.use_count() > 1)
            shared_->value = std::make_shared<T>(std::move(value));
        else
            *shared_->value = std::move(value);
        ++shared_->revision;
    }

    // Hands the value just stored to every observer, after releasing the lock.
    void notify(std::unique_lock<std::mutex> lock)
    {
        const std::shared_ptr<const T> value = shared_->value;
        shared_->notify(std::move(lock), value.get());
    }

    std::shared_ptr<Shared> shared_;
};

} // namespace tavlo
