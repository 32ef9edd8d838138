/*
 * Derives keys by hashing, either the content itself or a text describing a file's path, size and
 * modification time, and checks the form of keys that come from elsewhere. Changing that text in
 * any way changes every file key, so thumbnails stored before would no longer be found.
 */
#include "TavloMedia/ThumbnailKey.h"

#include "Platform/Text/FileURL.h"
#include "TavloDomain/MediaError.h"
#include "TavloSupport/Digest.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

namespace tavlo::ThumbnailKey {
namespace {

// 2001-01-01T00:00:00Z in seconds since 1970.
constexpr std::int64_t referenceDate = 978'307'200;

// realpath allocates its result with malloc when given no buffer, so it must go back through free,
// not delete.
struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

bool isValid(std::string_view key)
{
    return !key.empty() && key.size() <= maximumLength && std::all_of(key.begin(), key.end(), [](char character) {
        return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
    });
}

std::string ofData(std::span<const std::uint8_t> data)
{
    return Digest::sha256(data).hexString();
}

std::string modificationTimeText(std::int64_t secondsSince1970, std::int64_t nanoseconds)
{
    // For 978307201 s and 500000000 ns this is 1 + 0.5 = 1.5. Writing out the bit pattern keeps
    // every bit, where std::to_string of the double would stop at six decimals.
    const double seconds = static_cast<double>(secondsSince1970 - referenceDate) + static_cast<double>(nanoseconds) / 1e9;
    return std::to_string(std::bit_cast<std::uint64_t>(seconds));
}

std::string ofFile(const URL& url)
{
    const std::optional<std::filesystem::path> path = FileURL::path(FileURL::standardized(url));
    if (!path)
        throw MediaError(MediaError::Case::fileUnavailable);
    const std::unique_ptr<char, FreeDeleter> resolved(realpath(path->c_str(), nullptr));
    struct stat status { };
    if (!resolved || stat(resolved.get(), &status) != 0)
        throw MediaError(MediaError::Case::fileUnavailable);
    // A path cannot contain a zero byte, so these separators keep neighbouring fields from running
    // together.
    const std::string text = std::string("file") + '\0' + resolved.get() + '\0' + std::to_string(status.st_size) + '\0'
        + modificationTimeText(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
    return Digest::sha256(text).hexString();
}

} // namespace tavlo::ThumbnailKey
