// Construction of the maintenance repository.
#include "TavloStorage/MaintenanceRepository.h"

#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/Log.h"

#include <cassert>
#include <utility>

namespace tavlo {

// The time source is kept by reference, so it must outlive the repository.
MaintenanceRepository::MaintenanceRepository(std::shared_ptr<TavloDatabase> db, BlobStore blobs, const TimeSource& time)
    : db_(std::move(db)), blobs_(std::move(blobs)), time_(time), logger_(Log::logger(Log::Category::storage))
{
    // Tests the member, because the parameter was moved from and is null by now.
    assert(db_);
}

} // namespace tavlo
