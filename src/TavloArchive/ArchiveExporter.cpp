// The export run: selecting clips and writing them line by line, then the organization, snippets,
// profiles, settings and manifest files, and moving the package to its final name.
#include "TavloArchive/ArchiveExporter.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloArchive/ArchiveError.h"
#include "TavloArchive/ArchiveJSON.h"
#include "TavloArchive/ArchiveManifest.h"
#include "TavloArchive/ArchivePackage.h"
#include "TavloArchive/ExportFolder.h"
#include "TavloArchive/OrganizationRecord.h"
#include "TavloSupport/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace tavlo {

namespace {

// The record's JSON text; writeFailed(file) when it cannot be written (a number JSON cannot hold).
template <typename Record> std::string encodedFor(std::string_view file, const Record& record)
{
    try {
        // Only JSONEncodingError becomes writeFailed; any other exception passes through
        // unchanged.
        return archivejson::encode(record);
    } catch (const JSONEncodingError&) {
        throw ArchiveError::writeFailed(std::string(file));
    }
}

bool entryExists(const std::filesystem::path& path)
{
    // lstat does not follow links, so a symbolic link whose target is gone still counts as an
    // entry and its name is not reused.
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0;
}

} // namespace

// The zone is resolved once, here. An exporter built without one keeps stamping names in the zone
// found at construction, even if the system's zone changes later.
ArchiveExporter::ArchiveExporter(std::shared_ptr<ClipArchiving> store, std::shared_ptr<OrganizationStore> organization,
                                 std::shared_ptr<SnippetStore> snippets, std::shared_ptr<ProfileStore> profiles,
                                 std::shared_ptr<const TimeSource> time, std::optional<std::string> appVersion,
                                 std::optional<std::string> timeZoneIdentifier)
    : store_(std::move(store)), organization_(std::move(organization)), snippets_(std::move(snippets)), profiles_(std::move(profiles)),
      time_(std::move(time)), appVersion_(appVersion.value_or(TAVLO_APP_VERSION)),
      timeZoneIdentifier_(timeZoneIdentifier ? std::move(*timeZoneIdentifier) : currentTimeZoneIdentifier())
{
}

Task<std::filesystem::path> ArchiveExporter::export_(std::filesystem::path destination, ExportOptions options, Progress progress) const
{
    // The run holds its own copy of the services, so it never depends on this exporter's lifetime.
    return run(*this, std::move(destination), std::move(options), std::move(progress));
}

