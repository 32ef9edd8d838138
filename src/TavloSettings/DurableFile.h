// Writing a small file so that a crash or a full disk never leaves it half written.
//
// The contents go to a fresh temporary name in the same folder (created exclusively, never
// through a symbolic link, mode 0600), are flushed to disk, renamed over the file in one step,
// and the folder is flushed so the rename itself survives a crash.
#pragma once

#include <filesystem>
#include <string_view>

namespace tavlo::DurableFile {

// Creates the folder and any missing parents with mode 0700; existing folders are left as they
// are. Throws std::system_error naming the folder.
void createPrivateFolder(const std::filesystem::path& folder);

// Replaces the file with the contents. Throws std::system_error naming the file; the previous
// file is then untouched.
void write(const std::filesystem::path& file, std::string_view contents);

} // namespace tavlo::DurableFile
