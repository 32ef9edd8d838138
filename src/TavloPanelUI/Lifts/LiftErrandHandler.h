// Where the Lift views' errands (LiftErrand.h) reach the LiftController. Each Lift body installs the
// handler itself, so a body shown on its own acts as it does inside its Lift; the innermost handler
// takes an errand, so the bodies never hand one on twice.
#pragma once

#include "Platform/UI/Errand.h"

#include <memory>

namespace tavlo {

class LiftController;

// Holds the controller weakly: a view never keeps the panel alive.
ui::AnyErrandHandler onLiftErrand(std::weak_ptr<LiftController> lifts);

} // namespace tavlo
