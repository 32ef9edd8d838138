// The time in a backup's file name: "yyyy-MM-dd-HHmmss" in UTC, whatever the user's zone and
// locale ("2026-03-02-090503" for 09:05:03 UTC on 2 March 2026). Every backup, damaged copy and
// replaced library is named with it, and the backups are dated by reading it back.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct BackupStamp {
    // The time to the second, rounded down.
    static std::string text(Timestamp time);
    // The time a stamp names; none unless the text is exactly a stamp of a real date and time.
    static std::optional<Timestamp> time(std::string_view text);
};

} // namespace tavlo
