/*
 * Gathers facts about the system, the log and the library's size, and writes them as text files
 * into a folder named after a date. The static collectors fill nothing in themselves: the caller
 * puts their results into the bundle's fields, and write then turns those fields into files.
 * Collectors that read the file system answer with a smaller or simpler result when something
 * cannot be read, while naming and writing the folder throw.
 */
#include "TavloAppCore/DiagnosticsBundle.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloAppCore/FlagText.h"
#include "TavloAppCore/UTCTimeText.h"
#include "TavloSupport/Log.h"

#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tavlo {
namespace {

// The lines joined with line feeds, each ended by one, the last included.
std::string linesText(const std::vector<std::string>& lines)
{
    // The lines "a" and "b" give "a\nb\n". No lines at all give a single line feed, so the file is
    // never zero bytes long.
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text.empty() ? "\n" : text;
}

// A value of an os-release line: quotes removed, backslash escapes resolved.
std::string osReleaseValue(std::string_view raw)
{
    // Only a value that starts and ends with the same quote is unwrapped. The length test keeps a
    // lone quote from counting as both ends.
    if (raw.size() < 2 || (raw.front() != '"' && raw.front() != '\'') || raw.back() != raw.front())
        return std::string(raw);
    // Backslashes are escapes within double quotes only; within single quotes they are kept as
    // they stand.
    const bool escapes = raw.front() == '"';
    raw = raw.substr(1, raw.size() - 2);
    std::string value;
    for (std::size_t index = 0; index < raw.size(); ++index) {
        // Skips the backslash so that the character after it is copied literally. A backslash at
        // the very end has nothing to escape and is kept.
        if (escapes && raw[index] == '\\' && index + 1 < raw.size())
            ++index;
        value += raw[index];
    }
    return value;
}

// Takes the first line that begins with the key. A file that cannot be opened yields no lines and
// so no name.
std::optional<std::string> prettyName(const std::filesystem::path& osRelease)
{
    std::ifstream file(osRelease);
    std::string line;
    constexpr std::string_view key = "PRETTY_NAME=";
    while (std::getline(file, line)) {
        if (line.starts_with(key))
            return osReleaseValue(std::string_view(line).substr(key.size()));
    }
    return std::nullopt;
}

} // namespace

std::string DiagnosticsBundle::folderName(Timestamp date, std::string_view timeZoneIdentifier)
{
    const ISO8601Writer writer(timeZoneIdentifier);
    const std::int64_t seconds = wholeSecondsSince1970(date);
    const std::optional<std::string> day = writer.text(seconds, ISO8601Writer::Fields::date);
    std::optional<std::string> time = writer.text(seconds, ISO8601Writer::Fields::time);
    if (!day || !time)
        throw std::invalid_argument("The date of the diagnostics lies outside the calendar's range");
    // The time 14:07:09 becomes 140709, which keeps colons out of the folder name.
    std::erase(*time, ':');
    return "Tavlo Diagnostics " + *day + " " + *time;
}

std::filesystem::path DiagnosticsBundle::write(const std::filesystem::path& folder, Timestamp date,
                                               std::string_view timeZoneIdentifier) const
{
    // The name is made before anything is created, so a date out of range or an unknown zone
    // leaves nothing on disk. Names are exact to the second: two bundles of the same second share
    // a folder, and the later one replaces the files.
    const std::filesystem::path bundle = folder / folderName(date, timeZoneIdentifier);
    createPrivateFolder(bundle);
    replaceFileDurably(bundle / "report.txt", reportText());
    replaceFileDurably(bundle / "settings.txt", linesText(settings));
    replaceFileDurably(bundle / "log.txt", linesText(log));
    return bundle;
}

std::string DiagnosticsBundle::reportText() const
{
    std::vector<std::string> lines{
        "Tavlo " + environment.appVersion + " (" + environment.build + ")",
        environment.systemVersion,
        "Locale " + environment.locale,
    };
    if (const std::optional<PermissionStatus>& status = environment.permissions) {
        lines.push_back("Accessibility " + std::string(flagText(status->accessibility)) + ", post events "
                        + std::string(flagText(status->postEvents)) + ", pasteboard " + std::string(caseName(status->pasteboard)));
    }
    // The map is ordered by name, so the same parts appear in the same order in every report.
    for (const auto& [name, bytes] : environment.storeSizes)
        lines.push_back(name + ": " + std::to_string(bytes) + " bytes");
    lines.push_back("Clip content is not included in this bundle.");
    return linesText(lines);
}

std::vector<std::string> DiagnosticsBundle::collectLog(std::size_t limit, Duration window, Timestamp now, const LogStore& store)
{
    // Saturating, so that a very long window reaches back to the earliest time instead of
    // overflowing.
    const Timestamp since = now.advancedSaturating(-window);
    LogQuery query;
    query.since = std::chrono::system_clock::time_point(std::chrono::milliseconds(since.milliseconds));
    std::vector<std::string> lines;
    for (const LogEntry& entry : store.read(query)) {
        // Tested against the lines kept, so entries skipped below do not use up the limit. A limit
        // of 0 gives no lines.
        if (lines.size() >= limit)
            break;
        if (entry.subsystem != Log::subsystem || entry.signpost)
            continue;
        // Rounds down, so an entry at 09.9996 seconds stays at 09.999 and does not move into the
        // next second.
        const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(entry.time.time_since_epoch());
        lines.push_back(utcTimeText(Timestamp(milliseconds.count())) + " [" + entry.category + "] " + entry.message);
    }
    return lines;
}

std::int64_t DiagnosticsBundle::measureStoreSizes(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Looks at the path itself without following it, so a link given as the path is neither file
    // nor folder here and counts 0.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return 0;
    if (fs::is_regular_file(status)) {
        const std::uintmax_t size = fs::file_size(path, error);
        return error ? 0 : static_cast<std::int64_t>(size);
    }
    if (!fs::is_directory(status))
        return 0;
    std::int64_t total = 0;
    // The iterator does not descend into linked folders, and linked files are not regular files.
    fs::recursive_directory_iterator walk(path, fs::directory_options::skip_permission_denied, error);
    if (error)
        return 0;
    // A failure while walking ends the walk with what was counted.
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        // Kept apart from the walk's own error, so one unreadable file is skipped and the walk
        // goes on.
        std::error_code itemError;
        // is_regular_file follows links, so a link to a file passes it; the second test is what
        // leaves the link out.
        if (!walk->is_regular_file(itemError) || walk->is_symlink(itemError))
            continue;
        const std::uintmax_t size = walk->file_size(itemError);
        if (!itemError)
            total += static_cast<std::int64_t>(size);
    }
    return total;
}

std::string DiagnosticsBundle::systemVersion(const std::filesystem::path& osRelease)
{
    // Stands alone when uname fails. Without a name from os-release the result is just the kernel
    // part, such as "Linux 6.1.0-18-amd64".
    std::string kernel = "Linux";
    utsname names{};
    if (uname(&names) == 0)
        kernel = std::string(names.sysname) + " " + names.release;
    const std::optional<std::string> name = prettyName(osRelease);
    return name ? *name + ", " + kernel : kernel;
}

} // namespace tavlo
