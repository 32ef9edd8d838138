// The transport errors of the command-line channel, shared by the server and the client.
//
// The two ends rely on telling `serverNotRunning` (try the next path), `timedOut`,
// `connectionClosed` and `malformedMessage` apart from `system` errors. A log shows an error as its
// case name, followed for the three cases with values by the labelled values in parentheses:
// system(call: "connect", errno: 13).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace tavlo {

class IPCError final : public std::exception {
public:
    enum class Case {
        socketPathTooLong, // a socket path is longer than 103 bytes
        messageTooLarge, // a body to send, or announced by a received header, is over 16 MiB
        system, // a system call failed otherwise
        serverNotRunning, // nothing listens at the path (no file, not a socket, refused)
        addressInUse, // a live server already owns the path
        pathOccupied, // the path holds a file that is not a socket
        peerNotSameUser, // the server at the path runs as another user
        timedOut, // a deadline passed while connecting, reading or writing
        connectionClosed, // the peer closed or reset the connection
        malformedMessage, // an empty body, or a body that is not the expected JSON document
    };

    static IPCError socketPathTooLong(std::int64_t bytes) { return IPCError(Case::socketPathTooLong, bytes); }
    static IPCError messageTooLarge(std::int64_t bytes) { return IPCError(Case::messageTooLarge, bytes); }
    static IPCError system(std::string call, int errorNumber) { return IPCError(std::move(call), errorNumber); }
    static IPCError serverNotRunning() { return IPCError(Case::serverNotRunning); }
    static IPCError addressInUse() { return IPCError(Case::addressInUse); }
    static IPCError pathOccupied() { return IPCError(Case::pathOccupied); }
    static IPCError peerNotSameUser() { return IPCError(Case::peerNotSameUser); }
    static IPCError timedOut() { return IPCError(Case::timedOut); }
    static IPCError connectionClosed() { return IPCError(Case::connectionClosed); }
    static IPCError malformedMessage() { return IPCError(Case::malformedMessage); }

    Case errorCase() const { return case_; }
    // The byte count of socketPathTooLong and messageTooLarge; 0 for the other cases.
    std::int64_t bytes() const { return bytes_; }
    // The failing call ("connect", "read") and its errno, for `system`.
    const std::string& call() const { return call_; }
    int errorNumber() const { return errorNumber_; }

    std::string_view caseName() const;
    // The log form, as the file comment shows it.
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const IPCError& other) const
    {
        return case_ == other.case_ && bytes_ == other.bytes_ && call_ == other.call_ && errorNumber_ == other.errorNumber_;
    }

private:
    explicit IPCError(Case errorCase, std::int64_t bytes = 0);
    IPCError(std::string call, int errorNumber);

    Case case_;
    std::int64_t bytes_ = 0;
    std::string call_;
    int errorNumber_ = 0;
    std::string description_;
};

} // namespace tavlo
