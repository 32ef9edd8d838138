// State<T>: a value a component keeps from one evaluation to the next (a hover flag, a pressed
// key), made with `Context::state`.
//
// State belongs to the component's place in the tree: the path from the root, with the id ForEach
// or `View::id` gives a view on the way. It survives evaluations and reorders by id and is dropped
// when that place leaves the tree; a component that comes back starts from the initial value again.
// Setting a value that differs from the current one evaluates the component again at the next turn
// of the main executor; an equal value changes nothing. Read and set it on the main executor only.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/ComponentHandle.h"

#include <concepts>
#include <memory>
#include <utility>

namespace tavlo::ui {

class StateSlot {
public:
    virtual ~StateSlot() = default;

    std::weak_ptr<ComponentHandle> owner;
};

template <typename T> class StateStorage final : public StateSlot {
public:
    explicit StateStorage(T initial) : value(std::move(initial)) { }

    T value;
};

template <typename T> class State {
public:
    explicit State(std::shared_ptr<StateStorage<T>> storage) : storage_(std::move(storage)) { }

    const T& get() const { return storage_->value; }
    const T& operator*() const { return storage_->value; }
    const T* operator->() const { return &storage_->value; }

    void set(T value) const
    {
        if constexpr (std::equality_comparable<T>) {
            if (storage_->value == value)
                return;
        }
        storage_->value = std::move(value);
        invalidate(storage_->owner);
    }

    // Reads and sets this state, for a view that edits it.
    Binding<T> binding() const
    {
        return {[storage = storage_] { return storage->value; }, [state = *this](T value) { state.set(std::move(value)); }};
    }

private:
    std::shared_ptr<StateStorage<T>> storage_;
};

} // namespace tavlo::ui
