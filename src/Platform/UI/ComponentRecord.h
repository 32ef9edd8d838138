// What a component's element keeps between evaluations: the value whose body is current, that
// body, what the body read and made (environment keys, state slots, observed models), and whether
// it must be evaluated again.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Component.h"
#include "Platform/UI/ComponentHandle.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/State.h"
#include "Platform/UI/View.h"

#include <memory>
#include <vector>

namespace tavlo::ui {

struct ComponentRecord final : ElementState {
    struct Observation {
        const void* model;
        Subscription subscription;
        bool observedLastTime;
    };

    ~ComponentRecord() override
    {
        if (handle)
            handle->element = nullptr;
    }

    std::shared_ptr<ComponentHandle> handle;
    std::shared_ptr<const AnyComponent> evaluated;
    View body;
    EnvironmentValues evaluatedEnvironment;
    std::vector<const EnvironmentKeyBase*> reads;
    std::vector<std::shared_ptr<StateSlot>> slots;
    std::vector<Observation> observations;
    bool dirty = false;
};

} // namespace tavlo::ui
