// The helper's one loop: a request and its input from the socket, a fresh processor-time
// allowance, the work, the answer; until the application closes the socket.
#pragma once

#include "TavloMediaHelper/MediaWork.h"

#include <chrono>

namespace tavlo {

// Returns the helper's exit status (MediaHelperExit): closed when the application is done with
// it, outOfMemory when a request met the address-space limit, malformedRequest when what came was
// no request.
int serveRequests(int socket, MediaWork& work, std::chrono::seconds processorTimePerRequest);

} // namespace tavlo
