// The log's files and standard-error output.
#include "Platform/Log/LogStore.h"

#include "Platform/Files/PrivateFolder.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace tavlo {

namespace {

using Clock = std::chrono::system_clock;

double secondsOf(std::chrono::nanoseconds span)
{
    return std::chrono::duration<double>(span).count();
}

// dump() escapes line breaks inside strings, so the final "\n" is the only one in the line; read()
// relies on this when it splits a file with getline. Keys and units have to stay in step with
// parseLine().
std::string jsonLine(const LogEntry& entry)
{
    nlohmann::json json = {
        {"time", std::chrono::duration_cast<std::chrono::microseconds>(entry.time.time_since_epoch()).count()},
        {"level", name(entry.level)},
        {"subsystem", entry.subsystem},
        {"category", entry.category},
        {"message", entry.message},
    };
    if (entry.signpost) {
        nlohmann::json signpost = {{"phase", name(entry.signpost->phase)}, {"name", entry.signpost->name}, {"id", entry.signpost->id}};
        if (entry.signpost->elapsed)
            signpost["elapsed"] = secondsOf(*entry.signpost->elapsed);
        json["signpost"] = std::move(signpost);
    }
    // Invalid UTF-8 in a message is replaced rather than making the entry unwritable.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<LogEntry> parseLine(const std::string& line)
{
    auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    // at() and get() throw on a missing key or a wrong type, so such a line is dropped as a whole,
    // as is one with an unknown level or phase.
    try {
        LogEntry entry;
        entry.time = Clock::time_point(std::chrono::microseconds(json.at("time").get<std::int64_t>()));
        auto level = logLevelNamed(json.at("level").get<std::string>());
        if (!level)
            return std::nullopt;
        entry.level = *level;
        entry.subsystem = json.at("subsystem").get<std::string>();
        entry.category = json.at("category").get<std::string>();
        entry.message = json.at("message").get<std::string>();
        if (auto signpost = json.find("signpost"); signpost != json.end()) {
            auto phase = signpostPhaseNamed(signpost->at("phase").get<std::string>());
            if (!phase)
                return std::nullopt;
            SignpostMark mark{*phase, signpost->at("name").get<std::string>(), signpost->at("id").get<std::uint64_t>(), std::nullopt};
            if (auto elapsed = signpost->find("elapsed"); elapsed != signpost->end())
                mark.elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(elapsed->get<double>()));
            entry.signpost = std::move(mark);
        }
        return entry;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// "2025-01-02T03:04:05.123Z com.pemtar.Tavlo[storage] error: message"
std::string terminalLine(const LogEntry& entry)
{
    // Rounds down before 1970 too, where integer division would round toward zero. At -1 ms the
    // second is -1000 / 1000 = -1 and the fraction 999, so the stamp reads
    // 1969-12-31T23:59:59.999Z.
    auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(entry.time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    // Adding 1000 and dropping the first digit keeps leading zeros: 5 ms gives "1005", then "005".
    std::string line = std::string(stamp) + "." + std::to_string(1000 + (milliseconds % 1000 + 1000) % 1000).substr(1) + "Z ";
    line += entry.subsystem + "[" + entry.category + "] " + std::string(name(entry.level)) + ": " + entry.message;
    if (entry.signpost && entry.signpost->elapsed)
        line += " (" + std::to_string(secondsOf(*entry.signpost->elapsed)) + " s)";
    return line + "\n";
}

// Writes the whole text; throws std::system_error when it cannot.
void writeOrThrow(int fileDescriptor, std::string_view text)
{
    if (!writeAll(fileDescriptor, text))
        throw std::system_error(errno, std::generic_category(), "Writing a log entry failed");
}

// Opens the current log file for appending, creating it private to the user.
FileDescriptor openForAppending(const std::filesystem::path& file)
{
    // O_NOFOLLOW refuses a symbolic link in the file's place, and 0600 applies only when the file
    // is created. On failure the descriptor is not open, which the callers have to test.
    return FileDescriptor::open(file, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0600);
}

std::filesystem::path rotatedPath(const std::filesystem::path& folder, std::size_t generation)
{
    return folder / (std::string(LogStore::fileName) + "." + std::to_string(generation));
}

} // namespace

LogStore::LogStore()
{
    // leastEnabledLevel_ starts at 0, which would let every level through. With the default
    // threshold and no file open this makes it 2, notice.
    updateLeastEnabledLevel();
}

LogStore::~LogStore()
{
    closeFile();
}

LogStore& LogStore::shared()
{
    // Never destroyed: code that runs during exit may still log.
    static LogStore* store = new LogStore;
    return *store;
}

void LogStore::setFolder(std::optional<std::filesystem::path> folder)
{
    std::lock_guard lock(mutex_);
    // The old file goes first, and folder_ is set again only once the new file is open. When a
    // step throws, the store is left with neither.
    closeFile();
    folder_.reset();
    if (folder) {
        createPrivateFolder(*folder);
        auto path = *folder / fileName;
        file_ = openForAppending(path);
        if (!file_.isOpen())
            throw std::filesystem::filesystem_error("Could not open the log file", path, std::error_code(errno, std::generic_category()));
        struct stat status { };
        // Bytes already in the file count towards the rotation limit; if fstat fails, the count
        // starts at zero.
        fileBytes_ = ::fstat(file_.get(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
        folder_ = std::move(folder);
        reportedFileFailure_ = false;
    }
    updateLeastEnabledLevel();
}

void LogStore::setStandardErrorThreshold(std::optional<LogLevel> threshold)
{
    std::lock_guard lock(mutex_);
    standardErrorThreshold_ = threshold;
    updateLeastEnabledLevel();
}

void LogStore::setFileThreshold(LogLevel threshold)
{
    std::lock_guard lock(mutex_);
    fileThreshold_ = threshold;
    updateLeastEnabledLevel();
}

void LogStore::setRotation(std::size_t maximumFileBytes, std::size_t keptFileCount)
{
    std::lock_guard lock(mutex_);
    maximumFileBytes_ = std::max<std::size_t>(maximumFileBytes, 1);
    keptFileCount_ = keptFileCount;
}

// Stores the lower of the thresholds in use, for isEnabled() to read without the mutex: notice (2)
// on standard error and info (1) for an open file give 1, and neither in use gives 5. Relaxed
// order is enough, as write() tests the thresholds again under the mutex.
void LogStore::updateLeastEnabledLevel()
{
    // Above every level: nothing is enabled.
    int least = static_cast<int>(LogLevel::fault) + 1;
    if (standardErrorThreshold_)
        least = std::min(least, static_cast<int>(*standardErrorThreshold_));
    if (file_.isOpen())
        least = std::min(least, static_cast<int>(fileThreshold_));
    leastEnabledLevel_.store(least, std::memory_order_relaxed);
}

void LogStore::write(LogEntry entry)
{
    if (entry.message.size() > maximumMessageBytes) {
        // Cut at the start of a UTF-8 sequence, never inside one.
        std::size_t cut = maximumMessageBytes;
        // message[cut] is the first byte to go; while it is a continuation byte, the cut moves
        // back. A two-byte character at 16383 and 16384 is dropped whole, with the cut at 16383.
        while (cut > 0 && (static_cast<unsigned char>(entry.message[cut]) & 0xC0) == 0x80)
            --cut;
        entry.message.resize(cut);
        entry.message += "…";
    }
    // One lock spans both outputs, so lines of different threads do not mix and both outputs get
    // their entries in the same order.
    std::lock_guard lock(mutex_);
    if (file_.isOpen() && entry.level >= fileThreshold_)
        appendToFile(jsonLine(entry));
    if (standardErrorThreshold_ && entry.level >= *standardErrorThreshold_) {
        try {
            writeOrThrow(STDERR_FILENO, terminalLine(entry));
        } catch (const std::system_error&) {
            // Nowhere left to report it.
        }
    }
}

// Called with mutex_ held and the file open. Exceptions from rotating or writing the file end here
// rather than in the code that logs.
void LogStore::appendToFile(const std::string& line)
{
    try {
        // An empty file is not rotated, so an entry larger than the limit still gets written. With
        // a limit of 100 and 80 bytes in the file, a line of 20 fits and one of 21 rotates first.
        if (fileBytes_ > 0 && fileBytes_ + line.size() > maximumFileBytes_)
            rotate();
        writeOrThrow(file_.get(), line);
        fileBytes_ += line.size();
    } catch (const std::exception& error) {
        // Reported once until setFolder() next opens a file, so that repeated failures do not
        // flood standard error.
        if (!reportedFileFailure_) {
            reportedFileFailure_ = true;
            try {
                writeOrThrow(STDERR_FILENO,
                             std::string("The log file is unavailable (") + error.what()
                                 + "); set the log folder again to resume writing it.\n");
            } catch (const std::system_error&) {
                // Nowhere left to report it.
            }
        }
    }
}

void LogStore::rotate()
{
    assert(folder_);
    // If a later step throws, file_ stays closed and write() passes over the files until
    // setFolder() opens one.
    closeFile();
    auto current = *folder_ / fileName;
    if (keptFileCount_ == 0) {
        std::filesystem::remove(current);
    } else {
        // Works from the oldest, so that no kept file is overwritten before it has moved on.
        // Keeping 3, .2 replaces .3, .1 becomes .2, and then the current file becomes .1.
        for (std::size_t generation = keptFileCount_; generation > 1; --generation) {
            // Until enough rotations have happened some generations do not exist, so a failed
            // rename is passed over.
            std::error_code ignored;
            std::filesystem::rename(rotatedPath(*folder_, generation - 1), rotatedPath(*folder_, generation), ignored);
        }
        // This rename does throw: going on would append to the full file while counting it as
        // empty.
        std::filesystem::rename(current, rotatedPath(*folder_, 1));
    }
    file_ = openForAppending(current);
    fileBytes_ = 0;
    if (!file_.isOpen())
        throw std::system_error(errno, std::generic_category(), "Reopening the log file after rotation failed");
}

void LogStore::closeFile()
{
    file_.close();
    fileBytes_ = 0;
}

std::vector<LogEntry> LogStore::read(const LogQuery& query) const
{
    std::vector<std::filesystem::path> files;
    {
        // Only the paths are taken under the lock. Reading and parsing happen outside it, so a
        // long read does not hold up logging.
        std::lock_guard lock(mutex_);
        if (!folder_)
            return {};
        // Counting down to 1 and ending with the current file gives oldest first; with
        // keptFileCount_ at 0 the loop does not run.
        for (std::size_t generation = keptFileCount_; generation >= 1; --generation)
            files.push_back(rotatedPath(*folder_, generation));
        files.push_back(*folder_ / fileName);
    }
    std::vector<LogEntry> entries;
    for (const auto& file : files) {
        // A generation that does not exist fails to open, and getline then ends the loop at once.
        std::ifstream input(file);
        std::string line;
        while (std::getline(input, line)) {
            auto entry = parseLine(line);
            if (!entry || entry->level < query.minimumLevel)
                continue;
            if (query.since && entry->time < *query.since)
                continue;
            if (query.until && entry->time > *query.until)
                continue;
            if (!query.categories.empty() && std::ranges::find(query.categories, entry->category) == query.categories.end())
                continue;
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

} // namespace tavlo
