// The error of archive export and import.
//
// Export throws only `writeFailed`; reading a package throws `notAnArchive`, `corrupt` and
// `unsupportedVersion`; reading another clipboard manager's store throws `unreadableSource` and
// `unsupportedSource`. It carries no text for the user: the data-transfer model classifies it into
// the issue it shows. what() names the case and its payload, for the log.
#pragma once

#include "TavloDomain/ArchiveRefusal.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class ArchiveError : public std::exception {
public:
    enum class Case {
        unsupportedVersion, // the package's format version text, and the highest major version read
        corrupt, // the package file that is missing, unreadable or does not decode
        unreadableSource, // the other clipboard application whose store could not be read
        unsupportedSource, // the other clipboard application whose store has an unknown layout
        writeFailed, // the file an export could not write, or the package's own name
        notAnArchive,
    };

    using Reason = ArchiveRefusal::Reason;

    static ArchiveError unsupportedVersion(std::string found, std::int64_t supported);
    // `why` is what was wrong with the file: past its bound, unreadable, no regular file, ...
    static ArchiveError corrupt(std::string file, Reason why = Reason::undecodable);
    static ArchiveError unreadableSource(std::string application);
    static ArchiveError unsupportedSource(std::string application);
    static ArchiveError writeFailed(std::string file);
    // `why`: the item is no folder, has no manifest, or its manifest cannot be opened or read.
    static ArchiveError notAnArchive(Reason why = Reason::noManifest);

    static std::string_view caseName(Case errorCase);

    Case errorCase() const { return case_; }
    // The file or application named by every case but `notAnArchive` (there, the manifest's name
    // unless the item is no folder); the version text found for `unsupportedVersion`.
    const std::string& name() const { return name_; }
    // The highest major version accepted, for `unsupportedVersion`; 0 for the other cases.
    std::int64_t supported() const { return supported_; }
    // Why the package was refused, for `notAnArchive`, `corrupt` and `unsupportedVersion`.
    std::optional<ArchiveRefusal> refusal() const;

    const char* what() const noexcept override { return message_.c_str(); }

    bool operator==(const ArchiveError& other) const
    {
        return case_ == other.case_ && name_ == other.name_ && supported_ == other.supported_ && reason_ == other.reason_;
    }

private:
    ArchiveError(Case errorCase, std::string name, std::int64_t supported, Reason reason = Reason::undecodable);

    Case case_;
    std::string name_;
    std::int64_t supported_;
    Reason reason_;
    std::string message_;
};

} // namespace tavlo