Task<std::filesystem::path> ArchiveExporter::run(ArchiveExporter exporter, std::filesystem::path destination, ExportOptions options,
                                                 Progress progress)
{
    // Read before the switch to `fileWork` below, because from then on the current executor is no
    // longer the caller's.
    Executor* const caller = Executor::current();
    const auto report = [caller, &progress](double fraction) {
        if (!progress)
            return;
        // The queued job takes its own copy of `progress`. It may run after this coroutine has
        // finished, when a reference to the parameter would dangle.
        if (caller)
            caller->execute([progress, fraction] { progress(fraction); });
        else
            progress(fraction);
    };
    SerialExecutor fileWork;
    co_await fileWork.schedule();

    // Taken once and used for both the manifest and the package name, so the two agree however
    // long the export takes.
    const Timestamp createdAt = exporter.time_->now();
    ExportFolder folder(destination);
    report(0);

    // Without the pinboard option both stay empty. The empty set then strips memberships from
    // clips and snippets, drops hotkeys that open a pinboard, and gives no clip a reason to be
    // exported.
    std::vector<Pinboard> pinboards;
    std::unordered_set<PinboardID> exportedPinboards;
    if (options.includePinboards) {
        pinboards = co_await exporter.organization_->pinboards();
        for (const Pinboard& pinboard : pinboards)
            exportedPinboards.insert(pinboard.id);
    }
    // The store's listing decides the order of the lines. An explicit selection can only narrow
    // it, so a chosen ID that the store does not list is dropped without an error.
    std::vector<ClipID> selected = co_await exporter.store_->archivableClipIDs();
    if (options.clips)
        std::erase_if(selected, [&options](const ClipID& clip) { return !options.clips->contains(clip); });

    // Called even when no clip is selected, ahead of the loop that appends to the file.
    folder.createClipsFile();
    std::unordered_set<ClipID> writtenClips;
    // With four selected clips the loop reports 0.2375, 0.475, 0.7125 and 0.95. The rest is left
    // for the other files and the move.
    const double stepCount = static_cast<double>(std::max<std::size_t>(selected.size(), 1));
    for (std::size_t index = 0; index < selected.size(); ++index) {
        co_await checkCancellation();
        // A clip deleted since the listing is simply not there any more.
        const std::optional<ArchivedClip> clip = co_await exporter.store_->archivedClip(selected[index]);
        if (clip && shouldExport(*clip, options, exportedPinboards)) {
            // clipRecord writes the clip's blobs while building the record, so a line is appended
            // only after the blobs it refers to. The newline ends the record, one per line.
            std::string line = encodedFor(ArchivePackage::clipsName, clipRecord(*clip, folder, exportedPinboards));
            line += '\n';
            folder.appendClipLine(line);
            writtenClips.insert(clip->id);
        }
        report(static_cast<double>(index + 1) / stepCount * 0.95);
    }

    // Written even when pinboards are left out: the pinboard list is then empty, while the tags
    // are still there, so the tag IDs in clip records can be resolved.
    OrganizationRecord organization;
    for (const Pinboard& pinboard : pinboards)
        organization.pinboards.push_back(OrganizationRecord::Board::from(pinboard));
    for (const Tag& tag : co_await exporter.organization_->tags())
        organization.tags.push_back(OrganizationRecord::TagRecord::from(tag));
    folder.writeFile(ArchivePackage::pinboardsName, encodedFor(ArchivePackage::pinboardsName, organization));

    std::vector<SnippetRecord> snippets;
    if (options.includeSnippets) {
        for (const Snippet& snippet : co_await exporter.snippets_->snippets())
            snippets.push_back(snippetRecord(snippet, exportedPinboards));
    }
    // When snippets are left out, this writes an empty list rather than no file.
    folder.writeFile(ArchivePackage::snippetsName, encodedFor(ArchivePackage::snippetsName, snippets));

    // Must be counted before the next line, which moves the set away.
    const auto clipCount = static_cast<std::int64_t>(writtenClips.size());
    const ProfilesRecord profiles = co_await exporter.profilesRecord(std::move(writtenClips), exportedPinboards);
    folder.writeFile(ArchivePackage::profilesName, encodedFor(ArchivePackage::profilesName, profiles));

    if (options.settings) {
        // The settings are the preference store's own bytes, checked and copied, never encoded again.
        if (!archivejson::holdsJSONObject(*options.settings))
            throw ArchiveError::writeFailed(std::string(ArchivePackage::settingsName));
        folder.writeFile(ArchivePackage::settingsName, *options.settings);
    }

    // The last point where cancellation is noticed. Nothing below suspends, so once past it the
    // manifest is written and the package moved.
    co_await checkCancellation();
    // The counts come from what was written, not from what was selected: of five selected clips,
    // one deleted meanwhile and one filtered out leave a count of 3.
    const ArchiveManifest manifest{
        .format = std::string(ArchiveManifest::formatIdentifier),
        .formatVersion = std::string(ArchiveManifest::currentVersion),
        .appVersion = exporter.appVersion_,
        .createdAt = createdAt,
        .includesSensitive = options.includeSensitive,
        .counts =
            ArchiveManifest::Counts{
                .clips = clipCount,
                .pinboards = static_cast<std::int64_t>(organization.pinboards.size()),
                .tags = static_cast<std::int64_t>(organization.tags.size()),
                .snippets = static_cast<std::int64_t>(snippets.size()),
                .profiles = static_cast<std::int64_t>(profiles.profiles.size()),
                .chains = static_cast<std::int64_t>(profiles.chains.size()),
                .hotkeys = static_cast<std::int64_t>(profiles.hotkeys.size()),
                .blobs = folder.blobCount(),
            },
        .includesSettings = options.settings.has_value(),
    };
    folder.writeFile(ArchivePackage::manifestName, encodedFor(ArchivePackage::manifestName, manifest));

    // The name is chosen just before the move, so an entry that appeared in the destination during
    // the export is taken into account.
    std::filesystem::path package = packageURL(destination, createdAt, exporter.timeZoneIdentifier_);
    folder.moveTo(package);
    Log::logger(Log::Category::archive).info("Exported {} clips, {} snippets", manifest.counts.clips, manifest.counts.snippets);
    report(1);
    co_return package;
}

std::filesystem::path ArchiveExporter::packageURL(const std::filesystem::path& destination, Timestamp createdAt,
                                                  std::string_view timeZoneIdentifier)
{
    // If the calendar gives no wall time, a default one is used, so the stamp may be meaningless
    // but the export still goes through.
    const Calendar::WallTime time =
        Calendar(timeZoneIdentifier, "en_US_POSIX").wallTime(createdAt.milliseconds).value_or(Calendar::WallTime{});
    // Fields are padded with zeros, so 9:05 becomes "09.05" and names sort by time. snprintf cuts
    // an overlong stamp short instead of writing past the buffer.
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d at %02d.%02d", time.day.year, time.day.month, time.day.day, time.hour, time.minute);
    const std::string base = "Tavlo " + std::string(stamp);
    std::filesystem::path candidate = destination / (base + ".tavloarchive");
    // If the plain name and the one ending in " 2" are both taken, the result ends in " 3".
    for (int number = 2; entryExists(candidate); ++number)
        candidate = destination / (base + " " + std::to_string(number) + ".tavloarchive");
    return candidate;
}

bool ArchiveExporter::shouldExport(const ArchivedClip& clip, const ExportOptions& options,
                                   const std::unordered_set<PinboardID>& exportedPinboards)
{
    // The three filters come first and overrule every reason to include a clip: a pinned or
    // explicitly chosen sensitive clip is still left out unless sensitive clips are allowed.
    if (clip.sensitivity != Sensitivity::none && !options.includeSensitive)
        return false;
    if (options.createdRange && !options.createdRange->contains(clip.createdAt))
        return false;
    // The images option governs files and PDFs as well, not only pictures.
    const bool isMedia = clip.kind == ContentKind::image || clip.kind == ContentKind::file || clip.kind == ContentKind::pdf;
    if (isMedia && !options.includeImages)
        return false;
    // Only the presence of `options.clips` is tested, not whether it holds this clip. run() has
    // already narrowed its list to that set; another caller must do the same before relying on the
    // answer.
    return options.clips || options.includeHistory || clip.isPinned
        || std::any_of(clip.pinboards.begin(), clip.pinboards.end(),
                       [&](const auto& membership) { return exportedPinboards.contains(membership.first); });
}

} // namespace tavlo
