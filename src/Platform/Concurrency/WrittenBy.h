// WrittenBy<T, Writer>: a value that everyone reads, looks at in place and observes, and that only
// `Writer` stores, as a Qt property is public to read and has one writer. The writer keeps its
// stores of the value in one function of its own, so a search for the value's `write` names the
// one place where it changes, and readers hear one change event, only when the value really
// changed. The open Lift (TavloAppCore/OpenLift.h) is the same with a writer that is an interface.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <cstdint>
#include <utility>

namespace tavlo {

template <typename T, typename Writer> class WrittenBy {
public:
    using Value = T;

    explicit WrittenBy(T initial = T{}) : value_(std::move(initial)) { }

    T get() const { return value_.get(); }
    template <typename Reader> decltype(auto) read(Reader&& reader) const { return value_.read(std::forward<Reader>(reader)); }
    std::uint64_t revision() const { return value_.revision(); }
    [[nodiscard]] Subscription observe(typename Observable<T>::Observer observer) { return value_.observe(std::move(observer)); }

private:
    friend Writer;

    // Stores the value; notifies the observers and answers true only when it differs.
    bool write(T value) { return value_.set(std::move(value)); }

    Observable<T> value_;
};

} // namespace tavlo
