// What Tavlo asks of sway for its windows, which run on XWayland there. sway centres every
// floating window it maps, whatever position the window asked for, and tiles ordinary windows,
// cutting them below their minimum size. So once a window is mapped, Tavlo asks sway over its IPC
// socket ($SWAYSOCK) to float it and, for the panel, to move it where the panel's own placement
// put it.
//
// The IPC speaks i3's framing: "i3-ipc", the payload's length and the message type (32 bits each,
// host order), then the payload; a RUN_COMMAND reply is a JSON array with one result per command.
// Each request is one short exchange on a non-blocking socket bounded by a time-out of a few tens
// of milliseconds, so the main thread never waits long for a compositor that does not answer.
// The first failure is logged once per run, and the window stays where sway put it.
#pragma once

#include <QPoint>

#include <chrono>
#include <optional>
#include <string>

class QWindow;

namespace tavlo::ui::sway {

// The session's sway IPC socket ($SWAYSOCK, on a Wayland session); absent outside sway.
std::optional<std::string> ipcSocket();

struct CommandFailure {
    std::string message;
    // sway answered and refused (no such window yet, a bad command); false when it could not be
    // reached or did not answer in time.
    bool answered = false;
};

// Sends `command` (sway's command syntax) as one RUN_COMMAND request to the socket at `socket`.
// Returns what went wrong, or nothing when sway ran every command of it.
std::optional<CommandFailure> runCommand(const std::string& socket, const std::string& command, std::chrono::milliseconds limit);

// On sway, once `window` is mapped, floats it and, given `position` (its top-left in Qt's
// coordinates), moves it there; a tiled size that reaches the window late, below its minimum, is
// undone. Asked again for the same window, the newer request replaces the pending one. Does
// nothing outside sway.
void floatWhenMapped(QWindow& window, std::optional<QPoint> position = std::nullopt);

} // namespace tavlo::ui::sway
