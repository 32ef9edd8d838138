#include "Platform/Desktop/X11DisplayProbe.h"

#include <xcb/xcb.h>

namespace tavlo {

bool x11DisplayAnswers(const std::string& displayName)
{
    xcb_connection_t* connection = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace tavlo
