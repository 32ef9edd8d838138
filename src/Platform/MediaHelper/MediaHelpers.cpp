#include "Platform/MediaHelper/MediaHelpers.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/MediaHelper/MediaHelperProgram.h"

#include <cstdlib>
#include <string_view>

namespace tavlo {
namespace {

MediaHelperLane::Settings laneSettings(const MediaHelpers::Settings& settings, std::string name, Duration requestLimit)
{
    return MediaHelperLane::Settings{std::move(name), settings.program,  settings.addressSpaceMiB,  settings.processorTimePerRequest,
                                     requestLimit,    settings.idleExit, settings.acceptsTestFaults};
}

// The application's own: the program beside it. A test run of it (TAVLO_MEDIA_HELPER_TESTING=1)
// gets helpers that carry out the faults their input names and give up on a request after 10 s,
// so that its end-to-end tests break a helper every way in good time.
MediaHelpers::Settings standardSettings()
{
    MediaHelpers::Settings settings{.program = MediaHelperProgram::standardPath()};
    if (const char* testing = std::getenv("TAVLO_MEDIA_HELPER_TESTING"); testing != nullptr && std::string_view(testing) == "1") {
        settings.acceptsTestFaults = true;
        settings.thumbnailLimit = Duration::seconds(10);
        settings.workLimit = Duration::seconds(10);
    }
    return settings;
}

} // namespace

MediaHelpers::MediaHelpers(Settings settings, ContinuousClock& clock)
    : lanes_{MediaHelperLane::make(laneSettings(settings, "thumbnails", settings.thumbnailLimit), clock),
             MediaHelperLane::make(laneSettings(settings, "interactive", settings.workLimit), clock),
             MediaHelperLane::make(laneSettings(settings, "background", settings.workLimit), clock)}
{
}

MediaHelpers::~MediaHelpers()
{
    close();
}

MediaHelpers& MediaHelpers::shared()
{
    // Never destroyed: requests still waiting as the process exits keep their lanes.
    static MediaHelpers* helpers = new MediaHelpers(standardSettings(), SystemContinuousClock::shared());
    return *helpers;
}

MediaHelperLane& MediaHelpers::lane(MediaLane lane)
{
    return *lanes_[static_cast<std::size_t>(lane)];
}

Task<MediaAnswer> MediaHelpers::perform(MediaLane lane, MediaRequest request, FileDescriptor input)
{
    MediaAnswer answer = co_await this->lane(lane).perform(std::move(request), std::move(input));
    co_return answer;
}

void MediaHelpers::close()
{
    for (const std::shared_ptr<MediaHelperLane>& lane : lanes_)
        lane->close();
}

} // namespace tavlo
