// The data-transfer model's shared machinery (token, progress, refusals, error classification) and
// the export.
#include "TavloAppCore/DataTransferModel.h"

#include "TavloArchive/ArchiveError.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {

// The one instance is built on first use and shared by all callers; `export_` compares its own
// selection with it to choose the ledger detail.
const DataTransferModel::ExportSelection& DataTransferModel::ExportSelection::snippetsOnly()
{
    // The values follow the struct's field order: no history, no pinboards, snippets, no images,
    // nothing sensitive, no clips, no settings, no date range. The empty vector matters, since an
    // absent one would mean that clips are not restricted at all.
    static const ExportSelection selection{false, false, true, false, false, std::vector<ClipID>{}, false, std::nullopt};
    return selection;
}

// The model has to be owned by a `shared_ptr`, because the transfers call `shared_from_this`,
// which throws `std::bad_weak_ptr` on an object without such an owner.
std::shared_ptr<DataTransferModel> DataTransferModel::make(MainExecutor& main, Executor& utility, Links links)
{
    return std::make_shared<DataTransferModel>(Private{}, main, utility, std::move(links));
}

// `detectMaccy` is not among the links, so it keeps its default from the class. The two executors
// are held by reference.
DataTransferModel::DataTransferModel(Private, MainExecutor& main, Executor& utility, Links links)
    : archive(std::move(links.archive)), ledger(std::move(links.ledger)), time(std::move(links.time)),
      organization(std::move(links.organization)), snippets(std::move(links.snippets)), profiles(std::move(links.profiles)),
      preferences(std::move(links.preferences)), makeClassifier(std::move(links.makeClassifier)), contentHash(std::move(links.contentHash)),
      didImport(std::move(links.didImport)), exporterFactory(std::move(links.exporterFactory)),
      importerFactory(std::move(links.importerFactory)), main_(main), utility_(utility)
{
}

ConflictPolicy DataTransferModel::snippetPolicy(KeywordConflictChoice choice)
{
    switch (choice) {
    case KeywordConflictChoice::keepBoth:
        return ConflictPolicy::duplicate;
    case KeywordConflictChoice::keepExisting:
        return ConflictPolicy::skipExisting;
    case KeywordConflictChoice::replace:
        return ConflictPolicy::replace;
    }
    // A value outside the enumeration is treated like `keepBoth`.
    return ConflictPolicy::duplicate;
}

// Rethrows the error to learn its type, so `error` must not be null. Archive errors become fixed
// detail codes.
UserFacingIssue DataTransferModel::issueForError(std::exception_ptr error)
{
    using Code = UserFacingIssue::Code;
    try {
        std::rethrow_exception(error);
    } catch (const ArchiveError& archiveError) {
        switch (archiveError.errorCase()) {
        case ArchiveError::Case::unsupportedVersion:
            return {Code::unknown, "unsupportedVersion"};
        case ArchiveError::Case::corrupt:
            return {Code::unknown, "corruptArchive"};
        case ArchiveError::Case::unreadableSource:
        case ArchiveError::Case::unsupportedSource:
            return {Code::unknown, "unreadableSource"};
        case ArchiveError::Case::writeFailed:
            return {Code::storageFull, "writeFailed"};
        case ArchiveError::Case::notAnArchive:
            return {Code::unknown, "notAnArchive"};
        }
    } catch (...) {
        // Not the archive's own error: the general classification below names it.
    }
    // Also reached by an archive error whose case matches none above, because the switch has no
    // default.
    return UserFacingIssue::classify(error);
}

// Reads the same error a second time, apart from its issue, so that `fail` can publish both. The
// pointer must not be null here either.
std::optional<ArchiveRefusal> DataTransferModel::refusalOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ArchiveError& archiveError) {
        return archiveError.refusal();
    } catch (...) {
        return std::nullopt;
    }
}

// All four stores or nothing. The members can be replaced at any time, so they are looked at anew
// on each call.
std::optional<ArchiveStores> DataTransferModel::stores() const
{
    if (!archive || !organization || !snippets || !profiles)
        return std::nullopt;
    return ArchiveStores{archive, organization, snippets, profiles};
}

std::shared_ptr<const TimeSource> DataTransferModel::clock() const
{
    return time ? time : std::make_shared<SystemTimeSource>();
}

// Null stands for "unavailable" and is turned into a refusal by the caller. Each export gets its
// own exporter, so a replaced store or factory takes effect with the next one.
std::shared_ptr<ArchiveExporting> DataTransferModel::makeExporter() const
{
    std::optional<ArchiveStores> available = stores();
    if (!available || !exporterFactory)
        return nullptr;
    return exporterFactory(std::move(*available), clock());
}

std::shared_ptr<ArchiveImporting> DataTransferModel::makeImporter() const
{
    std::optional<ArchiveStores> available = stores();
    if (!available || !importerFactory)
        return nullptr;
    return importerFactory(std::move(*available), clock());
}

// Does not check for a running transfer. Callers test `isTransferring()` first and must not
// suspend between that test and this call, or two transfers could both pass the test.
UUID DataTransferModel::startTransfer()
{
    const UUID token = UUID::random();
    transferToken_ = token;
    progress.set(0.0);
    return token;
}

