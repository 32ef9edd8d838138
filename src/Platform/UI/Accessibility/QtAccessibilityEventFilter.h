// A filter on the accessibility events Qt sends to assistive technologies, in place while it lives:
// an event it does not keep never reaches the platform's bridge. Filters may overlap and end in any
// order; an event passes only when every filter in place keeps it, and then goes on to the update
// handler that was in place before the first of them (or to the bridge, when none was).
//
// Qt applies a table's model change to the table's interface before it hands the event to a
// handler, and once more when a filter passes the event on with no handler before it; filters are
// meant for the short spans of a focus change, which sends none. Main thread only.
#pragma once

#include <functional>

class QAccessibleEvent;

namespace tavlo::ui {

class QtAccessibilityEventFilter {
public:
    explicit QtAccessibilityEventFilter(std::function<bool(const QAccessibleEvent&)> keeps);
    ~QtAccessibilityEventFilter();
    QtAccessibilityEventFilter(const QtAccessibilityEventFilter&) = delete;
    QtAccessibilityEventFilter& operator=(const QtAccessibilityEventFilter&) = delete;

private:
    static void passOn(QAccessibleEvent* event);

    std::function<bool(const QAccessibleEvent&)> keeps_;
};

} // namespace tavlo::ui
