// Time-ordered identifiers for new records.
//
// Bytes 0-5 hold the low 48 bits of the milliseconds, big-endian (zero for times at or before
// 1970); then version 7, the RFC 9562 variant and 74 random bits. Identifiers of different
// milliseconds sort by time byte by byte; within one millisecond their order is undefined.
#pragma once

#include "TavloSupport/Timestamp.h"
#include "TavloSupport/UUID.h"

namespace tavlo::UUIDv7 {

UUID make(Timestamp time);

} // namespace tavlo::UUIDv7
