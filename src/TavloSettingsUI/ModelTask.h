// Starting a model operation from a settings control that neither awaits nor reads its outcome:
// the model keeps its lists as the store has them and reports a failure itself.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"

namespace tavlo {
class MainExecutor;
}

namespace tavlo::settingsui {

void startModelTask(MainExecutor& main, Task<ActionResult> operation);

} // namespace tavlo::settingsui
