// The system pasteboard: its change count, its types, reading snapshots and writing payloads.
//
// read() and measure() fail with PasteboardError or, when the waiting caller is cancelled,
// CancellationError; write() fails with PasteboardError. The other operations never fail.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PasteboardAccessState.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSystem/DetectedPatterns.h"
#include "TavloSystem/OwnWriteMarker.h"
#include "TavloSystem/PasteboardMeasurement.h"
#include "TavloSystem/ReadPolicy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

class PasteboardAccessing {
public:
    virtual ~PasteboardAccessing() = default;

    virtual Task<std::int64_t> changeCount() = 0;
    virtual Task<PasteboardAccessState> accessState() = 0;
    // The types each item declares, one list per item, in item order.
    virtual Task<std::vector<std::vector<std::string>>> declaredTypes() = 0;
    virtual Task<PasteboardSnapshot> read(ReadPolicy policy) = 0;
    // Counts the bytes of every representation a read under the policy's skip set and time-out
    // would deliver, without its size caps and without holding the content: what a copy too
    // large to read weighs.
    virtual Task<PasteboardMeasurement> measure(ReadPolicy policy) = 0;
    // The change count right after the write.
    virtual Task<std::int64_t> write(PasteboardPayload payload, OwnWriteMarker marker) = 0;
    virtual Task<DetectedPatterns> detectedPatterns() = 0;
};

} // namespace tavlo
