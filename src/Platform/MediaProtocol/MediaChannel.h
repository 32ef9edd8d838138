// Frames between the application and its media helper over the stream socket they share: a
// header of 16 bytes (the magic "TMH1", the frame's kind, the length of its body), then the body.
// A request's input descriptor travels beside the first byte of its frame.
//
// Neither side trusts the other's header: a frame that is not ours, or one longer than the reader
// allows, is a MalformedMessage before any of its body is read, and a body's pages are filled as
// its bytes arrive.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace tavlo {

struct Frame {
    std::uint32_t kind = 0;
    std::vector<std::uint8_t> body;
    // The descriptor that came with it; not open when none did.
    FileDescriptor attached;
};

// Sends one frame whose body is the parts of `body` one after the other, with `attached` beside
// it unless it is -1. False with errno when the socket fails (the other side is gone: EPIPE,
// never a SIGPIPE).
bool sendFrame(int socket, std::uint32_t kind, std::initializer_list<std::span<const std::uint8_t>> body, int attached = -1);

// The next frame. None when the other side closed the socket (or it failed) before a frame began.
// Throws MalformedMessage for a header that is not ours or announces a body longer than
// `largestBody`, for more than one descriptor, and for a stream that ends inside a frame.
std::optional<Frame> receiveFrame(int socket, std::size_t largestBody);

} // namespace tavlo
