/*
 * Answers which desktop applications can open a file and starts one of them on a set of files.
 * Both queries first ask GIO for the file's content type, then turn the GAppInfo objects found for
 * it into plain DesktopApplication values. A file whose type cannot be queried yields an empty
 * answer, not an error. Launching uses none of this: it needs only the desktop file's path, as the
 * queries return it.
 */
#include "Platform/Desktop/GioApplicationWorkspace.h"

#include "Platform/Desktop/GObjectPointer.h"
#include "Platform/Process/ChildProcess.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace tavlo {
namespace {

std::optional<std::string> contentType(const std::filesystem::path& file)
{
    GObjectPointer<GFile> handle(g_file_new_for_path(file.c_str()));
    GObjectPointer<GFileInfo> info(
        g_file_query_info(handle.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (!info)
        return std::nullopt;
    // The text belongs to info, so it is copied before info is released.
    const char* type = g_file_info_get_content_type(info.get());
    if (type == nullptr)
        return std::nullopt;
    return std::string(type);
}

// Null is accepted because a type may have no default application. The strings read from info are
// copied, so the caller may release it right after the call.
std::optional<DesktopApplication> applicationOf(GAppInfo* info)
{
    if (info == nullptr || !G_IS_DESKTOP_APP_INFO(info))
        return std::nullopt;
    const char* file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info));
    const char* name = g_app_info_get_display_name(info);
    if (file == nullptr)
        return std::nullopt;
    return DesktopApplication{name != nullptr ? name : "", file};
}

} // namespace

std::vector<DesktopApplication> GioApplicationWorkspace::applications(const std::filesystem::path& file)
{
    const std::optional<std::string> type = contentType(file);
    if (!type)
        return {};
    std::vector<DesktopApplication> found;
    GList* all = g_app_info_get_all_for_type(type->c_str());
    for (GList* entry = all; entry != nullptr; entry = entry->next)
        if (std::optional<DesktopApplication> application = applicationOf(G_APP_INFO(entry->data)))
            found.push_back(std::move(*application));
    // The list comes with a reference on each element, so the elements and the list cells are
    // released together.
    g_list_free_full(all, g_object_unref);
    return found;
}

std::optional<DesktopApplication> GioApplicationWorkspace::defaultApplication(const std::filesystem::path& file)
{
    const std::optional<std::string> type = contentType(file);
    if (!type)
        return std::nullopt;
    // FALSE also admits applications that take only local paths and no URIs.
    GObjectPointer<GAppInfo> info(g_app_info_get_default_for_type(type->c_str(), FALSE));
    return applicationOf(info.get());
}

void GioApplicationWorkspace::open(const std::vector<std::filesystem::path>& files, const std::filesystem::path& desktopFile)
{
    // One element per argument keeps odd file names whole: opening "/tmp/a b.png" gives "gio",
    // "launch", the desktop file and "/tmp/a b.png", four arguments in all.
    std::vector<std::string> arguments{"gio", "launch", desktopFile.string()};
    for (const std::filesystem::path& file : files)
        arguments.push_back(file.string());
    ChildProcess::startDetached(arguments);
}

} // namespace tavlo
