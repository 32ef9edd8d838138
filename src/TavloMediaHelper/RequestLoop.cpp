/*
 * Turns a frame from the socket into a request, has MediaWork answer it from the attached input
 * and sends the answer before it reads the next frame. An answer's rows travel in a sealed memory
 * file beside the frame, the rest in its body. A malformed message or exhausted memory ends the
 * loop with an exit status, and that request gets no answer.
 */
#include "TavloMediaHelper/RequestLoop.h"

#include "Platform/MediaProtocol/MediaChannel.h"
#include "Platform/MediaProtocol/MediaHelperExit.h"
#include "Platform/MediaProtocol/MediaLimits.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"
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
                // The input lives only in this block, so it is gone before the answer is encoded
                // and does not add to the memory needed there.
                const MappedInput input(frame->attached);
                frame->attached.close();
                Sandbox::limitProcessorTime(processorTimePerRequest);
                answer = work.perform(request, input.bytes());
            }
            const std::uint32_t kind = answerKind(answer);
            EncodedAnswer encoded = encodedAnswer(std::move(answer));
            FileDescriptor rows;
            if (!encoded.rows.empty()) {
                rows = sealedMemoryFile(encoded.rows);
                if (!rows.isOpen())
                    return MediaHelperExit::outOfMemory;
                // The memory file holds the rows now; dropping this copy frees its memory before
                // the send.
                encoded.rows = {};
            }
            if (!sendFrame(socket, kind, {encoded.rest}, rows.isOpen() ? rows.get() : -1))
                return MediaHelperExit::closed;
        } catch (const MalformedMessage&) {
            return MediaHelperExit::malformedRequest;
        } catch (const std::bad_alloc&) {
            return MediaHelperExit::outOfMemory;
        }
    }
}

} // namespace tavlo
