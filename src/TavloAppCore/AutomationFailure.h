// The error an automation command ends with when the action it ran failed with a user-facing
// issue: it carries the issue unchanged to the front end that started the command (the
// command-line channel, a link, a script), which shows it in its own way.
#pragma once

#include "TavloAppCore/UserFacingIssue.h"

#include <exception>
#include <string>

namespace tavlo {

class AutomationFailure final : public std::exception {
public:
    explicit AutomationFailure(UserFacingIssue issue);

    const UserFacingIssue& issue() const { return issue_; }
    // The issue's code, and its detail after a colon when it has one.
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const AutomationFailure& other) const { return issue_ == other.issue_; }

private:
    UserFacingIssue issue_;
    std::string description_;
};

} // namespace tavlo
