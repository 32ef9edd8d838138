#include "Platform/Desktop/URISchemeHandlers.h"

#include <gio/gio.h>

#include <string>

namespace tavlo {

bool hasURISchemeHandler(std::string_view scheme)
{
    if (scheme.empty())
        return false;
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(std::string(scheme).c_str());
    if (handler == nullptr)
        return false;
    g_object_unref(handler);
    return true;
}

} // namespace tavlo
