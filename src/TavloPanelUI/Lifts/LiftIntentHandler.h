// Where the Lift views' intents (LiftIntent.h) reach the LiftController. Each Lift body installs the
// handler itself, so a body shown on its own acts as it does inside its Lift; the innermost handler
// takes an intent, so the bodies never hand one on twice.
#pragma once

#include "Platform/UI/Intent.h"

#include <memory>

namespace tavlo {

class LiftController;

// Holds the controller weakly: a view never keeps the panel alive.
ui::AnyIntentHandler onLiftIntent(std::weak_ptr<LiftController> lifts);

} // namespace tavlo
