// Where the keyboard focus goes in tavlo-app, as a screen reader learns it from the accessibility
// bus (tests/Tavlo/atspi_focus.py): each focus move is one `FocusedControl` with the role, name,
// spoken states and shown value the element reports at that moment. The suites walk a window's
// Tab order with it and check what each control says of itself.
#pragma once

#include "AppSession/AppProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

struct FocusedControl {
    std::string role;
    std::string name;
    // Among "checkable", "checked", "expandable", "expanded", "selected", joined by commas.
    std::string states;
    // The chosen entry of a pop-up, the text of a field; empty for other elements.
    std::string value;

    bool has(const std::string& state) const;
    // "role 'name' [states] = value", as a failure message shows it.
    std::string text() const;
    bool operator==(const FocusedControl&) const = default;
};

class FocusRecorder {
public:
    // Listens on the session's accessibility bus to the application of that name; false (with the
    // listener's output in `failure`) when it does not come up.
    bool start(const std::string& application, const AppProcess::Environment& environment, const std::filesystem::path& folder,
               std::string& failure);

    const std::vector<FocusedControl>& moves() const;
    // Waits until more than `count` moves were heard; false after the limit.
    bool waitForMoreThan(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(20)) const;

private:
    void readNew() const;

    std::filesystem::path log_;
    std::unique_ptr<AppProcess> listener_;
    mutable std::size_t read_ = 0;
    mutable std::vector<FocusedControl> moves_;
};

std::string describe(const std::vector<FocusedControl>& controls);

} // namespace tavlo::testing
