// The writing side of the archive: writes one archive package of the library into a folder the
// user chose.
//
// The package holds the clips the options select (one line each in "clips.jsonl", contents over
// ClipRecord::inlineLimit bytes as blob files), the pinboards and every tag, the snippets, the
// profiles with chains and hotkey bindings, the settings when given, and last the manifest. It is
// built in a hidden working folder (ExportFolder) and moved to its final name only once every file
// is written, so a failed or cancelled export leaves nothing behind, and no partial package is
// ever visible under the final name. The library is read through the ports only, never changed.
//
// Clips are fetched, converted and written one at a time, each line straight to the file. File
// work runs on a serial executor of the run; port calls are made one at a time; progress and the
// result reach the caller's executor (or, outside any executor, the thread doing the work).
// Cancellation is seen before each clip and before the manifest.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloArchive/ClipRecord.h"
#include "TavloArchive/ExportOptions.h"
#include "TavloArchive/ProfilesRecord.h"
#include "TavloArchive/SnippetRecord.h"
#include "TavloDomain/ArchivedClip.h"
#include "TavloDomain/ClipArchiving.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloSupport/TimeSource.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tavlo {

class ExportFolder;

class ArchiveExporter {
public:
    using Progress = std::function<void(double fraction)>;

    // `appVersion` names the writer in the manifest (the version this program was built as when
    // absent); `timeZoneIdentifier` is the zone of the package's name stamp (the system's when
    // absent).
    ArchiveExporter(std::shared_ptr<ClipArchiving> store, std::shared_ptr<OrganizationStore> organization,
                    std::shared_ptr<SnippetStore> snippets, std::shared_ptr<ProfileStore> profiles, std::shared_ptr<const TimeSource> time,
                    std::optional<std::string> appVersion = std::nullopt, std::optional<std::string> timeZoneIdentifier = std::nullopt);

    // Writes the package into `destination` and gives its path. Progress goes from 0 to 1: 0.95 is
    // shared out over the selected clips, one step per clip whether written or not. Errors:
    // ArchiveError::writeFailed naming the file that failed (the package's own name when the final
    // move fails), std::filesystem::filesystem_error when the working folder cannot be made,
    // CancellationError, and the ports' errors unchanged.
    Task<std::filesystem::path> export_(std::filesystem::path destination, ExportOptions options, Progress progress) const;

    // The package's path: "Tavlo <yyyy-MM-dd> at <HH.mm>.tavloarchive" in the destination, the
    // stamp being the creation time's wall clock in the zone; when an entry of that name exists,
    // " 2", " 3", ... before the extension, the first free name winning.
    static std::filesystem::path packageURL(const std::filesystem::path& destination, Timestamp createdAt,
                                            std::string_view timeZoneIdentifier);

    // Whether a fetched clip goes into the package: it must pass the sensitivity, creation range
    // and kind options, and then be selected explicitly, belong to the history option, be pinned
    // or sit on an exported pinboard.
    static bool shouldExport(const ArchivedClip& clip, const ExportOptions& options,
                             const std::unordered_set<PinboardID>& exportedPinboards);

    // The clip's record; writes the blob files of its large contents into the folder (each
    // distinct content once per export). Memberships of pinboards not exported are left out.
    static ClipRecord clipRecord(const ArchivedClip& clip, ExportFolder& folder, const std::unordered_set<PinboardID>& exportedPinboards);
    static SnippetRecord snippetRecord(const Snippet& snippet, const std::unordered_set<PinboardID>& exportedPinboards);
    // The profiles, chains and hotkeys; only bindings whose clip was written or whose pinboard is
    // exported are kept (all others are), sorted by key code and then modifiers.
    Task<ProfilesRecord> profilesRecord(std::unordered_set<ClipID> writtenClips, std::unordered_set<PinboardID> exportedPinboards) const;

private:
    static Task<std::filesystem::path> run(ArchiveExporter exporter, std::filesystem::path destination, ExportOptions options,
                                           Progress progress);

    std::shared_ptr<ClipArchiving> store_;
    std::shared_ptr<OrganizationStore> organization_;
    std::shared_ptr<SnippetStore> snippets_;
    std::shared_ptr<ProfileStore> profiles_;
    std::shared_ptr<const TimeSource> time_;
    std::string appVersion_;
    std::string timeZoneIdentifier_;
};

} // namespace tavlo
