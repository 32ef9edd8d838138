// The factories the application gives the data-transfer model: the archive writer and reader of
// the archive module behind the model's two small interfaces.
//
// The reader's import from another clipboard manager is not wired to an importer yet: until the
// importer of that manager's store is linked in, previewing and importing its history fail with
// ArchiveError::unsupportedSource("Maccy"), which the model shows as an unreadable source.
#pragma once

#include "TavloAppCore/ArchiveExporting.h"
#include "TavloAppCore/ArchiveImporting.h"
#include "TavloAppCore/ArchiveStores.h"
#include "TavloSupport/TimeSource.h"

#include <memory>

namespace tavlo {

std::shared_ptr<ArchiveExporting> makeArchiveExporter(ArchiveStores stores, std::shared_ptr<const TimeSource> time);
std::shared_ptr<ArchiveImporting> makeArchiveImporter(ArchiveStores stores, std::shared_ptr<const TimeSource> time);

} // namespace tavlo
