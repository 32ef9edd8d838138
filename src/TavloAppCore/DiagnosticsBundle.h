// The diagnostics bundle: a folder of three text files the user saves from the settings to send
// along with a problem report. "report.txt" describes the environment (versions, this system, the
// locale, the permissions the application shows, the sizes of the library's parts); "settings.txt"
// lists the settings with every free text reduced to its length; "log.txt" holds the application's
// own log lines of the last day, in which private values are already "<private>". No clip content
// is ever read, so none can reach the bundle.
//
// The folder, "Tavlo Diagnostics yyyy-MM-dd HHmmss" in the given time zone, is created private
// (0700) inside the chosen folder and reused when it exists; each file is replaced durably (0600).
// The shell builds the bundle with the collectors below, writes it and reveals it.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Log/LogStore.h"
#include "TavloDomain/PermissionStatus.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct DiagnosticsBundle {
    struct Environment {
        std::string appVersion;
        std::string build;
        std::string systemVersion; // this system, as `systemVersion()` describes it
        std::string locale;
        std::optional<PermissionStatus> permissions; // as the application shows them; no line when absent
        std::map<std::string, std::int64_t> storeSizes; // bytes per part of the library, by name
    };

    Environment environment;
    std::vector<std::string> settings;
    std::vector<std::string> log;

    // Writes the folder named after `date` in the time zone (an IANA name) into `folder`, creating
    // missing parents, and returns it. Throws std::filesystem::filesystem_error (or TextError for an
    // unknown zone); files written before a failure stay.
    std::filesystem::path write(const std::filesystem::path& folder, Timestamp date, std::string_view timeZoneIdentifier) const;
    std::string reportText() const;

    // "Tavlo Diagnostics 2026-03-05 140709".
    static std::string folderName(Timestamp date, std::string_view timeZoneIdentifier);
    // The application's own log lines of the `window` before `now`, oldest first, at most `limit`:
    // "2026-03-05T14:07:09Z [category] message". Signposts and other programs' entries are left out.
    static std::vector<std::string> collectLog(std::size_t limit, Duration window, Timestamp now,
                                               const LogStore& store = LogStore::shared());
    // The bytes of the regular files at or under the path; symbolic links are not followed, and
    // what cannot be read (a missing path included) counts 0.
    static std::int64_t measureStoreSizes(const std::filesystem::path& path);
    // The system's name from os-release and the kernel's release:
    // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
    static std::string systemVersion(const std::filesystem::path& osRelease = "/etc/os-release");
};

} // namespace tavlo
