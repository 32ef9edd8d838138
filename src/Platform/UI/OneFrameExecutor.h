// The main executor of views drawn for one frame (offscreen renders, painted faces). A task such a
// view starts may await work on another thread, which resumes it on this executor after the frame
// is done: so it lives as long as the program, and each frame's end runs what has come back since,
// where a frame's own executor would already be gone. Main thread only.
#pragma once

namespace tavlo {
class ManualExecutor;
}

namespace tavlo::ui {

ManualExecutor& oneFrameExecutor();

} // namespace tavlo::ui
