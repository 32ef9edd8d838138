// Computed<T>: a value made from other observables, kept in one place so that no reader works it
// out again, and observed like the observables it is made from.
//
// The value is computed once when made and once again for every change an input announces, on
// the thread that wrote the input; observers hear of it only when the new value differs from the
// stored one (an input that changed without changing the result notifies nobody). Inputs are any
// models with `get()` and `Subscription observe(callback)`: an `Observable`, a setting, another
// `Computed`. They must outlive it, as members declared before it in the same owner do; it
// expects its inputs written on one thread at a time (the models it serves are confined to the
// main executor). Destroying it ends its subscriptions to the inputs, and a notification already
// under way when it goes finds it gone and computes nothing.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavlo {

template <typename T> class Computed {
public:
    using Observer = typename Observable<T>::Observer;

    // `compute` is called with the inputs' current values, in the order given.
    template <typename Compute, typename... Inputs>
    explicit Computed(Compute compute, Inputs&... inputs)
        : state_(std::make_shared<State>([compute = std::move(compute), &inputs...] { return compute(inputs.get()...); }))
    {
        subscriptions_.reserve(sizeof...(Inputs));
        (subscriptions_.push_back(inputs.observe([weak = std::weak_ptr<State>(state_)](auto&&...) {
            if (const std::shared_ptr<State> state = weak.lock())
                state->recompute();
        })),
         ...);
    }
    Computed(Computed&&) noexcept = default;
    Computed& operator=(Computed&&) noexcept = default;

    T get() const { return state_->value.get(); }

    // Looks at the value in place, without the copy `get` makes.
    template <typename Reader> decltype(auto) read(Reader&& reader) const { return state_->value.read(std::forward<Reader>(reader)); }

    [[nodiscard]] Subscription observe(Observer observer) { return state_->value.observe(std::move(observer)); }

private:
    struct State {
        explicit State(std::function<T()> made) : compute(std::move(made)), value(compute()) { }
        void recompute() { value.set(compute()); }

        std::function<T()> compute;
        Observable<T> value;
    };

    std::shared_ptr<State> state_;
    // Declared after the state, so they end before it goes.
    std::vector<Subscription> subscriptions_;
};

} // namespace tavlo
