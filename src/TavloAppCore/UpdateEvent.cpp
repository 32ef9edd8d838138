/*
 * Renders an event as one line of text, appending the version for just the three kinds that carry
 * one.
 */
#include "TavloAppCore/UpdateEvent.h"

namespace tavlo {

std::string UpdateEvent::text() const
{
    switch (kind) {
    case Kind::updateFound:
        return "updateFound " + version;
    case Kind::downloadStarted:
        return "downloadStarted " + version;
    case Kind::readyToInstall:
        return "readyToInstall " + version;
    case Kind::checkStarted:
        return "checkStarted";
    case Kind::noUpdateFound:
        return "noUpdateFound";
    case Kind::failed:
        return "failed";
    case Kind::sessionFinished:
        return "sessionFinished";
    }
    // Reached only if kind holds a value outside the enumeration.
    return "failed";
}

} // namespace tavlo
