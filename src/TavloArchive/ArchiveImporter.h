// The reading side of the archive: imports an archive package into the library under a conflict
// policy, and reads a package's settings and counts its snippet keyword clashes beforehand.
//
// A full run goes in phases, strictly in order: the manifest check; reading "pinboards.json",
// "snippets.json" and "profiles.json" whole and opening "clips.jsonl" (so a damaged or hostile
// package is refused before anything is written); then tags and pinboards, clips, snippets, and
// last chains, profiles and hotkeys. The phases pass identifier maps forward (archived UUID to the
// library's identifier); a reference a map lacks is dropped where it occurs. A snippets-only run
// reads the snippets and matches tags and pinboards the library already has, writing nothing else.
//
// An import from another clipboard manager reads a CompetitorImporter's stream one entry at a
// time, turns each into a clip in exchange form and stores it like an archived clip; its preview
// counts the same entries without writing anything.
//
// The run is no transaction: every store call commits on its own (each clip's import is one
// transaction of the clip store), records are counted one by one, and what was written before an
// error or a cancellation stays. Cancellation is seen before each clip and each snippet record and
// when a clip store call ends with it. File work runs on a serial executor of the run; port calls
// are made one at a time, each awaited before the next; the result comes back on the caller's
// executor. The importer keeps no state between runs.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloArchive/ArchiveManifest.h"
#include "TavloArchive/ClipRecord.h"
#include "TavloArchive/CompetitorImportOptions.h"
#include "TavloArchive/CompetitorImporter.h"
#include "TavloArchive/ConflictPolicy.h"
#include "TavloArchive/ImportPreview.h"
#include "TavloArchive/ImportReport.h"
#include "TavloArchive/ImportedClip.h"
#include "TavloArchive/LineReader.h"
#include "TavloArchive/OrganizationRecord.h"
#include "TavloArchive/ProfilesRecord.h"
#include "TavloArchive/SnippetRecord.h"
#include "TavloDomain/ArchivedClip.h"
#include "TavloDomain/Classification.h"
#include "TavloDomain/ClipArchiving.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/SmartRule.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUID.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

class ArchivePackage;

class ArchiveImporter {
public:
    // Archived identifier to the identifier the library now uses for it.
    using TagMap = std::unordered_map<UUID, TagID>;
    using PinboardMap = std::unordered_map<UUID, PinboardID>;
    using ClipMap = std::unordered_map<UUID, ClipID>;

    struct OrganizationMaps {
        TagMap tags;
        PinboardMap pinboards;
    };

    ArchiveImporter(std::shared_ptr<ClipArchiving> store, std::shared_ptr<OrganizationStore> organization,
                    std::shared_ptr<SnippetStore> snippets, std::shared_ptr<ProfileStore> profiles, std::shared_ptr<const TimeSource> time);

    // The import run. `snippetPolicy` governs snippets whose keyword clashes with another snippet
    // (the main policy when absent); the main policy governs everything else. Errors: ArchiveError
    // (notAnArchive, corrupt, unsupportedVersion), CancellationError, and the errors of reading the
    // library's live tags, pinboards, snippets, chains, profiles and bindings or of saving a
    // pinboard. Logs the report in the category "archive" (not for a snippets-only run).
    Task<ImportReport> importArchive(std::filesystem::path package, ConflictPolicy policy,
                                     std::optional<ConflictPolicy> snippetPolicy = std::nullopt, bool snippetsOnly = false) const;

    // The checked manifest of the package (ArchivePackage::readManifest says how it fails).
    static ArchiveManifest readManifest(const std::filesystem::path& package);

    // The bytes of the package's "settings.json" as stored, after checking the manifest and that
    // they hold one JSON object; none without the file. ArchiveError::corrupt("settings.json") for
    // a file that cannot be read or holds anything else. Reads on the calling thread.
    static std::optional<std::string> readSettings(const std::filesystem::path& package);

    // How many of the package's snippets the snippet phase will meet with a keyword clash: those
    // whose identifier the library lacks and whose keyword another library snippet uses, ignoring
    // case. 0 without reading the library when the package has no snippets.
    Task<std::int64_t> snippetKeywordConflicts(std::filesystem::path package) const;

    // What an import of the other application's store would bring, writing nothing: the entries
    // that pass the conversion, the pinned ones, and those the library already holds (a failed
    // look-up counts as not held). Errors: the stream's, CancellationError.
    Task<ImportPreview> previewCompetitor(std::shared_ptr<const CompetitorImporter> importer, std::filesystem::path store,
                                          CompetitorImportOptions options) const;
    // Imports the other application's store under the options' policy, entry by entry in stream
    // order; an entry that fails to store counts as failed and the run goes on. Logs the report in
    // the category "archive". Errors: the stream's, CancellationError, and those of reading the
    // pinboards or saving the collecting pinboard; what was stored before stays.
    Task<ImportReport> importCompetitor(std::shared_ptr<const CompetitorImporter> importer, std::filesystem::path store,
                                        CompetitorImportOptions options) const;
    // The clip an entry becomes under `classification` (the classifier's, or the entry's own); none
    // for a concealed or one-time-code entry, which is never imported. Pure.
    static std::optional<ArchivedClip> convertImportedClip(ImportedClip entry, const Classification& classification,
                                                           const CompetitorImportOptions& options, Timestamp runTime);
    // A new manual pinboard of the name, placed after every other.
    Task<PinboardID> makeImportPinboard(std::string name) const;

    // The phases and conversions of a run, each usable on its own.

