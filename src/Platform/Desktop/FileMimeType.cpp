/*
 * Puts GIO's content type functions behind standard strings. The two guessing functions obtain a
 * content type, from name and leading bytes or from the name alone, and translate it to a MIME
 * type; the other two translate a MIME type to a content type before asking about ancestry or
 * icons. Strings that GIO hands over are held by GText and copied out, so callers get no GLib
 * memory to free.
 */
#include "Platform/Desktop/FileMimeType.h"

#include "Platform/Files/FileDescriptor.h"

#include <gio/gio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

namespace tavlo {
namespace {

// Enough for every magic rule of shared-mime-info that matters for pictures, documents and media.
constexpr std::size_t sniffedBytes = 4096;

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

} // namespace

std::optional<std::string> mimeTypeOfFile(const std::filesystem::path& file)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. The regular-file check
    // is made on the open descriptor, so it speaks of the same file that is read below.
    const FileDescriptor descriptor = FileDescriptor::open(file, O_RDONLY | O_NONBLOCK);
    struct stat status { };
    if (!descriptor.isOpen() || fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::array<std::uint8_t, sniffedBytes> head{};
    ssize_t length;
    // Only an interrupted read is repeated. A short read or an empty file (length 0) is accepted,
    // because the guess is told how many bytes of head count.
    do {
        length = pread(descriptor.get(), head.data(), head.size(), 0);
    } while (length < 0 && errno == EINTR);
    if (length < 0)
        return std::nullopt;
    const GText contentType(g_content_type_guess(file.filename().c_str(), head.data(), static_cast<gsize>(length), nullptr));
    if (!contentType)
        return std::nullopt;
    const GText mimeType(g_content_type_get_mime_type(contentType.get()));
    if (!mimeType)
        return std::nullopt;
    return std::string(mimeType.get());
}

std::optional<std::string> mimeTypeOfFileName(std::string_view fileName)
{
    gboolean uncertain = FALSE;
    const GText contentType(g_content_type_guess(std::string(fileName).c_str(), nullptr, 0, &uncertain));
    if (!contentType || uncertain)
        return std::nullopt;
    const GText mimeType(g_content_type_get_mime_type(contentType.get()));
    // The generic binary type is what GIO answers when it knows nothing better, so it is turned
    // into no answer here, unlike in mimeTypeOfFile.
    if (!mimeType || std::string_view(mimeType.get()) == "application/octet-stream")
        return std::nullopt;
    return std::string(mimeType.get());
}

bool mimeTypeIsA(std::string_view type, std::string_view parent)
{
    // A string_view need not end in a null byte, so each is copied into a string before GLib reads
    // it as C text.
    const GText typeContent(g_content_type_from_mime_type(std::string(type).c_str()));
    const GText parentContent(g_content_type_from_mime_type(std::string(parent).c_str()));
    return typeContent && parentContent && g_content_type_is_a(typeContent.get(), parentContent.get());
}

std::vector<std::string> mimeTypeIconNames(std::string_view mimeType)
{
    std::vector<std::string> names;
    const GText contentType(g_content_type_from_mime_type(std::string(mimeType).c_str()));
    if (!contentType)
        return names;
    GIcon* icon = g_content_type_get_icon(contentType.get());
    if (icon != nullptr && G_IS_THEMED_ICON(icon)) {
        // The array and its texts belong to the icon; they must be copied before the unref below.
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name != nullptr && *name != nullptr; ++name)
            names.emplace_back(*name);
    }
    if (icon != nullptr)
        g_object_unref(icon);
    return names;
}

} // namespace tavlo
