// Construction and log messages of archive errors.
#include "TavloArchive/ArchiveError.h"

#include <array>
#include <utility>

namespace tavlo {

namespace {

constexpr std::array<std::string_view, 6> caseNames{
    "unsupportedVersion", "corrupt", "unreadableSource", "unsupportedSource", "writeFailed", "notAnArchive",
};
static_assert(caseNames.size() == static_cast<std::size_t>(ArchiveError::Case::notAnArchive) + 1);

} // namespace

// File names, application names and version texts are no clip content, so the message may name
// them: unsupportedVersion(found "2.0", supported 1), corrupt("clips.jsonl"), notAnArchive.
ArchiveError::ArchiveError(Case errorCase, std::string name, std::int64_t supported)
    : case_(errorCase), name_(std::move(name)), supported_(supported), message_(caseName(errorCase))
{
    if (case_ == Case::unsupportedVersion)
        message_ += "(found \"" + name_ + "\", supported " + std::to_string(supported_) + ")";
    else if (case_ != Case::notAnArchive)
        message_ += "(\"" + name_ + "\")";
}

ArchiveError ArchiveError::unsupportedVersion(std::string found, std::int64_t supported)
{
    return ArchiveError(Case::unsupportedVersion, std::move(found), supported);
}

ArchiveError ArchiveError::corrupt(std::string file)
{
    return ArchiveError(Case::corrupt, std::move(file), 0);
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
ArchiveError ArchiveError::notAnArchive()
{
    return ArchiveError(Case::notAnArchive, {}, 0);
}

std::string_view ArchiveError::caseName(Case errorCase)
{
    return caseNames[static_cast<std::size_t>(errorCase)];
}

} // namespace tavlo
