// What every capture controller offers without an implementation of its own.
#include "TavloDomain/CaptureControlling.h"

namespace tavlo {

AsyncStream<CopyMerge> CaptureControlling::copyMerges()
{
    auto [stream, continuation] = AsyncStream<CopyMerge>::make(StreamBuffering::newest(1));
    continuation.finish();
    return std::move(stream);
}

AsyncStream<DroppedSensitiveCopy> CaptureControlling::droppedSensitiveCopies()
{
    auto [stream, continuation] = AsyncStream<DroppedSensitiveCopy>::make(StreamBuffering::newest(1));
    continuation.finish();
    return std::move(stream);
}

} // namespace tavlo
