// The archive writer as the data-transfer model uses it: one operation that writes a package.
//
// The model makes one per export through the factory the application gives it (an adapter over
// ArchiveExporter, see ArchiveTransferAdapters.h); tests hand it fakes. The progress handler may
// be called from any thread.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloArchive/ExportOptions.h"

#include <filesystem>
#include <functional>

namespace tavlo {

class ArchiveExporting {
public:
    using Progress = std::function<void(double fraction)>;

    virtual ~ArchiveExporting() = default;

    // Writes one package into the destination folder and gives its location; fails with an
    // ArchiveError or another error.
    virtual Task<std::filesystem::path> exportArchive(ExportOptions options, std::filesystem::path destination, Progress progress) = 0;
};

} // namespace tavlo