// A second call with the same token does nothing, because the first one cleared `transferToken_`.
void DataTransferModel::finishTransfer(const std::optional<UUID>& token)
{
    if (transferToken_ != token)
        return;
    transferToken_.reset();
    progress.set(std::nullopt);
}

// Without the token test a late report would give `progress` a value again, and `isTransferring()`
// would then refuse every later transfer. A fraction of 1.2 is shown as 1.0.
void DataTransferModel::applyProgress(const std::optional<UUID>& token, double fraction)
{
    if (transferToken_ != token)
        return;
    progress.set(std::clamp(fraction, 0.0, 1.0));
}

ActionResult DataTransferModel::refuse(const std::string& detail, bool stored)
{
    const UserFacingIssue refusal{UserFacingIssue::Code::unknown, detail};
    // "busy" is refused with `stored` false, so the refusal leaves the published outcome as it
    // was. When stored, an older archive refusal is cleared first, since it does not belong to
    // this issue.
    if (stored) {
        archiveRefusal.set(std::nullopt);
        issue.set(refusal);
    }
    return ActionResult::failed(refusal);
}

// The transfer ends last, so whoever sees `progress` become none already finds the issue of this
// failure.
ActionResult DataTransferModel::fail(std::exception_ptr error, const UUID& token)
{
    const UserFacingIssue failure = issueForError(error);
    archiveRefusal.set(refusalOf(error));
    issue.set(failure);
    finishTransfer(token);
    return ActionResult::failed(failure);
}

Task<void> DataTransferModel::appendLedger(LedgerEntry::Kind kind, std::string detail)
{
    if (!ledger)
        co_return;
    const Timestamp now = clock()->now();
    LedgerEntry entry{kind, now, std::nullopt, std::nullopt, std::move(detail)};
    co_await ledger->append(std::move(entry));
}

Task<std::optional<std::filesystem::path>> DataTransferModel::export_(std::filesystem::path destination, ExportSelection selection)
{
    // Held in the coroutine's frame, this keeps the model alive while the export is suspended.
    const auto self = shared_from_this();
    // The token and the observables are used on the main executor, so the busy test must wait for
    // this hop.
    co_await main_.schedule();
    if (isTransferring())
        co_return std::nullopt;
    const std::shared_ptr<ArchiveExporting> exporter = makeExporter();
    if (!exporter) {
        refuse("archiveUnavailable", true);
        co_return std::nullopt;
    }

    ExportOptions options;
    options.includeHistory = selection.history;
    options.includePinboards = selection.pinboards;
    options.includeSnippets = selection.snippets;
    options.includeImages = selection.imagesAndFiles;
    options.includeSensitive = selection.sensitive;
    // An absent choice leaves `options.clips` alone, while an empty one becomes an empty set. The
    // set also drops repeated identifiers.
    if (selection.clips)
        options.clips = std::unordered_set<ClipID>(selection.clips->begin(), selection.clips->end());
    options.createdRange = selection.createdRange;
    if (selection.settings && preferences)
        options.settings = preferences->exportSettings();

    // Counted now because `options` is moved into the exporter below. Three identifiers with one
    // repeated give 2, and the ledger then reads "clips:2".
    const std::size_t chosenClips = options.clips ? options.clips->size() : 0;
    const UUID token = startTransfer();
    // Each report becomes its own main-executor job, applied only while this transfer runs; the
    // handler does not keep the model alive.
    ArchiveExporting::Progress report = [weak = weak_from_this(), token, main = &main_](double fraction) {
        main->execute([weak, token, fraction] {
            if (const auto model = weak.lock())
                model->applyProgress(token, fraction);
        });
    };

    std::filesystem::path written;
    try {
        written = co_await exporter->exportArchive(std::move(options), std::move(destination), std::move(report));
    } catch (...) {
        // C++ allows no `co_await` inside a handler, so `fail` has to remain an ordinary function.
        fail(std::current_exception(), token);
        co_return std::nullopt;
    }
    archiveRefusal.set(std::nullopt);
    issue.set(std::nullopt);
    std::string detail = "all";
    // Tested before the clip choice: this selection holds an empty one and would otherwise be
    // recorded as "clips:0".
    if (selection == ExportSelection::snippetsOnly())
        detail = "snippets";
    else if (selection.clips)
        detail = "clips:" + std::to_string(chosenClips);
    co_await appendLedger(LedgerEntry::Kind::exported, std::move(detail));
    // The transfer ends only after the ledger entry, so no other transfer can start in between.
    finishTransfer(token);
    co_return written;
}

Task<std::optional<std::filesystem::path>> DataTransferModel::export_(std::filesystem::path destination,
                                                                      std::optional<std::vector<ClipID>> clips, bool includeSensitive)
{
    // Must be read before `clips` is moved into the selection on the next line.
    const bool withSettings = !clips.has_value();
    ExportSelection selection{true, true, true, true, includeSensitive, std::move(clips), withSettings, std::nullopt};
    std::optional<std::filesystem::path> written = co_await export_(std::move(destination), std::move(selection));
    co_return written;
}

} // namespace tavlo
