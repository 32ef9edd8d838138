// An accessibility tree built in a test, whose reads cost virtual time.
//
// Each read advances the test's VirtualClock by the node's delay; a read slower than the time-out
// it was given stops at the time-out and answers nothing, as a real application that does not
// reply in time. Every read is counted, so a test can tell that a spent budget asks nothing.
#pragma once

#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/AccessibilityNode.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeAccessibilityNode final : public AccessibilityNode, public std::enable_shared_from_this<FakeAccessibilityNode> {
public:
    struct Shared {
        VirtualClock* clock = nullptr;
        int reads = 0;
        std::vector<Duration> timeouts; // the time-out of every read, in order
    };

    explicit FakeAccessibilityNode(std::shared_ptr<Shared> shared, Duration delay = Duration()) : shared_(std::move(shared)), delay_(delay)
    {
    }

    // A child node of the same tree, with the same delay; "AXParent" of the child is this node.
    std::shared_ptr<FakeAccessibilityNode> addChild(const std::string& role)
    {
        auto child = std::make_shared<FakeAccessibilityNode>(shared_, delay_);
        child->set("AXRole", role);
        child->parent_ = weak_from_this();
        children_.push_back(child);
        return child;
    }

    FakeAccessibilityNode& set(const std::string& attribute, AccessibilityNodeValue value)
    {
        attributes_[attribute] = std::move(value);
        return *this;
    }
    // Extra values of "AXChildren" that are no elements.
    void addChildValue(AccessibilityNodeValue value) { children_.push_back(std::move(value)); }
    // Reads of this attribute take `stall` whatever time-out they were given, like an application
    // that blocks its caller.
    void setStall(const std::string& attribute, Duration stall)
    {
        stalledAttribute_ = attribute;
        stall_ = stall;
    }
    void setBounds(DesktopRect bounds) { bounds_ = bounds; }
    // The delay of this node and of every node below it.
    void setDelay(Duration delay)
    {
        delay_ = delay;
        for (const auto& child : children_)
            if (const auto* node = std::get_if<std::shared_ptr<AccessibilityNode>>(&child))
                static_cast<FakeAccessibilityNode&>(**node).setDelay(delay);
    }

    std::optional<AccessibilityNodeValue> copyAttributeValue(const std::string& attribute, Duration timeout) override
    {
        if (attribute == stalledAttribute_) {
            ++shared_->reads;
            shared_->clock->advance(stall_);
            return std::nullopt;
        }
        if (!spend(timeout))
            return std::nullopt;
        if (attribute == "AXParent") {
            if (auto parent = parent_.lock())
                return AccessibilityNodeValue(std::shared_ptr<AccessibilityNode>(parent));
            return std::nullopt;
        }
        const auto found = attributes_.find(attribute);
        if (found == attributes_.end())
            return std::nullopt;
        return found->second;
    }

    std::vector<AccessibilityNodeValue> copyAttributeValues(const std::string& attribute, int limit, Duration timeout) override
    {
        if (!spend(timeout) || attribute != "AXChildren")
            return {};
        std::vector<AccessibilityNodeValue> values;
        for (const auto& child : children_) {
            if (static_cast<int>(values.size()) == limit)
                break;
            values.push_back(child);
        }
        return values;
    }

    std::optional<AccessibilityNodeValue> copyParameterizedAttributeValue(const std::string& attribute, const AccessibilityNodeValue&,
                                                                          Duration timeout) override
    {
        if (!spend(timeout) || attribute != "AXBoundsForRange" || !bounds_)
            return std::nullopt;
        return *bounds_;
    }

private:
    bool spend(Duration timeout)
    {
        ++shared_->reads;
        shared_->timeouts.push_back(timeout);
        if (delay_ > timeout) {
            shared_->clock->advance(timeout);
            return false;
        }
        shared_->clock->advance(delay_);
        return true;
    }

    std::shared_ptr<Shared> shared_;
    Duration delay_;
    std::weak_ptr<FakeAccessibilityNode> parent_; // weak: the parent holds its children
    std::map<std::string, AccessibilityNodeValue> attributes_;
    std::vector<AccessibilityNodeValue> children_;
    std::optional<DesktopRect> bounds_;
    std::string stalledAttribute_;
    Duration stall_;
};

} // namespace tavlo::testing
