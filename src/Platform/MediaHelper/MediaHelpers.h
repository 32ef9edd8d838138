// The application's media helpers: one lane each for stored thumbnails, the pictures a user
// opens, and background work (MediaLane.h), over the one helper program.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/MediaHelper/MediaHelperLane.h"
#include "Platform/MediaHelper/MediaRequestPerformer.h"

#include <array>
#include <memory>

namespace tavlo {

class MediaHelpers final : public MediaRequestPerformer {
public:
    struct Settings {
        std::filesystem::path program;
        std::uint64_t addressSpaceMiB = 2048;
        std::chrono::seconds processorTimePerRequest{120};
        // A stored thumbnail decodes in milliseconds: a helper that takes this long is stuck.
        Duration thumbnailLimit = Duration::seconds(30);
        // A picture, a file, a recognition may take seconds on a busy machine.
        Duration workLimit = Duration::seconds(120);
        Duration idleExit = Duration::seconds(30);
        bool acceptsTestFaults = false;
    };

    MediaHelpers(Settings settings, ContinuousClock& clock);
    // Closes every lane.
    ~MediaHelpers() override;

    // The process's helpers: the program beside this one, the system clock, the standard limits.
    static MediaHelpers& shared();

    Task<MediaAnswer> perform(MediaLane lane, MediaRequest request, FileDescriptor input) override;

    MediaHelperLane& lane(MediaLane lane);
    // Ends the helpers and refuses work from now on: at quit.
    void close();

private:
    std::array<std::shared_ptr<MediaHelperLane>, 3> lanes_;
};

} // namespace tavlo
