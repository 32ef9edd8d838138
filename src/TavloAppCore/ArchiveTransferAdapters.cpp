/*
 * Puts the archive module's concrete exporter and importer behind the two interfaces the
 * data-transfer model knows. Each factory moves the stores and the time source into a new archive
 * object, wraps it in an adapter and returns it as the interface, so callers never name the
 * concrete types. The adapters hold no progress or results of their own; they forward calls and
 * hand back the archive object's task.
 */
#include "TavloAppCore/ArchiveTransferAdapters.h"

#include "TavloArchive/ArchiveExporter.h"
#include "TavloArchive/ArchiveImporter.h"
#include "TavloArchive/MaccyImporter.h"

namespace tavlo {
namespace {

class ExporterAdapter final : public ArchiveExporting {
public:
    explicit ExporterAdapter(ArchiveExporter exporter) : exporter_(std::move(exporter)) { }

    Task<std::filesystem::path> exportArchive(ExportOptions options, std::filesystem::path destination, Progress progress) override
    {
        // The exporter takes the destination before the options, the reverse of the interface.
        // This method is no coroutine, so the task it returns does not itself keep the adapter
        // alive; the caller should hold the adapter until the task is done.
        return exporter_.export_(std::move(destination), std::move(options), std::move(progress));
    }

private:
    ArchiveExporter exporter_;
};

class ImporterAdapter final : public ArchiveImporting {
public:
    explicit ImporterAdapter(ArchiveImporter importer) : importer_(std::move(importer)) { }

    Task<ImportReport> importArchive(std::filesystem::path package, ConflictPolicy policy, std::optional<ConflictPolicy> snippetPolicy,
                                     bool snippetsOnly) override
    {
        // An empty snippetPolicy is passed on as it is; the fallback to the record policy is not
        // decided here.
        return importer_.importArchive(std::move(package), policy, snippetPolicy, snippetsOnly);
    }

    std::optional<std::string> readSettings(const std::filesystem::path& package) override
    {
        // A static call that uses neither the stores nor importer_, and it runs at once instead of
        // giving a task.
        return ArchiveImporter::readSettings(package);
    }

    Task<std::int64_t> keywordConflicts(std::filesystem::path package) override
    {
        return importer_.snippetKeywordConflicts(std::move(package));
    }

    Task<CompetitorPreview> previewCompetitor(std::filesystem::path store, CompetitorOptions options) override
    {
        return importer_.previewCompetitor(maccy_, std::move(store), std::move(options));
    }

    Task<ImportReport> importCompetitor(std::filesystem::path store, CompetitorOptions options) override
    {
        return importer_.importCompetitor(maccy_, std::move(store), std::move(options));
    }

private:
    ArchiveImporter importer_;
    // One importer serves both the preview and the import, so the two read a history by the same
    // rules. It is shared as const.
    std::shared_ptr<const CompetitorImporter> maccy_ = std::make_shared<MaccyImporter>();
};

} // namespace

std::shared_ptr<ArchiveExporting> makeArchiveExporter(ArchiveStores stores, std::shared_ptr<const TimeSource> time)
{
    // The stores came in by value, so moving from them empties this function's copy and leaves the
    // caller's pointers intact.
    return std::make_shared<ExporterAdapter>(ArchiveExporter(std::move(stores.archive), std::move(stores.organization),
                                                             std::move(stores.snippets), std::move(stores.profiles), std::move(time)));
}

std::shared_ptr<ArchiveImporting> makeArchiveImporter(ArchiveStores stores, std::shared_ptr<const TimeSource> time)
{
    return std::make_shared<ImporterAdapter>(ArchiveImporter(std::move(stores.archive), std::move(stores.organization),
                                                             std::move(stores.snippets), std::move(stores.profiles), std::move(time)));
}

} // namespace tavlo
