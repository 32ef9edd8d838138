// A source of clips from another clipboard manager: its name, where its store lies, and its
// history read from a store as pull-driven streams (nothing is read until an element is asked
// for, and each request reads only what it needs). Each call of a stream opens the store anew; two
// streams share nothing. Callers hold an importer as this type.
#pragma once

#include "Platform/Concurrency/PullStream.h"
#include "TavloArchive/ImportedClip.h"
#include "TavloDomain/CapturedClip.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tavlo {

class CompetitorImporter {
public:
    virtual ~CompetitorImporter() = default;

    // The other application's name, as the user knows it.
    virtual std::string name() const = 0;
    // The other application's store in the user's home folder, or none when there is none.
    virtual std::optional<std::filesystem::path> locateStore() const = 0;

    // The clips of the store; the stream ends with the source's error when it cannot be read.
    virtual PullStream<CapturedClip> capturedClips(std::filesystem::path store) const = 0;
    // The clips with the dates, copy counts and pins the store records. Without its own form, each
    // captured clip counts as copied once, at its capture time, and unpinned.
    virtual PullStream<ImportedClip> importedClips(std::filesystem::path store) const;
};

} // namespace tavlo
