// The archive reader as the data-transfer model uses it: importing a package, reading its settings
// and counting its snippet keyword clashes beforehand, and previewing and importing the history of
// another clipboard manager (Maccy, the one kind of source there is).
//
// The model makes one per operation through the factory the application gives it (an adapter over
// ArchiveImporter, see ArchiveTransferAdapters.h); tests hand it fakes. Failures are ArchiveError
// or the stores' errors.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloArchive/ConflictPolicy.h"
#include "TavloArchive/ImportReport.h"
#include "TavloDomain/ContentClassifying.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSupport/Digest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class ArchiveImporting {
public:
    // How an import from another clipboard manager runs.
    struct CompetitorOptions {
        ConflictPolicy conflict;
        // The clips keep the source's copy dates instead of the time of the import.
        bool keepOriginalDates;
        // The name of a new pinboard that collects the imported clips.
        std::optional<std::string> pinboardName;
        // When set, every clip is classified anew by it.
        std::shared_ptr<ContentClassifying> classifier;
        // When set, the content hashes; otherwise the source's own.
        std::function<Digest(const PasteboardSnapshot&)> contentHash;
    };

    // What an import from another clipboard manager would bring.
    struct CompetitorPreview {
        std::int64_t total;
        std::int64_t pinned;   // of the total, pinned in the source
        std::int64_t existing; // of the total, already in the library

        bool operator==(const CompetitorPreview&) const = default;
    };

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
