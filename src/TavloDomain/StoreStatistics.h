// The figures of the library that store maintenance reports.
#pragma once

#include "TavloDomain/ContentKind.h"

#include <cstdint>
#include <map>

namespace tavlo {

struct StoreStatistics {
    std::int64_t clipCount; // live clips
    std::int64_t databaseBytes; // page count times page size
    std::int64_t blobBytes; // recorded sizes of all blob files
    std::map<ContentKind, std::int64_t> bytesByKind; // recorded sizes of live clips; kinds without clips absent
};

} // namespace tavlo
