// What a software-update driver reports: a found update, a download, an update ready to install,
// a check, no update, a failure, the end of an update session.
#pragma once

#include <string>

namespace tavlo {

struct UpdateEvent {
    enum class Kind {
        updateFound, // with the update's display version
        downloadStarted, // with the version
        readyToInstall, // with the version; installed at quit or on request
        checkStarted,
        noUpdateFound,
        failed, // a download failed, or an update cycle ended with an error
        sessionFinished, // the updater's own interface for an update is closing
    };

    Kind kind;
    // Only with the first three kinds.
    std::string version;

    static UpdateEvent updateFound(std::string version) { return {Kind::updateFound, std::move(version)}; }
    static UpdateEvent downloadStarted(std::string version) { return {Kind::downloadStarted, std::move(version)}; }
    static UpdateEvent readyToInstall(std::string version) { return {Kind::readyToInstall, std::move(version)}; }
    static UpdateEvent checkStarted() { return {Kind::checkStarted, {}}; }
    static UpdateEvent noUpdateFound() { return {Kind::noUpdateFound, {}}; }
    static UpdateEvent failed() { return {Kind::failed, {}}; }
    static UpdateEvent sessionFinished() { return {Kind::sessionFinished, {}}; }

    // "updateFound 1.1", "checkStarted", ...: the case name, and the version after a space.
    std::string text() const;

    bool operator==(const UpdateEvent&) const = default;
};

} // namespace tavlo
