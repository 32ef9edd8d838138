// A model's value whose every write tells the observers, equal or not.
//
// Observable<T> stays silent on an equal write; a few values must announce each fresh reading
// (the store statistics, whose reload the views show as an update) and need not even be
// comparable. Confined to the main executor like the model that holds it.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace tavlo {

template <typename T> class NotifyingValue {
public:
    explicit NotifyingValue(T initial = T{}) : value_(std::move(initial)) { }
    NotifyingValue(const NotifyingValue&) = delete;
    NotifyingValue& operator=(const NotifyingValue&) = delete;

    const T& get() const { return value_; }

    void set(T value)
    {
        value_ = std::move(value);
        writes_.set(writes_.get() + 1);
    }

    [[nodiscard]] Subscription observe(std::function<void(const T&)> observer)
    {
        return writes_.observe([this, observer = std::move(observer)](std::uint64_t) { observer(value_); });
    }

private:
    T value_;
    Observable<std::uint64_t> writes_;
};

} // namespace tavlo
