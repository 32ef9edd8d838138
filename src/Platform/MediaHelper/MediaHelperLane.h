// One lane of media work: a queue served on a thread of its own by one helper process, started
// when work comes and ended when none has come for a while.
//
// Requests are answered one at a time, in the order they came; the caller's task waits without
// blocking its executor and continues there. The helper is held to its limits from here as well
// as from inside: a request that takes longer than the lane's request limit (measured on the
// lane's clock) has its helper killed, and so does a caller's cancellation of the request the
// helper is working on. Every answer is held to the bounds of its request (MediaAnswer.h) and its
// texts must be UTF-8; an answer beyond them has its helper killed too. A helper that crashed,
// hit a limit or was killed costs that one request (MediaHelperFailure, logged once with the
// reason); the next request starts a new helper. After `idleExit` without a request the lane
// closes the helper's socket, and the helper ends.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/MediaProtocol/MediaAnswer.h"
#include "Platform/MediaProtocol/MediaRequest.h"

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tavlo {

class MediaHelperLane : public std::enable_shared_from_this<MediaHelperLane> {
    struct Private { };

public:
    struct Settings {
        // What the log calls the lane ("thumbnails").
        std::string name;
        std::filesystem::path program;
        // The helper's own limits: its address space beyond what it maps at start, and the
        // processor time of one request.
        std::uint64_t addressSpaceMiB = 2048;
        std::chrono::seconds processorTimePerRequest{120};
        // How long a request may take before its helper is killed.
        Duration requestLimit = Duration::seconds(120);
        Duration idleExit = Duration::seconds(30);
        // Tests only: the helper carries out fault requests.
        bool acceptsTestFaults = false;
    };

    static std::shared_ptr<MediaHelperLane> make(Settings settings, ContinuousClock& clock);
    MediaHelperLane(Private, Settings settings, ContinuousClock& clock);
    // Closes the lane.
    ~MediaHelperLane();
    MediaHelperLane(const MediaHelperLane&) = delete;
    MediaHelperLane& operator=(const MediaHelperLane&) = delete;

    // Throws MediaHelperFailure when no answer came, CancellationError when the calling task was
    // cancelled first. The lane must outlive the call (closing it ends every request).
    Task<MediaAnswer> perform(MediaRequest request, FileDescriptor input);

    // Refuses requests from now on (waiting ones fail), kills the helper and waits for the
    // lane's thread. Idempotent.
    void close();

    // The helper that runs now, if one does.
    std::optional<pid_t> helperProcess() const;

private:
    struct Job;
    struct Helper;
    class Awaiter;

    void enqueue(const std::shared_ptr<Job>& job);
    void cancel(const std::shared_ptr<Job>& job);
    void run();
    void answer(Job& job);
    MediaAnswer exchange(Job& job);
    void startHelper();
    // Ends the helper after a failure and says why; reaps it.
    [[noreturn]] void fail(Job& job, const std::string& broke);
    void retireHelper();
    void expireRequest(std::uint64_t serial);
    void retireIfIdle(std::uint64_t generation);

    const Settings settings_;
    ContinuousClock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::shared_ptr<Job> running_;
    std::unique_ptr<Helper> helper_;
    std::uint64_t serial_ = 0;
    std::uint64_t generation_ = 0;
    std::optional<ContinuousClock::TimerID> idleTimer_;
    bool retire_ = false;
    bool closed_ = false;
    std::thread thread_;
};

} // namespace tavlo
