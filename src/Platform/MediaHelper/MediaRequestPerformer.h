// What carries out media requests: the sandboxed helpers (MediaHelpers), or, for tests that
// need exact timing, the same work in their own process.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/MediaHelper/MediaLane.h"
#include "Platform/MediaProtocol/MediaAnswer.h"
#include "Platform/MediaProtocol/MediaRequest.h"

namespace tavlo {

class MediaRequestPerformer {
public:
    virtual ~MediaRequestPerformer() = default;

    // The answer to the request, whose input travels beside it. Throws MediaHelperFailure when no
    // answer came, CancellationError when the calling task was cancelled first.
    virtual Task<MediaAnswer> perform(MediaLane lane, MediaRequest request, FileDescriptor input) = 0;
};

} // namespace tavlo
