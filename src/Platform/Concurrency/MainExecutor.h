// The executor of everything that touches a model or a view.
//
// The application's is the Qt event loop; tests use a ManualExecutor. Models take it at
// construction and hop onto it before they change state.
#pragma once

#include "Platform/Concurrency/Executor.h"

namespace tavlo {

class MainExecutor : public Executor {
public:
    // True when the calling thread is running this executor's jobs.
    bool isCurrent() const { return Executor::current() == this; }
};

} // namespace tavlo
