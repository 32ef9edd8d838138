// The real tavlo-app for the end-to-end tests: started with exactly the environment given (a
// private display, bus, home and XDG folders), its output kept in files, waited for without
// sleeping.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class AppProcess {
public:
    using Environment = std::map<std::string, std::string>;

    // Starts `program` with the arguments; standard output and error go to files in `logFolder`.
    AppProcess(const std::string& program, const std::vector<std::string>& arguments, const Environment& environment,
               const std::filesystem::path& logFolder);
    // Kills the program when it still runs.
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // The test run's sanitizer settings and PATH, for a program it starts, so that its reports
    // read alike, with the leak suppressions of the libraries it draws with.
    static void passSanitizerSettings(Environment& environment);

    pid_t pid() const { return pid_; }
    void signal(int number) const;
    // The exit code once it ended by itself within the limit; none when it was still running
    // (then it is killed) or ended by a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(60));
    std::string errorOutput() const;
    std::string output() const;

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    std::filesystem::path outputFile_;
    std::filesystem::path errorFile_;
};

// Ends a process that is no child of ours (one the application or a shell started): SIGTERM, then
// its end as a process descriptor says it, within 30 s.
bool terminateAndWait(pid_t pid);

} // namespace tavlo::testing
