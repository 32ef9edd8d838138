#include "TavloArchive/MaccyImporter.h"

#include "TavloSupport/TavloPaths.h"

#include <system_error>

namespace tavlo {

MaccyImporter::MaccyImporter(std::shared_ptr<const TimeSource> time, MaccyCursor::Bounds bounds) : time_(std::move(time)), bounds_(bounds)
{
}

std::string MaccyImporter::name() const
{
    return std::string(MaccyCursor::applicationName);
}

std::optional<std::filesystem::path> MaccyImporter::locateStore() const
{
    std::filesystem::path home;
    try {
        home = TavloPaths::homeFolder();
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
    return locateStore(home);
}

std::optional<std::filesystem::path> MaccyImporter::locateStore(const std::filesystem::path& home)
{
    for (const std::string_view relative : {containerStorePath, plainStorePath}) {
        std::filesystem::path candidate = home / relative;
        std::error_code error;
        if (std::filesystem::exists(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

PullStream<CapturedClip> MaccyImporter::capturedClips(std::filesystem::path store) const
{
    return importedClips(std::move(store)).map<CapturedClip>([](ImportedClip imported) { return std::move(imported.clip); });
}

PullStream<ImportedClip> MaccyImporter::importedClips(std::filesystem::path store) const
{
    auto cursor = std::make_shared<MaccyCursor>(std::move(store), time_->now(), bounds_);
    return PullStream<ImportedClip>([cursor] { return cursor->next(); });
}

} // namespace tavlo
