// What one running copy of the application tells another about itself: its build version and the
// program file it runs.
//
// Two copies that run the same program file are one installation started twice: the newcomer
// hands over to the running one. A copy whose file was replaced by an upgrade reports its path
// with " (deleted)", so it no longer matches the upgraded program and the versions decide.
#pragma once

#include <optional>
#include <string>

namespace tavlo {

struct InstanceIdentity {
    std::optional<std::string> version;
    std::string executable;

    // This build's version and this process's program file.
    static InstanceIdentity current();

    bool operator==(const InstanceIdentity&) const = default;
};

} // namespace tavlo
