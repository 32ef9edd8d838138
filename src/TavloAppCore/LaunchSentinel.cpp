#include "TavloAppCore/LaunchSentinel.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/FileDescriptor.h"
#include "TavloSupport/DecimalInteger.h"

#include <fcntl.h>

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tavlo {

namespace {

// Longer than any decimal 64-bit integer: a bigger file is no boot record.
constexpr std::size_t bootRecordLimit = 64;

std::optional<std::int64_t> recordedBootTime(const std::filesystem::path& record)
{
    const FileDescriptor file = FileDescriptor::open(record, O_RDONLY | O_NOFOLLOW);
    if (!file.isOpen())
        return std::nullopt;
    const auto bytes = readAll(file.get(), bootRecordLimit);
    if (!bytes)
        return std::nullopt;
    return decimalInteger(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void writeQuietly(const std::filesystem::path& file, std::string_view text)
{
    try {
        replaceFileDurably(file, text);
    } catch (const std::filesystem::filesystem_error&) {
        // The next launch then finds what was there before, or nothing.
    }
}

} // namespace

bool LaunchSentinel::begin() const
{
    std::error_code error;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    writeQuietly(file, "");
    return existed;
}

void LaunchSentinel::end() const
{
    std::error_code error;
    std::filesystem::remove(file, error);
}

bool LaunchSentinel::recordBoot(std::int64_t bootTime) const
{
    const std::filesystem::path record = file.parent_path() / ".boot";
    const std::optional<std::int64_t> previous = recordedBootTime(record);
    writeQuietly(record, std::to_string(bootTime));
    return previous && *previous != bootTime;
}

} // namespace tavlo
