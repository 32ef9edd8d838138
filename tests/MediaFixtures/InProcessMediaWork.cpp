/*
 * Answers media requests inside the calling process: perform waits for its turn on the executor,
 * then maps the input and works on its bytes there.
 */
#include "MediaFixtures/InProcessMediaWork.h"

#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "TavloMediaHelper/MappedInput.h"

namespace tavlo::testing {

InProcessMediaWork::InProcessMediaWork(Executor& executor)
    : executor_(executor), work_(MediaWork::Options{RecognitionData::standardFolder(), false})
{
}

Task<MediaAnswer> InProcessMediaWork::perform(MediaLane, MediaRequest request, FileDescriptor input)
{
    co_await executor_.schedule();
    // Mapping comes after the wait, so a held executor holds the work too.
    const MappedInput mapped(input);
    co_return work_.perform(request, mapped.bytes());
}

std::shared_ptr<MediaDecoding> inProcessDecoding(Executor& executor)
{
    return std::make_shared<MediaDecoding>(std::make_shared<InProcessMediaWork>(executor), executor);
}

} // namespace tavlo::testing
