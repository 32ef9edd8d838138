// The import run: the manifest check, reading the package's files before the first write, the
// phases in order with their identifier maps, the clip phase with its conflict policy, the count
// and the report; and the settings reader and keyword-clash count that run before an import.
#include "TavloArchive/ArchiveImporter.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "TavloArchive/ArchiveError.h"
#include "TavloArchive/ArchiveJSON.h"
#include "TavloArchive/ArchivePackage.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/UUIDv7.h"

#include <unordered_set>
#include <utility>

namespace tavlo {

// What the clip phase hands to the rest of the run: the map that the hotkeys are pointed through,
// and the counts that the snippet phase adds to. Imported and skipped clips both have a map entry,
// failed ones have none.
struct ArchiveImporter::ClipPhase {
    ClipMap clips;
    ImportReport counts;
};

ArchiveImporter::ArchiveImporter(std::shared_ptr<ClipArchiving> store, std::shared_ptr<OrganizationStore> organization,
                                 std::shared_ptr<SnippetStore> snippets, std::shared_ptr<ProfileStore> profiles,
                                 std::shared_ptr<const TimeSource> time)
    : store_(std::move(store)), organization_(std::move(organization)), snippets_(std::move(snippets)), profiles_(std::move(profiles)),
      time_(std::move(time))
{
}

// Not a coroutine itself: it settles the snippet policy and returns the task of the static run.
// Called with `replace` and no snippet policy, keyword clashes are handled under `replace` too.
Task<ImportReport> ArchiveImporter::importArchive(std::filesystem::path package, ConflictPolicy policy,
                                                  std::optional<ConflictPolicy> snippetPolicy, bool snippetsOnly) const
{
    // The run holds its own copy of the services, so it never depends on this importer's lifetime.
    return run(*this, std::move(package), policy, snippetPolicy.value_or(policy), snippetsOnly);
}

ArchiveManifest ArchiveImporter::readManifest(const std::filesystem::path& package)
{
    return ArchivePackage::open(package).readManifest();
}

Task<ImportReport> ArchiveImporter::run(ArchiveImporter importer, std::filesystem::path path, ConflictPolicy policy,
                                        ConflictPolicy snippetPolicy, bool snippetsOnly)
{
    SerialExecutor fileWork;
    // From here the coroutine continues on the run's own executor, so opening and reading the
    // package does not block the caller's.
    co_await fileWork.schedule();
    ArchivePackage package = ArchivePackage::open(path);
    const ArchiveManifest manifest = package.readManifest();

    // This branch opens neither the profiles nor the clip lines, so damage there does not stop a
    // snippets-only run. Both files it needs are decoded before the library is first asked for
    // anything.
    if (snippetsOnly) {
        std::vector<SnippetRecord> snippets = package.decodeOptionalFile(ArchivePackage::snippetsName, std::vector<SnippetRecord>());
        OrganizationRecord organization = package.decodeOptionalFile(ArchivePackage::pinboardsName, OrganizationRecord());
        OrganizationMaps maps = co_await importer.matchOrganization(std::move(organization.pinboards), std::move(organization.tags));
        co_return co_await importer.restoreSnippets(std::move(snippets), policy, snippetPolicy, std::move(maps.tags),
                                                    std::move(maps.pinboards));
    }

    // Everything is read, and "clips.jsonl" checked, before the first write.
    OrganizationRecord organization = package.decodeOptionalFile(ArchivePackage::pinboardsName, OrganizationRecord());
    std::vector<SnippetRecord> snippets = package.decodeOptionalFile(ArchivePackage::snippetsName, std::vector<SnippetRecord>());
    ProfilesRecord profiles = package.decodeOptionalFile(ArchivePackage::profilesName, ProfilesRecord());
    // The manifest's clip count goes into the check. Without a reader the clip phase gives zero
    // counts and an empty map, and the run goes on with the snippets.
    std::optional<LineReader> clipLines = package.openClipLines(manifest.counts.clips);

    // Tags come first because pinboard rules hold tag conditions that need the tag map. Both maps
    // must be complete before the clips, whose references are resolved through them as each record
    // is converted.
    const TagMap tags = co_await importer.restoreTags(std::move(organization.tags), policy);
    const PinboardMap pinboards = co_await importer.restorePinboards(std::move(organization.pinboards), tags, policy);

    // The package moves into the phase because blobs are read from it clip by clip, long after the
    // other files were decoded. It must not be used here afterwards.
    ClipPhase clipPhase = co_await importer.importClips(std::move(package), std::move(clipLines), tags, pinboards, policy);
    ImportReport counts = clipPhase.counts;
    // The report covers clips and snippets alone: 10 clips and 3 snippets imported give 13,
    // whatever happened to tags, pinboards and profiles.
    counts += co_await importer.restoreSnippets(std::move(snippets), policy, snippetPolicy, tags, pinboards);
    // Last, because hotkeys that paste a clip need the finished clip map. A clip that failed above
    // is missing from it, and its hotkey is skipped.
    co_await importer.restoreProfiles(std::move(profiles.profiles), std::move(profiles.chains), std::move(profiles.hotkeys), policy,
                                      std::move(clipPhase.clips), pinboards);
    Log::logger(Log::Category::archive)
        .info("Imported archive: {} imported, {} skipped, {} failed", counts.imported, counts.skipped, counts.failed);
    co_return counts;
}

Task<ArchiveImporter::ClipPhase> ArchiveImporter::importClips(ArchivePackage package, std::optional<LineReader> lines, TagMap tags,
                                                              PinboardMap pinboards, ConflictPolicy policy) const
{
    ClipPhase phase;
    // Counted beside the report, not in it: such a clip is already counted as imported.
    std::int64_t keptReplacedClips = 0;
    std::string line;
    // The condition only guards against a missing reader and does not change in the loop, which is
    // left through the end result or an exception.
    while (lines) {
        const LineReader::Result result = lines->next(line);
        if (result == LineReader::Result::end)
            break;
        // Checked after the end test, so a cancellation that arrives once the last line is done
        // does not throw away the finished phase here.
        co_await checkCancellation();
        // A read error ends the whole run, unlike a bad line, because the lines after it can no
        // longer be reached. Clips stored so far stay.
        if (result == LineReader::Result::readError)
            throw ArchiveError::corrupt(std::string(ArchivePackage::clipsName), ArchiveRefusal::Reason::unreadable);
        std::optional<UUID> archivedID;
        std::optional<ArchivedClip> clip;
        // A result that is neither a line, the end nor a read error leaves `clip` empty and is
        // counted as one failed clip below.
        if (result == LineReader::Result::line) {
            try {
                ClipRecord record = archivejson::decode<ClipRecord>(line);
                // Taken before the record is moved away, and kept apart from the clip's
                // identifier, which the merge may change.
                archivedID = record.id;
                clip = makeArchivedClip(std::move(record), package, tags, pinboards);
            } catch (const JSONDecodingError&) {
                // A line that does not decode costs only that clip.
            }
        }
        // Reached for a line that did not decode as well as for a record the conversion refused.
        if (!clip) {
            ++phase.counts.failed;
            continue;
        }
        const ClipOutcome outcome = co_await mergeClip(std::move(*clip), policy);
        if (outcome.kind == ClipOutcome::Kind::failed) {
            ++phase.counts.failed;
            continue;
        }
        if (outcome.kind == ClipOutcome::Kind::imported)
            ++phase.counts.imported;
        else
            ++phase.counts.skipped;
        // Skipped clips are mapped as well: if archived clip A equals library clip L, A leads to L
        // and a hotkey for A pastes L. Both optionals are set here, as a clip implies its archived
        // identifier and only a failed outcome lacks a clip. When two lines share an identifier,
        // the later one wins.
        phase.clips.insert_or_assign(*archivedID, *outcome.clip);
        keptReplacedClips += outcome.keptReplacedClip ? 1 : 0;
    }
    logKeptReplacedClips(keptReplacedClips);
    co_return phase;
}

void ArchiveImporter::logKeptReplacedClips(std::int64_t count)
{
    if (count > 0)
        Log::logger(Log::Category::archive)
            .error("Clips kept beside the imported clips that replace them, because deleting them failed: {}", count);
}

// Imports first and deletes the library's equal clip only afterwards, so a failed import under
// `replace` never costs the user the clip it was to replace.
Task<ArchiveImporter::ClipOutcome> ArchiveImporter::mergeClip(ArchivedClip clip, ConflictPolicy policy) const
{
    // The look-up is inside the block too, so a clip whose look-up fails is not imported and
    // counts as failed.
    try {
        const std::optional<ClipID> existing = co_await store_->existingClip(clip);
        if (existing && policy == ConflictPolicy::skipExisting)
            co_return ClipOutcome{ClipOutcome::Kind::skipped, *existing};
        // A duplicate needs a new identifier only when the library's clip has the very same one;
        // with a different one the archived identifier stays. The new one is built from the
        // creation time, so its time part still matches the clip.
        if (existing && *existing == clip.id && policy == ConflictPolicy::duplicate)
            clip.id = ClipID(UUIDv7::make(clip.createdAt));
        const ClipID imported = (co_await store_->importArchivedClip(std::move(clip))).id;
        ClipOutcome outcome{ClipOutcome::Kind::imported, imported};
        // If the import ended up under the existing identifier, deleting that would remove the
        // clip just stored, so the two must differ.
        if (existing && *existing != imported && policy == ConflictPolicy::replace) {
            std::vector<ClipID> replaced(1, *existing);
            try {
                co_await store_->delete_(std::move(replaced));
            } catch (const CancellationError&) {
                // Passes through the outer handler as well and ends the run; the new clip is
                // already stored and stays beside the old one.
                throw;
            } catch (...) {
                // The import itself succeeded, so the outcome stays imported and just carries the
                // mark for the log.
                outcome.keptReplacedClip = true;
            }
        }
        co_return outcome;
    } catch (const CancellationError&) {
        throw;
    } catch (...) {
        // Any other failure of the store costs only this clip; it is neither kept nor logged.
    }
    co_return ClipOutcome{ClipOutcome::Kind::failed, std::nullopt};
}

std::optional<std::string> ArchiveImporter::readSettings(const std::filesystem::path& path)
{
    const ArchivePackage package = ArchivePackage::open(path);
    package.readManifest();
    std::optional<std::string> settings = package.readOptionalFile(ArchivePackage::settingsName, ArchivePackage::jsonFileLimit);
    // The text is checked but not rewritten. A package without the file skips the check and gives
    // none.
    if (settings && !archivejson::holdsJSONObject(*settings))
        throw ArchiveError::corrupt(std::string(ArchivePackage::settingsName));
    return settings;
}

Task<std::int64_t> ArchiveImporter::snippetKeywordConflicts(std::filesystem::path package) const
{
    return countKeywordConflicts(*this, std::move(package));
}

Task<std::int64_t> ArchiveImporter::countKeywordConflicts(ArchiveImporter importer, std::filesystem::path path)
{
    SerialExecutor fileWork;
    co_await fileWork.schedule();
    std::vector<SnippetRecord> records;
    {
        // The inner block releases the package as soon as the records are decoded, before the
        // library is awaited.
        const ArchivePackage package = ArchivePackage::open(path);
        package.readManifest();
        records = package.decodeOptionalFile(ArchivePackage::snippetsName, std::vector<SnippetRecord>());
    }
    if (records.empty())
        co_return 0;
    const std::vector<Snippet> library = co_await importer.snippets_->snippets();
    std::unordered_set<UUID> libraryIDs;
    for (const Snippet& snippet : library)
        libraryIDs.insert(snippet.id.uuid());
    std::int64_t conflicts = 0;
    // Records are compared with the library, not with one another. If the library holds snippet 1
    // with "sig", an archived snippet 1 with "sig" adds nothing, while an archived snippet 2 with
    // "SIG" adds one.
    for (const SnippetRecord& record : records) {
        // A snippet the library already has is handled by identifier, under the main policy.
        if (!libraryIDs.contains(record.id) && keywordConflict(makeSnippet(record), library))
            ++conflicts;
    }
    co_return conflicts;
}

} // namespace tavlo
