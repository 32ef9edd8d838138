// A stand-in xdg-open put first on PATH for one test: it writes its arguments, one a line, into a
// FIFO the test reads, so the test waits for the child to run instead of sleeping.
#pragma once

#include "TestSupport/TemporaryDirectory.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tavlo::testing {

class FakeXdgOpen {
public:
    FakeXdgOpen()
    {
        fifo_ = folder_ / "arguments";
        ::mkfifo(fifo_.c_str(), 0600);
        const std::filesystem::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '" << fifo_.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        savedPath_ = std::getenv("PATH");
        ::setenv("PATH", (folder_.path().string() + ":" + savedPath_).c_str(), 1);
        // Opened before any child writes, so its write never waits for a reader.
        reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~FakeXdgOpen()
    {
        ::setenv("PATH", savedPath_.c_str(), 1);
        ::close(reader_);
    }
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    // What one run of the child wrote, once it closed the FIFO; waits at most a minute.
    std::string arguments() const
    {
        std::string text;
        pollfd watched{reader_, POLLIN, 0};
        while (::poll(&watched, 1, 60'000) > 0) {
            char buffer[256];
            const ssize_t count = ::read(reader_, buffer, sizeof buffer);
            if (count > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
                continue;
            }
            if (count == 0 && !text.empty())
                break;
            watched.revents = 0;
        }
        return text;
    }

private:
    TemporaryDirectory folder_;
    std::filesystem::path fifo_;
    std::string savedPath_;
    int reader_ = -1;
};

} // namespace tavlo::testing
