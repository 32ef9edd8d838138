#include "Platform/UI/OneFrameExecutor.h"

#include "Platform/Concurrency/ManualExecutor.h"

namespace tavlo::ui {

ManualExecutor& oneFrameExecutor()
{
    // Never destroyed: work may come back to it while the program exits.
    static auto* executor = new ManualExecutor;
    return *executor;
}

} // namespace tavlo::ui
