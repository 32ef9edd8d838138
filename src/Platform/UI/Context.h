// What a component's body reads and keeps while it is evaluated: environment values, state and
// the models it observes. Each read is recorded, so the component is evaluated again only when
// something it used changed.
//
// Make state with `state` in the same order on every evaluation (the first call is the first slot,
// and so on), as if each were a declared member: a slot that meets a value of another type fails.
// `observe` takes any model with `Subscription observe(callback)`, such as Observable<T> or a
// setting; the component is evaluated again after the model signals, at most once per turn of the
// main executor however many signals arrive in that turn, and stops observing a model when an
// evaluation no longer observes it. `observed` reads a model's value and observes it in one call,
// so a body cannot read a value it forgot to observe.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/ComponentHandle.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/State.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>

namespace tavlo::ui {

struct ComponentRecord;

class Context {
public:
    // Made by the view tree for one evaluation of a component's body.
    Context(ComponentRecord& record, const EnvironmentValues& environment);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    template <typename T> const T& environment(const EnvironmentKey<T>& key) { return *static_cast<const T*>(read(key)); }

    template <typename T> State<T> state(T initial)
    {
        std::shared_ptr<StateSlot> slot = claimSlot(typeid(StateStorage<T>));
        if (!slot)
            slot = addSlot(std::make_shared<StateStorage<T>>(std::move(initial)));
        return State<T>(std::static_pointer_cast<StateStorage<T>>(std::move(slot)));
    }

    template <typename Model> void observe(Model& model)
    {
        if (continueObserving(&model))
            return;
        keepObservation(&model, model.observe([handle = handle()](auto&&...) { invalidate(handle); }));
    }

    template <typename Model> auto observed(Model& model) -> decltype(model.get())
    {
        observe(model);
        return model.get();
    }

private:
    const void* read(const EnvironmentKeyBase& key);
    // The next slot when an earlier evaluation made it (checked against `type`), else null.
    std::shared_ptr<StateSlot> claimSlot(const std::type_info& type);
    std::shared_ptr<StateSlot> addSlot(std::shared_ptr<StateSlot> slot);
    bool continueObserving(const void* model);
    void keepObservation(const void* model, Subscription subscription);
    std::weak_ptr<ComponentHandle> handle() const;

    ComponentRecord& record_;
    const EnvironmentValues& environment_;
    std::size_t nextSlot_ = 0;
};

} // namespace tavlo::ui
