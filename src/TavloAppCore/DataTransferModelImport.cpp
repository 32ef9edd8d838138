// The data-transfer model's imports: archive packages and the history of another clipboard
// manager, and the previews before them.
#include "TavloAppCore/DataTransferModel.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

// Shared end of both kinds of import. It does not know the token, so the caller ends the transfer
// afterwards.
Task<void> DataTransferModel::finishImport(ImportReport report, std::string detail)
{
    if (didImport) {
        // `didImport` is a public member that may be replaced while the reload is suspended; the
        // copy keeps the running callable and its captures alive until it is done.
        const std::function<Task<void>()> reload = didImport;
        co_await reload();
    }
    lastReport.set(ImportSummary{report.imported, report.skipped, report.failed});
    archiveRefusal.set(std::nullopt);
    issue.set(std::nullopt);
    // With 12 records imported, 3 skipped and none failed, a package whose settings were applied
    // gives "archive settings imported:12 merged:3 failed:0".
    std::string entry = detail + " imported:" + std::to_string(report.imported) + " merged:" + std::to_string(report.skipped)
        + " failed:" + std::to_string(report.failed);
    co_await appendLedger(LedgerEntry::Kind::imported, std::move(entry));
}

// Only snippets follow `choice`; the other records are imported with `skipExisting`.
Task<ActionResult> DataTransferModel::importArchive(std::filesystem::path package, KeywordConflictChoice choice, bool snippetsOnly,
                                                    bool includeSettings)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (isTransferring())
        co_return refuse("busy", false);
    const std::shared_ptr<ArchiveImporting> importer = makeImporter();
    if (!importer)
        co_return refuse("archiveUnavailable", true);
    const UUID token = startTransfer();
    // Cleared at the start, so that the pinboard of an earlier import is not taken for a result of
    // this one.
    lastImportPinboard.set(std::nullopt);

    // The settings are read before anything is imported, so a damaged settings file stops the
    // import while the library is still untouched.
    std::optional<std::string> settings;
    ImportReport report;
    try {
        // `snippetsOnly` wins: the settings are then not read even when `includeSettings` is true.
        if (!snippetsOnly && includeSettings)
            settings = importer->readSettings(package);
        report = co_await importer->importArchive(package, ConflictPolicy::skipExisting, snippetPolicy(choice), snippetsOnly);
    } catch (...) {
        co_return fail(std::current_exception(), token);
    }

    std::string detail = snippetsOnly ? "snippets" : "archive";
    // Reached only after the records were imported, so a failed import changes no preference.
    // Without `preferences` the settings that were read are dropped.
    if (settings && preferences) {
        try {
            preferences->importSettings(*settings);
            // Added after the call returns, so the ledger mentions settings only when applying
            // them did not throw.
            detail += " settings";
        } catch (...) {
            ignoringFailure("settings that cannot be applied are left as they were; the import itself stands", std::current_exception());
        }
    }
    co_await finishImport(report, std::move(detail));
    // The reload and the ledger entry still belong to the transfer: another import asked for
    // during them is refused as "busy".
    finishTransfer(token);
    co_return ActionResult::done();
}

// The defaults are to keep both snippets on a keyword clash, import all kinds of records and apply
// the package's settings.
Task<ActionResult> DataTransferModel::importArchive(std::filesystem::path package)
{
    auto result = co_await importArchive(std::move(package), KeywordConflictChoice::keepBoth, false, true);
    co_return result;
}

// Takes no token and does not test for a running transfer, so it leaves `progress`, `issue` and
// the last report untouched.
Task<std::optional<std::int64_t>> DataTransferModel::previewArchive(std::filesystem::path package)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    const std::shared_ptr<ArchiveImporting> importer = makeImporter();
    if (!importer)
        co_return std::nullopt;
    try {
        const std::int64_t conflicts = co_await importer->keywordConflicts(std::move(package));
        co_return conflicts;
    } catch (...) {
        ignoringFailure("conflicts that cannot be counted are not announced; the import reports its own failure", std::current_exception());
        co_return std::nullopt;
    }
}

// Used by preview and import alike, so both hand the importer the same policy, hash function and
// source of classifiers. A new classifier is made on each call, or null is passed when there is no
// `makeClassifier`.
ArchiveImporting::CompetitorOptions DataTransferModel::competitorOptions(bool keepDates, std::optional<std::string> pinboardName) const
{
    return ArchiveImporting::CompetitorOptions{ConflictPolicy::skipExisting, keepDates, std::move(pinboardName),
                                               makeClassifier ? makeClassifier() : nullptr, contentHash};
}

Task<std::optional<DataTransferModel::SourcePreview>> DataTransferModel::previewImport(DetectedSource source)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    // The source is a plain struct that any caller can fill in, so its name is checked again here.
    if (source.name != maccyName)
        co_return std::nullopt;
    const std::shared_ptr<ArchiveImporting> importer = makeImporter();
    if (!importer)
        co_return std::nullopt;
    try {
        // No pinboard name is passed, since a preview collects nothing.
        ArchiveImporting::CompetitorOptions options = competitorOptions(true, std::nullopt);
        const SourcePreview preview = co_await importer->previewCompetitor(source.location, std::move(options));
        co_return preview;
    } catch (...) {
        ignoringFailure("a source that cannot be previewed shows no preview; the import reports its own failure", std::current_exception());
        co_return std::nullopt;
    }
}

Task<ActionResult> DataTransferModel::importHistory(DetectedSource source, bool keepDates, bool collectOnPinboard)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    // Tested before the source's name, so that during a running transfer an unsupported source
    // gives "busy" and does not overwrite `issue`.
    if (isTransferring())
        co_return refuse("busy", false);
    if (source.name != maccyName)
        co_return refuse("unsupportedSource", true);
    const std::shared_ptr<ArchiveImporting> importer = makeImporter();
    if (!importer)
        co_return refuse("archiveUnavailable", true);
    std::optional<std::string> pinboardName;
    if (collectOnPinboard)
        pinboardName = AppCoreStrings::importPinboardName(source.name);
    // Built before the transfer starts: should making the classifier throw, no token is left
    // behind. The name is passed as a copy because the search below needs it again.
    ArchiveImporting::CompetitorOptions options = competitorOptions(keepDates, pinboardName);

    const UUID token = startTransfer();
    lastImportPinboard.set(std::nullopt);
    ImportReport report;
    try {
        report = co_await importer->importCompetitor(source.location, std::move(options));
    } catch (...) {
        co_return fail(std::current_exception(), token);
    }

    // Without `collectOnPinboard` there is no name, and `lastImportPinboard` stays none.
    if (pinboardName && organization) {
        // The importer's new pinboard has the highest sort order, so the last one of that name in the
        // store's order is it, even when older pinboards carry the same name.
        try {
            const std::vector<Pinboard> listed = co_await organization->pinboards();
            // Searches from the end. If the names are "Import", "Work", "Import", the third
            // pinboard is found and not the first.
            const auto match =
                std::find_if(listed.rbegin(), listed.rend(), [&](const Pinboard& each) { return each.name == *pinboardName; });
            if (match != listed.rend())
                lastImportPinboard.set(match->id);
        } catch (...) {
            ignoringFailure("the import stands; only the way to its pinboard is lost", std::current_exception());
        }
    }
    // `finishImport` appends the counts, as in "maccy imported:40 merged:2 failed:0".
    std::string detail = "maccy";
    co_await finishImport(report, std::move(detail));
    finishTransfer(token);
    co_return ActionResult::done();
}

} // namespace tavlo
