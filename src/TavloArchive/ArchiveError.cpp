// Construction and log messages of archive errors.
#include "TavloArchive/ArchiveError.h"

#include "TavloArchive/ArchivePackage.h"

#include <array>
#include <utility>

namespace tavlo {

namespace {

// Looked up by a Case's numeric value, so the entries must stand in the enum's order. A swapped
// pair still compiles and would put the wrong name into every message.
constexpr std::array<std::string_view, 6> caseNames{
    "unsupportedVersion", "corrupt", "unreadableSource", "unsupportedSource", "writeFailed", "notAnArchive",
};
// Fails the build when the table and the enum differ in length, provided `notAnArchive` stays the
// last case. It checks the count, not the order.
static_assert(caseNames.size() == static_cast<std::size_t>(ArchiveError::Case::notAnArchive) + 1);

// Indexed by Reason in the same way, under the same ordering rule.
constexpr std::array<std::string_view, 12> reasonNames{
    "notAFolder", "noManifest", "link",       "fifo",        "device",  "socket",
    "folder",     "tooLarge",   "unreadable", "undecodable", "missing", "newerFormat",
};
static_assert(reasonNames.size() == static_cast<std::size_t>(ArchiveRefusal::Reason::newerFormat) + 1);

} // namespace

// File names, application names and version texts are no clip content, so the message may name
// them: unsupportedVersion(found "2.0", supported 1), corrupt("clips.jsonl", tooLarge),
// notAnArchive(noManifest).
ArchiveError::ArchiveError(Case errorCase, std::string name, std::int64_t supported, Reason reason)
    : case_(errorCase), name_(std::move(name)), supported_(supported), reason_(reason), message_(caseName(errorCase))
{
    // The parameter `name` has already been moved from, so the text is built from the members.
    // `message_` starts as the bare case name and gets its payload here.
    if (case_ == Case::unsupportedVersion)
        message_ += "(found \"" + name_ + "\", supported " + std::to_string(supported_) + ")";
    else if (case_ == Case::notAnArchive)
        message_ += "(" + std::string(reasonNames[static_cast<std::size_t>(reason_)]) + ")";
    else if (case_ == Case::corrupt)
        message_ += "(\"" + name_ + "\", " + std::string(reasonNames[static_cast<std::size_t>(reason_)]) + ")";
    else
        message_ += "(\"" + name_ + "\")";
}

std::optional<ArchiveRefusal> ArchiveError::refusal() const
{
    // With no default label, the compiler can warn when a new case is left out of this choice.
    switch (case_) {
    case Case::notAnArchive:
    case Case::corrupt:
        return ArchiveRefusal{reason_, name_};
    case Case::unsupportedVersion:
        // `reason_` holds only the constructor's default for this case, so the reason is given
        // outright; the name is the version text found.
        return ArchiveRefusal{Reason::newerFormat, name_};
    case Case::unreadableSource:
    case Case::unsupportedSource:
    case Case::writeFailed:
        break;
    }
    return std::nullopt;
}

ArchiveError ArchiveError::unsupportedVersion(std::string found, std::int64_t supported)
{
    return ArchiveError(Case::unsupportedVersion, std::move(found), supported);
}

ArchiveError ArchiveError::corrupt(std::string file, Reason why)
{
    return ArchiveError(Case::corrupt, std::move(file), 0, why);
}
ArchiveError ArchiveError::unreadableSource(std::string application)
{
    return ArchiveError(Case::unreadableSource, std::move(application), 0);
}
ArchiveError ArchiveError::unsupportedSource(std::string application)
{
    return ArchiveError(Case::unsupportedSource, std::move(application), 0);
}
ArchiveError ArchiveError::writeFailed(std::string file)
{
    return ArchiveError(Case::writeFailed, std::move(file), 0);
}
ArchiveError ArchiveError::notAnArchive(Reason why)
{
    // The name takes part in equality, so two of these errors compare equal exactly when their
    // reasons do.
    return ArchiveError(Case::notAnArchive, why == Reason::notAFolder ? std::string() : std::string(ArchivePackage::manifestName), 0, why);
}

std::string_view ArchiveError::caseName(Case errorCase)
{
    // The view points at a string literal and stays valid for the whole run of the program.
    return caseNames[static_cast<std::size_t>(errorCase)];
}

} // namespace tavlo
