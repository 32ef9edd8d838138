// The archive reader as the data-transfer model uses it: importing a package, reading its settings
// and counting its snippet keyword clashes beforehand, and previewing and importing the history of
// another clipboard manager (Maccy, the one kind of source there is).
//
// The model makes one per operation through the factory the application gives it (an adapter over
// ArchiveImporter, see ArchiveTransferAdapters.h); tests hand it fakes. Failures are ArchiveError
// or the stores' errors.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloArchive/CompetitorImportOptions.h"
#include "TavloArchive/ConflictPolicy.h"
#include "TavloArchive/ImportPreview.h"
#include "TavloArchive/ImportReport.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class ArchiveImporting {
public:
    // How an import from another clipboard manager runs, and what it would bring.
    using CompetitorOptions = CompetitorImportOptions;
    using CompetitorPreview = ImportPreview;

    virtual ~ArchiveImporting() = default;

    // Imports the package; `snippetPolicy` governs snippets whose keyword clashes (the record
    // policy when none).
    virtual Task<ImportReport> importArchive(std::filesystem::path package, ConflictPolicy policy,
                                             std::optional<ConflictPolicy> snippetPolicy, bool snippetsOnly) = 0;
    // The package's settings file after its manifest was checked; none when it has none.
    virtual std::optional<std::string> readSettings(const std::filesystem::path& package) = 0;
    // How many of the package's snippets bring a keyword another snippet of the library has.
    virtual Task<std::int64_t> keywordConflicts(std::filesystem::path package) = 0;
    virtual Task<CompetitorPreview> previewCompetitor(std::filesystem::path store, CompetitorOptions options) = 0;
    virtual Task<ImportReport> importCompetitor(std::filesystem::path store, CompetitorOptions options) = 0;
};

} // namespace tavlo
