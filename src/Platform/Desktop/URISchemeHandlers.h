// Whether the desktop has an application that opens URIs of a scheme ("tel", "sms", "geo"): the
// default handler of "x-scheme-handler/<scheme>" that GIO finds in the user's and the system's
// mimeapps.list files and desktop entries, as xdg-open and file managers do.
//
// GIO reads the desktop entries on first use and follows changes to them while the main loop
// runs. Callable from any thread.
#pragma once

#include <string_view>

namespace tavlo {

bool hasURISchemeHandler(std::string_view scheme);

} // namespace tavlo
