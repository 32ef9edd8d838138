#include "TavloMediaHelper/RequestLoop.h"

#include "Platform/MediaProtocol/MediaChannel.h"
#include "Platform/MediaProtocol/MediaHelperExit.h"
#include "Platform/MediaProtocol/MediaLimits.h"
#include "Platform/MediaProtocol/WireFormat.h"
#include "Platform/Sandbox/Sandbox.h"
#include "TavloMediaHelper/MappedInput.h"

#include <new>

namespace tavlo {

int serveRequests(int socket, MediaWork& work, std::chrono::seconds processorTimePerRequest)
{
    while (true) {
        try {
            std::optional<Frame> frame = receiveFrame(socket, MediaLimits::requestBytes);
            if (!frame)
                return MediaHelperExit::closed;
            const MediaRequest request = decodedRequest(frame->kind, frame->body);
            if (!frame->attached.isOpen())
                return MediaHelperExit::malformedRequest;
            MediaAnswer answer;
            {
                const MappedInput input(frame->attached);
                frame->attached.close();
                Sandbox::limitProcessorTime(processorTimePerRequest);
                answer = work.perform(request, input.bytes());
            }
            const std::uint32_t kind = answerKind(answer);
            const EncodedAnswer encoded = encodedAnswer(std::move(answer));
            if (!sendFrame(socket, kind, {encoded.rows, encoded.rest}))
                return MediaHelperExit::closed;
        } catch (const MalformedMessage&) {
            return MediaHelperExit::malformedRequest;
        } catch (const std::bad_alloc&) {
            return MediaHelperExit::outOfMemory;
        }
    }
}

} // namespace tavlo
