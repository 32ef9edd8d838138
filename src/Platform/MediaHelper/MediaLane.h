// The queues media work takes, each served by a helper of its own, so that slow work never holds
// up quick work: the thumbnails views show, the pictures a user opens, and the background work of
// the media scheduler.
#pragma once

namespace tavlo {

enum class MediaLane {
    thumbnails, // stored thumbnails decoded for rows, cards and previews
    interactive, // a zoomed picture, a file's Quick Look picture, page counts, Live Text
    background, // thumbnails made after capture, text recognition
};

} // namespace tavlo
