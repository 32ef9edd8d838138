// Where log entries go: JSON lines in a log folder, rotated by size, and a readable line on
// standard error; and reading the files back for the diagnostics bundle.
//
// Until a folder is configured, entries go to standard error only. Every operation is safe from
// any thread; entries from different threads never interleave within a line.
#pragma once

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Log/LogEntry.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct LogQuery {
    // Entries of these categories only; all categories when empty.
    std::vector<std::string> categories;
    LogLevel minimumLevel = LogLevel::debug;
    std::optional<std::chrono::system_clock::time_point> since;
    std::optional<std::chrono::system_clock::time_point> until;
};

class LogStore {
public:
    static constexpr const char* fileName = "tavlo.jsonl";
    static constexpr std::size_t defaultMaximumFileBytes = 4 * 1024 * 1024;
    static constexpr std::size_t defaultKeptFileCount = 2;
    // Longer messages are cut, so one entry cannot defeat the size bound.
    static constexpr std::size_t maximumMessageBytes = 16 * 1024;
    // The least level the files keep until told otherwise: debugging chatter stays out.
    static constexpr LogLevel defaultFileThreshold = LogLevel::info;

    LogStore();
    ~LogStore();
    LogStore(const LogStore&) = delete;
    LogStore& operator=(const LogStore&) = delete;

    // The process's store, which the program's loggers write to.
    static LogStore& shared();

    // Starts writing files in `folder`, creating it and its missing parents (mode 0700); none
    // stops writing files. Throws std::filesystem::filesystem_error when the folder cannot be made
    // or opened.
    void setFolder(std::optional<std::filesystem::path> folder);
    // The least level written to standard error; none keeps standard error quiet.
    void setStandardErrorThreshold(std::optional<LogLevel> threshold);
    // The least level written to the files (`defaultFileThreshold` until set).
    void setFileThreshold(LogLevel threshold);
    // The current file is renamed away before it would pass `maximumFileBytes`; the newest
    // `keptFileCount` renamed files are kept, so the folder holds at most
    // (keptFileCount + 1) x maximumFileBytes plus one entry.
    void setRotation(std::size_t maximumFileBytes, std::size_t keptFileCount);

    // Cheap: whether an entry of this level would go anywhere.
    bool isEnabled(LogLevel level) const { return static_cast<int>(level) >= leastEnabledLevel_.load(std::memory_order_relaxed); }

    void write(LogEntry entry);

    // Entries of the files that match, oldest first; lines that do not parse are skipped.
    std::vector<LogEntry> read(const LogQuery& query) const;

private:
    void updateLeastEnabledLevel();
    void appendToFile(const std::string& line);
    void rotate();
    void closeFile();

    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> folder_;
    FileDescriptor file_;
    std::size_t fileBytes_ = 0;
    std::optional<LogLevel> standardErrorThreshold_ = LogLevel::notice;
    LogLevel fileThreshold_ = defaultFileThreshold;
    std::size_t maximumFileBytes_ = defaultMaximumFileBytes;
    std::size_t keptFileCount_ = defaultKeptFileCount;
    bool reportedFileFailure_ = false;
    std::atomic<int> leastEnabledLevel_{0};
};

} // namespace tavlo
