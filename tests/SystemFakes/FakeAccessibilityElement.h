// An accessibility element built by the test: attribute values, child elements and frames.
// Every call is counted, so a test can see how much of a tree a reader walked.
#pragma once

#include "TavloSystem/AccessibilityElement.h"

#include <atomic>
#include <map>

namespace tavlo::testing {

// Answers attribute reads from public maps and optionals that the test fills in. `url` reads
// through `value` and `element` through `elements`, so a read adds one to the count whichever
// method it enters by. Only the counter is atomic: the maps and optionals have no lock, so they
// must not change while another thread reads.
class FakeAccessibilityElement final : public AccessibilityElement {
public:
    std::map<std::string, AccessibilityValue> values;
    std::map<std::string, std::vector<std::shared_ptr<AccessibilityElement>>> children;
    std::optional<ScreenRect> frameValue;
    std::optional<ScreenRect> selectionBoundsValue;

    int callCount() const { return calls_.load(); }

    std::optional<AccessibilityValue> value(const std::string& attribute) override
    {
        // Counted before the lookup, so a read of an absent attribute counts as well.
        ++calls_;
        const auto found = values.find(attribute);
        return found == values.end() ? std::nullopt : std::optional<AccessibilityValue>(found->second);
    }
    std::optional<URL> url(const std::string& attribute) override
    {
        const auto raw = value(attribute);
        // A value of another type than string gives no URL, just as a missing one does.
        const auto* text = raw ? std::get_if<std::string>(&*raw) : nullptr;
        return text != nullptr ? URL::parse(*text) : std::nullopt;
    }
    std::shared_ptr<AccessibilityElement> element(const std::string& attribute) override
    {
        const auto found = elements(attribute, 1);
        return found.empty() ? nullptr : found.front();
    }
    std::vector<std::shared_ptr<AccessibilityElement>> elements(const std::string& attribute, int limit) override
    {
        ++calls_;
        const auto found = children.find(attribute);
        // Checked before the cast below, where a limit of -1 would turn into a huge count and
        // return every child.
        if (limit < 1 || found == children.end())
            return {};
        // With three children, a limit of 2 gives the first two and a limit of 5 gives all three.
        const auto count = std::min<std::size_t>(found->second.size(), static_cast<std::size_t>(limit));
        return {found->second.begin(), found->second.begin() + static_cast<std::ptrdiff_t>(count)};
    }
    std::optional<ScreenRect> frame() override
    {
        ++calls_;
        return frameValue;
    }
    std::optional<ScreenRect> selectionBounds() override
    {
        ++calls_;
        return selectionBoundsValue;
    }

private:
    std::atomic<int> calls_{0};
};

} // namespace tavlo::testing
