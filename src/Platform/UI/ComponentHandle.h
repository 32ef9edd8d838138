// A component's place in its view tree, as its state and the models it observes know it.
//
// State and observation callbacks hold the handle weakly and only ask for an evaluation through
// it; the tree alone resolves the handle to its element, on the main executor.
#pragma once

#include <memory>

namespace tavlo::ui {

class Element;
class UpdateScheduler;

struct ComponentHandle {
    // Main executor only; null once the component has left its tree.
    Element* element = nullptr;
    std::weak_ptr<UpdateScheduler> scheduler;
};

// Asks for the component to be evaluated again at the next turn of the main executor. Safe from
// any thread; does nothing once the component or its tree is gone.
void invalidate(const std::weak_ptr<ComponentHandle>& handle);

} // namespace tavlo::ui
