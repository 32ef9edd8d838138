// How the media helper ends when it ends by itself, so that the application can say why.
#pragma once

namespace tavlo::MediaHelperExit {

// The application closed the socket (or went away).
inline constexpr int closed = 0;
// It was not started by the application: its standard input is no socket, its arguments wrong.
inline constexpr int usage = 2;
// It could not enter its sandbox, and read nothing.
inline constexpr int sandboxRefused = 3;
// A request needed more memory than its address-space limit allows.
inline constexpr int outOfMemory = 4;
// The application sent what is not a request.
inline constexpr int malformedRequest = 5;

} // namespace tavlo::MediaHelperExit
