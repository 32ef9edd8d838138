// Where the paste queue stands, as its displays show it: collecting copies, ready with entries to
// paste, part-way through delivering them, or nothing at all. Derived from the queue's state by the
// queue model; equal when case and payload are.
#pragma once

#include <cstdint>
#include <variant>

namespace tavlo {

struct QueuePhase {
    struct Collecting {
        std::int64_t count; // entries so far
        bool operator==(const Collecting&) const = default;
    };
    struct Ready {
        std::int64_t remaining;
        bool operator==(const Ready&) const = default;
    };
    struct Delivering {
        std::int64_t delivered;
        std::int64_t total;
        bool operator==(const Delivering&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };

    std::variant<Collecting, Ready, Delivering, None> value;

    static QueuePhase collecting(std::int64_t count) { return {Collecting{count}}; }
    static QueuePhase ready(std::int64_t remaining) { return {Ready{remaining}}; }
    static QueuePhase delivering(std::int64_t delivered, std::int64_t total) { return {Delivering{delivered, total}}; }
    static QueuePhase none() { return {None{}}; }

    bool operator==(const QueuePhase&) const = default;
};

} // namespace tavlo
