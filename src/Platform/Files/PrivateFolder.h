// Folders of this program's own: created private to the user, and flushed so that what was
// renamed into them survives a crash.
#pragma once

#include <filesystem>

namespace tavlo {

// Creates the folder and its missing parents, each with mode 0700. A folder that exists (or a
// link to one) counts as made and is left as it is. Throws std::filesystem::filesystem_error
// naming the part of the path that could not be made.
void createPrivateFolder(const std::filesystem::path& folder);

// Makes the folder (its parent must exist) with mode 0700 unless it exists, then checks that it is
// a real folder, not a link, owned by this user, with mode 0700. For folders in a place others can
// write to (/tmp, the runtime folder's neighbours): another user may have made the folder first,
// or put a link in its place. Throws std::filesystem::filesystem_error naming the folder.
void createOwnPrivateFolder(const std::filesystem::path& folder);

// Flushes the folder's entries to the device, so that a file created or renamed into it survives
// a crash; the empty path is the current folder. False with errno set when that fails.
bool flushFolder(const std::filesystem::path& folder);

} // namespace tavlo
