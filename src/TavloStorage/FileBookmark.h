// Bookmarks of copied files: a few bytes from which a file is found again after a rename.
//
// A bookmark records the file's path and its identity on disk (device, inode and, where the file
// system keeps one, its creation time, which tells a file from a later one given the same inode).
// Resolving it finds the same file at the recorded path, or under another name in the same folder,
// which is what a rename in place does; a file that left its folder, was deleted or was replaced
// by another file does not resolve. The bytes are private to the clip store, integers big-endian:
//     "TVBM" | version 1 | flags (1: creation time known) | device (8) | inode (8)
//     | creation seconds (8) | creation nanoseconds (4) | path bytes
// Both operations touch the file system (stat, and a listing of the folder when resolving), so
// callers run them outside database transactions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tavlo::FileBookmark {

struct Resolution {
    std::filesystem::path path; // where the file is now
    bool isDirectory = false;
    // The bookmark no longer names the path the file has: it should be made anew.
    bool isStale = false;
};

// The bookmark of an existing file or folder (symbolic links followed); none when it cannot be
// examined.
std::optional<std::vector<std::uint8_t>> make(const std::filesystem::path& path);

// Where the bookmarked file is now; none when the bytes are no bookmark or the file is not found.
std::optional<Resolution> resolve(std::span<const std::uint8_t> bookmark);

// Whether the path lies in a desktop trash folder ("~/.local/share/Trash/files", ".Trash-<uid>"
// and ".Trash" on other volumes), where a file is deleted rather than moved.
bool isInTrash(const std::filesystem::path& path);

} // namespace tavlo::FileBookmark
