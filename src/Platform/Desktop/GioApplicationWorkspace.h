// The application workspace over GIO: the file's content type from `g_file_query_info`, the
// applications from `g_app_info_get_all_for_type` in its order, the default from
// `g_app_info_get_default_for_type`; only applications with a desktop file are offered. Opening
// runs `gio launch <desktop file> <paths…>` as a child process (argument vector, no shell), so
// the application starts as the desktop would start it, with its own Exec line.
//
// GIO reads the XDG folders once per process and follows them only while a GLib main loop runs;
// callable from any thread.
#pragma once

#include "Platform/Desktop/ApplicationWorkspace.h"

namespace tavlo {

class GioApplicationWorkspace final : public ApplicationWorkspace {
public:
    std::vector<DesktopApplication> applications(const std::filesystem::path& file) override;
    std::optional<DesktopApplication> defaultApplication(const std::filesystem::path& file) override;
    void open(const std::vector<std::filesystem::path>& files, const std::filesystem::path& desktopFile) override;
};

} // namespace tavlo
