// The main-executor model through which the user moves the library out and in: archive packages
// written and read back, and the history of another clipboard manager (Maccy) found, previewed
// and imported.
//
// The model formats nothing itself. For each transfer it makes an archive writer or reader through
// the factories the application gives it (none without them, or without any of the four stores:
// "archiveUnavailable"), runs it, and keeps the observable outcome: the running transfer's
// progress, the last import's counts, the last problem and the pinboard that received the last
// import. One transfer runs at a time, identified by a token, so a late progress report of an
// ended transfer is dropped and a transfer never ends another. Every import ends alike: the
// `didImport` callback (the root model reloads the organization, snippets and profiles models),
// the report, the issue cleared and an "imported" ledger entry.
//
// Everything runs on the main executor except the detection of the other manager's store, which
// runs on the utility executor. That store is outside input: it is opened read-only without
// trusting its schema, counted only when its history is a real table, and cut off by a time limit.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/ArchiveExporting.h"
#include "TavloAppCore/ArchiveImporting.h"
#include "TavloAppCore/ArchiveStores.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/ArchiveRefusal.h"
#include "TavloDomain/ClipArchiving.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUID.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Preferences;

class DataTransferModel final : public std::enable_shared_from_this<DataTransferModel> {
    struct Private { };

public:
    // What an export contains.
    struct ExportSelection {
        bool history;
        bool pinboards;
        bool snippets;
        bool imagesAndFiles;
        bool sensitive;
        std::optional<std::vector<ClipID>> clips; // a fixed choice of clips; none: no such restriction
        bool settings;
        std::optional<ExportOptions::CreatedRange> createdRange;

        // Only the snippets, with an empty clip choice: what the snippets settings pane exports.
        static const ExportSelection& snippetsOnly();

        bool operator==(const ExportSelection&) const = default;
    };

    // The counts of a finished import.
    struct ImportSummary {
        std::int64_t imported;
        std::int64_t merged; // already in the library, so skipped
        std::int64_t failed;

        bool operator==(const ImportSummary&) const = default;
    };

    // An importable history found on disk.
    struct DetectedSource {
        std::string name;
        std::filesystem::path location;
        std::optional<std::int64_t> clipCount; // none when the store could not be counted

        bool operator==(const DetectedSource&) const = default;
    };

    using SourcePreview = ArchiveImporting::CompetitorPreview;

    // What an archive import does with a snippet whose keyword another snippet already has.
    enum class KeywordConflictChoice {
        keepBoth,
        keepExisting,
        replace,
    };

    using ExporterFactory = std::function<std::shared_ptr<ArchiveExporting>(ArchiveStores, std::shared_ptr<const TimeSource>)>;
    using ImporterFactory = std::function<std::shared_ptr<ArchiveImporting>(ArchiveStores, std::shared_ptr<const TimeSource>)>;

    // The name of the one kind of source there is.
    static constexpr std::string_view maccyName = "Maccy";
    // How long counting the other manager's store may take before it is cut off.
    static constexpr Duration countTimeLimit = Duration::seconds(5);

    // The stores a transfer reads and writes and what it calls, handed over at construction.
    // Without the archive, organisation, snippet and profile stores and the factory of a direction,
    // transfers in that direction are refused as unavailable; without a ledger they leave no entry.
    struct Links {
        std::shared_ptr<ClipArchiving> archive;
        std::shared_ptr<LedgerStore> ledger;
        std::shared_ptr<const TimeSource> time;
        std::shared_ptr<OrganizationStore> organization;
        std::shared_ptr<SnippetStore> snippets;
        std::shared_ptr<ProfileStore> profiles;
        std::shared_ptr<Preferences> preferences;
        std::function<std::shared_ptr<ContentClassifying>()> makeClassifier;
        std::function<Digest(const PasteboardSnapshot&)> contentHash;
        std::function<Task<void>()> didImport;
        ExporterFactory exporterFactory;
        ImporterFactory importerFactory;
    };

    // `main` and `utility` (the thread pool) must outlive the model.
    static std::shared_ptr<DataTransferModel> make(MainExecutor& main, Executor& utility, Links links = {});
    DataTransferModel(Private, MainExecutor& main, Executor& utility, Links links);

    // None while no transfer runs; 0 from the start of one, then its fraction within 0...1.
    Observable<std::optional<double>> progress;
    Observable<std::optional<ImportSummary>> lastReport;
    // The last problem of a transfer; cleared by the next success.
    Observable<std::optional<UserFacingIssue>> issue;
    // What was wrong with the package when that problem is an archive the import refused; set
    // before `issue`, so that whoever follows the issue reads the refusal of the same failure.
    Observable<std::optional<ArchiveRefusal>> archiveRefusal;
    // The pinboard that received the clips of the last import from another manager.
    Observable<std::optional<PinboardID>> lastImportPinboard;

