// A marker file beside the library, ".damaged", left by a run that found the library damaged
// while it ran: the next launch checks the library fully and waits on the recovery screen, as for
// damage found at launch. It stays until the user has restored a backup or started empty there,
// so quitting on the screen shows it again next time. Written durably; file errors are swallowed.
#pragma once

#include <filesystem>

namespace tavlo {

struct LibraryDamageMark {
    std::filesystem::path file;

    // The mark in the folder (the support folder).
    static LibraryDamageMark inDirectory(const std::filesystem::path& folder) { return {folder / ".damaged"}; }

    void set() const;
    bool isSet() const;
    void clear() const;
};

} // namespace tavlo
