// Imports the history of Maccy, another clipboard manager, from its SQLite store.
//
// That application keeps its store in the home folder of a computer of the other platform. Here a
// store exists only as a file copied over: `locateStore` looks where that application would keep
// it, under this user's home folder, and the caller may name any other file. Each stream gets its
// own cursor (MaccyCursor) and connection, and its own `now`, read when the stream is made, for
// items that carry no date.
#pragma once

#include "TavloArchive/CompetitorImporter.h"
#include "TavloArchive/MaccyCursor.h"
#include "TavloSupport/TimeSource.h"

#include <memory>

namespace tavlo {

class MaccyImporter final : public CompetitorImporter {
public:
    // The store's places below the home folder, in the order they are tried: the sandbox container
    // of the other application first.
    static constexpr std::string_view containerStorePath =
        "Library/Containers/org.qarbex.Maccy/Data/Library/Application Support/Maccy/Storage.sqlite";
    static constexpr std::string_view plainStorePath = "Library/Application Support/Maccy/Storage.sqlite";

    explicit MaccyImporter(std::shared_ptr<const TimeSource> time = std::make_shared<SystemTimeSource>(), MaccyCursor::Bounds bounds = {});

    std::string name() const override;
    std::optional<std::filesystem::path> locateStore() const override;
    // The first of the two places below `home` where a file exists; neither readability nor
    // content is looked at here.
    static std::optional<std::filesystem::path> locateStore(const std::filesystem::path& home);

    PullStream<CapturedClip> capturedClips(std::filesystem::path store) const override;
    PullStream<ImportedClip> importedClips(std::filesystem::path store) const override;

private:
    std::shared_ptr<const TimeSource> time_;
    MaccyCursor::Bounds bounds_;
};

} // namespace tavlo