    // The links of `Links`; tests replace them.
    std::shared_ptr<ClipArchiving> archive;
    std::shared_ptr<LedgerStore> ledger; // none: transfers leave no ledger entry
    std::shared_ptr<const TimeSource> time;
    std::shared_ptr<OrganizationStore> organization;
    std::shared_ptr<SnippetStore> snippets;
    std::shared_ptr<ProfileStore> profiles;
    std::shared_ptr<Preferences> preferences;
    // A new classifier configured from the current preferences, for imports from another manager.
    std::function<std::shared_ptr<ContentClassifying>()> makeClassifier;
    std::function<Digest(const PasteboardSnapshot&)> contentHash;
    // Finds the other manager's store; called off the main executor.
    std::function<std::optional<std::filesystem::path>()> detectMaccy = locateMaccyStore;
    // Run on the main executor after every successful import, before its report is published.
    std::function<Task<void>()> didImport;
    ExporterFactory exporterFactory;
    ImporterFactory importerFactory;

    bool isTransferring() const { return progress.get().has_value(); }
    const std::optional<UUID>& transferToken() const { return transferToken_; }

    // Writes a package into the folder; none when refused or failed (`issue` says why, except
    // for a refusal while another transfer runs).
    Task<std::optional<std::filesystem::path>> export_(std::filesystem::path destination, ExportSelection selection);
    // Everything, the settings too unless only some clips are chosen.
    Task<std::optional<std::filesystem::path>> export_(std::filesystem::path destination, std::optional<std::vector<ClipID>> clips,
                                                       bool includeSensitive);

    // Imports a package: records never replace what the library holds; clashing snippet keywords
    // follow the choice; the package's settings are applied when asked for and present.
    Task<ActionResult> importArchive(std::filesystem::path package, KeywordConflictChoice choice, bool snippetsOnly, bool includeSettings);
    Task<ActionResult> importArchive(std::filesystem::path package);
    // How many of the package's snippets bring a keyword the library has; none on any problem.
    Task<std::optional<std::int64_t>> previewArchive(std::filesystem::path package);

    // The other manager's store, with its count, when one is found.
    Task<std::vector<DetectedSource>> detectSources();
    Task<std::optional<SourcePreview>> previewImport(DetectedSource source);
    // Imports the other manager's history, keeping its dates when asked, and collects it on a new
    // pinboard named after the source when asked.
    Task<ActionResult> importHistory(DetectedSource source, bool keepDates, bool collectOnPinboard);

    // The number of history rows of the other manager's store; none when it cannot be opened, has
    // no such table, yields no row or takes longer than the limit.
    static std::optional<std::int64_t> historyItemCount(const std::filesystem::path& store, Duration limit = countTimeLimit);
    // The first of the other manager's two store paths under the home folder that exists.
    static std::optional<std::filesystem::path> locateMaccyStore();
    static ConflictPolicy snippetPolicy(KeywordConflictChoice choice);
    // The issue of an error of the archive code; details are stable codes, not display texts.
    static UserFacingIssue issueForError(std::exception_ptr error);
    // Why a refused package was refused; none for any other error.
    static std::optional<ArchiveRefusal> refusalOf(std::exception_ptr error);

    // Ends the transfer of that token, and only that one.
    void finishTransfer(const std::optional<UUID>& token);
    // Applies a progress report of the transfer of that token, clamped into 0...1; drops it for
    // any other.
    void applyProgress(const std::optional<UUID>& token, double fraction);

private:
    std::optional<ArchiveStores> stores() const;
    std::shared_ptr<ArchiveExporting> makeExporter() const;
    std::shared_ptr<ArchiveImporting> makeImporter() const;
    std::shared_ptr<const TimeSource> clock() const;
    UUID startTransfer();
    // A refusal before any transfer starts; stored in `issue` when asked.
    ActionResult refuse(const std::string& detail, bool stored);
    // A failure after the start: the issue stored, the transfer ended.
    ActionResult fail(std::exception_ptr error, const UUID& token);
    Task<void> appendLedger(LedgerEntry::Kind kind, std::string detail);
    Task<void> finishImport(ImportReport report, std::string detail);
    ArchiveImporting::CompetitorOptions competitorOptions(bool keepDates, std::optional<std::string> pinboardName) const;
    static Task<std::vector<DetectedSource>> detectOn(Executor* utility, std::function<std::optional<std::filesystem::path>()> detect);

    MainExecutor& main_;
    Executor& utility_;
    std::optional<UUID> transferToken_;
};

template <> struct RawValues<DataTransferModel::KeywordConflictChoice> {
    static constexpr std::array<std::string_view, 3> texts{"keepBoth", "keepExisting", "replace"};
};

} // namespace tavlo
