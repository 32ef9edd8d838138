// Signposts: named intervals whose begin and end go to the log, the end with the time elapsed,
// so launch phases, ingests and pastes can be timed from the log alone.
//
//     auto interval = signposter.beginInterval("Ingest");
//     ...
//     interval.end();   // or let it go out of scope
#pragma once

#include "Platform/Log/LogEntry.h"
#include "Platform/Log/LogLevel.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavlo {

class LogStore;
class SignpostInterval;

class Signposter {
public:
    Signposter(std::string subsystem, std::string category);
    Signposter(std::string subsystem, std::string category, LogStore& store);

    // Names are static texts of the program and written as they are.
    SignpostInterval beginInterval(std::string_view name) const;
    void emitEvent(std::string_view name) const;

private:
    friend class SignpostInterval;
    void write(SignpostMark mark) const;

    std::string subsystem_;
    std::string category_;
    LogStore* store_;
};

// An interval that has begun; it ends once, by end() or when destroyed, unless it was abandoned:
// an abandoned interval writes no end, so the log shows it begun and never finished.
class SignpostInterval {
public:
    SignpostInterval(SignpostInterval&& other) noexcept;
    SignpostInterval& operator=(SignpostInterval&&) = delete;
    SignpostInterval(const SignpostInterval&) = delete;
    ~SignpostInterval();

    std::uint64_t id() const { return id_; }
    void end();
    void abandon() { ended_ = true; }

private:
    friend class Signposter;
    SignpostInterval(Signposter signposter, std::string name, std::uint64_t id);

    Signposter signposter_;
    std::string name_;
    std::uint64_t id_;
    std::chrono::steady_clock::time_point start_;
    bool ended_ = false;
};

} // namespace tavlo
