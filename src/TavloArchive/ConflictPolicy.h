// What an import does with an incoming record that the library already holds.
#pragma once

namespace tavlo {

enum class ConflictPolicy {
    skipExisting, // keep the library's record, count the incoming one as skipped
    replace, // the only policy that overwrites or deletes an existing record
    duplicate, // store a second copy of a clip, pinboard or snippet; otherwise as skipExisting
};

} // namespace tavlo