    // The clip of a record, its bytes from the record or the package's blobs each proved against
    // its digest, its references resolved through the maps. None when the record is refused: a
    // content hash or representation digest that is not 64 hexadecimal digits, a sensitivity
    // outside 0 to 3, bytes missing or not matching their digest, a blob or the whole content
    // beyond capture's bounds. Anything else unknown is replaced or dropped.
    static std::optional<ArchivedClip> makeArchivedClip(ClipRecord record, const ArchivePackage& package, const TagMap& tags,
                                                        const PinboardMap& pinboards);

    // Merges the archived tags: by identifier (saved again only under `replace`), else by name
    // ignoring case (never saved), else saved as new; a tag whose save fails is left unmapped.
    Task<TagMap> restoreTags(std::vector<OrganizationRecord::TagRecord> tags, ConflictPolicy policy) const;
    // Merges the archived pinboards by identifier only, rules remapped and sort manual; a failed
    // save ends the phase with its error.
    Task<PinboardMap> restorePinboards(std::vector<OrganizationRecord::Board> pinboards, TagMap tags, ConflictPolicy policy) const;
    // The rule with each tag condition pointed at the mapped tag, or, unmapped, replaced by an
    // empty `any` group.
    static SmartRule remapRuleTags(const SmartRule& rule, const TagMap& tags);

    // Merges the archived snippets, matching each by identifier (main policy) and then by keyword
    // (snippet policy); gives the counts of this phase.
    Task<ImportReport> restoreSnippets(std::vector<SnippetRecord> records, ConflictPolicy policy, ConflictPolicy snippetPolicy, TagMap tags,
                                       PinboardMap pinboards) const;
    // The tags and manual pinboards the library already has for the archived ones, writing nothing.
    Task<OrganizationMaps> matchOrganization(std::vector<OrganizationRecord::Board> pinboards,
                                             std::vector<OrganizationRecord::TagRecord> tags) const;
    static Snippet makeSnippet(const SnippetRecord& record);
    // The first known snippet of another identifier whose keyword equals the snippet's, ignoring
    // case; none for a snippet without a keyword.
    static std::optional<Snippet> keywordConflict(const Snippet& snippet, const std::vector<Snippet>& known);
    // The keyword followed by "-2", "-3", ...: the first that no known snippet uses, ignoring case.
    static std::string uniqueAbbreviation(std::string_view keyword, const std::vector<Snippet>& known);

    // Merges chains, profiles and hotkeys (only `replace` overwrites); hotkeys that paste a clip or
    // open a pinboard are pointed through the maps, and skipped when a map lacks their target.
    Task<void> restoreProfiles(std::vector<ProfilesRecord::Profile> profiles, std::vector<ProfilesRecord::Chain> chains,
                               std::vector<ProfilesRecord::Hotkey> hotkeys, ConflictPolicy policy, ClipMap clips,
                               PinboardMap pinboards) const;

private:
    struct ClipPhase;
    struct ClipOutcome {
        enum class Kind { imported, skipped, failed };

        Kind kind;
        std::optional<ClipID> clip; // the library clip that now stands for the record
        // Under `replace`: the library's equal clip could not be deleted after the import, so both stay.
        bool keptReplacedClip = false;
    };

    static Task<ImportReport> run(ArchiveImporter importer, std::filesystem::path package, ConflictPolicy policy,
                                  ConflictPolicy snippetPolicy, bool snippetsOnly);
    static Task<std::int64_t> countKeywordConflicts(ArchiveImporter importer, std::filesystem::path package);
    // The clip phase: every line of "clips.jsonl" decoded, converted and merged in file order,
    // each counted once; the map of the archived identifiers to the library's clips.
    Task<ClipPhase> importClips(ArchivePackage package, std::optional<LineReader> lines, TagMap tags, PinboardMap pinboards,
                                ConflictPolicy policy) const;
    // One decoded and converted clip, merged under the policy.
    Task<ClipOutcome> mergeClip(ArchivedClip clip, ConflictPolicy policy) const;
    static void logKeptReplacedClips(std::int64_t count);

    static Task<ImportPreview> runCompetitorPreview(ArchiveImporter importer, std::shared_ptr<const CompetitorImporter> source,
                                                    std::filesystem::path store, CompetitorImportOptions options);
    static Task<ImportReport> runCompetitorImport(ArchiveImporter importer, std::shared_ptr<const CompetitorImporter> source,
                                                  std::filesystem::path store, CompetitorImportOptions options);
    struct CompetitorEntry {
        std::optional<ArchivedClip> clip; // none: refused by the conversion, or unreadable
        bool isUnreadable = false; // the source could not hand the item over
    };
    // The stream's next entry, after a look at the task's cancellation, classified and converted
    // for the run; none once the stream has ended. `entries` shares the caller's stream.
    static Task<std::optional<CompetitorEntry>> nextCompetitorEntry(PullStream<ImportedClip> entries, CompetitorImportOptions options,
                                                                    Timestamp runTime);
    // An existing clip kept under `skipExisting`: pinned when the entry is, added to the pinboard.
    Task<void> keepExisting(ClipID existing, bool pin, std::optional<PinboardID> pinboard) const;

    std::shared_ptr<ClipArchiving> store_;
    std::shared_ptr<OrganizationStore> organization_;
    std::shared_ptr<SnippetStore> snippets_;
    std::shared_ptr<ProfileStore> profiles_;
    std::shared_ptr<const TimeSource> time_;
};

} // namespace tavlo
