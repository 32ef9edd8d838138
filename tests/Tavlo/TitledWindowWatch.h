// Waiting, without polling, for another program to map a top-level window with a given title on a
// private X server: the watch listens to the root window's structure events from its construction
// on, so a window mapped after that is never missed.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class TitledWindowWatch {
public:
    // Connects to the server and starts listening; throws when it cannot connect.
    explicit TitledWindowWatch(const std::string& display);
    ~TitledWindowWatch();
    TitledWindowWatch(const TitledWindowWatch&) = delete;
    TitledWindowWatch& operator=(const TitledWindowWatch&) = delete;

    // The id of a viewable top-level window whose title is exactly `title`, once there is one;
    // none when there still is none after `limit`.
    std::optional<std::uint32_t> waitForWindow(const std::string& title, std::chrono::milliseconds limit = std::chrono::seconds(60));

    // True once no viewable top-level window has the title; false when one still has it after `limit`.
    bool waitUntilGone(const std::string& title, std::chrono::milliseconds limit = std::chrono::seconds(60));
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void askToClose(std::uint32_t window);

    // The titles of the viewable top-level windows, for failure messages.
    std::string viewableTitles();
    // The id of a viewable top-level window whose title is exactly `title` now, if there is one.
    std::optional<std::uint32_t> viewableWindowTitled(const std::string& title);

private:
    std::vector<xcb_window_t> viewableWindows();
    std::vector<xcb_window_t> viewableChildren(xcb_window_t parent);
    std::string titleOf(xcb_window_t window);
    bool isViewable(xcb_window_t window);
    // Reads the events already received; a window created meanwhile is watched for title changes.
    bool takeEvents();
    // Waits, reading the root's events, until the condition holds or the limit passes.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t windowName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8String_ = XCB_ATOM_NONE;
};

} // namespace tavlo::testing
