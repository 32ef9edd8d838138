// Runs an action once, right after the event loop has painted a window: the end of the panel's
// open-time measurement. The paint is asked for, so the action runs even when nothing else
// changed; it runs from the event loop's queue, which modal loops serve too. When the window
// goes first, the action is dropped.
#pragma once

#include <functional>

class QWidget;

namespace tavlo::CommitObserver {

void afterNextCommit(QWidget& window, std::function<void()> action);

} // namespace tavlo::CommitObserver
