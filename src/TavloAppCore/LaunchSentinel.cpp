#include "TavloAppCore/LaunchSentinel.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/PrivateFolder.h"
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

std::filesystem::path bootRecordBeside(const std::filesystem::path& runMarker)
{
    return runMarker.parent_path() / ".boot";
}

} // namespace

bool LaunchSentinel::begin() const
{
    std::error_code error;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    // The marker is empty: made in one step, it is never half written. An error leaves none, and
    // the next launch then takes this run for a clean one.
    if (!existed)
        (void)createExclusiveFile(file);
    return existed;
}

void LaunchSentinel::end() const
{
    std::error_code error;
    std::filesystem::remove(file, error);
}

bool LaunchSentinel::machineRestartedSince(std::int64_t bootTime) const
{
    const std::optional<std::int64_t> previous = recordedBootTime(bootRecordBeside(file));
    return previous && *previous != bootTime;
}

void LaunchSentinel::makeDurable(std::int64_t bootTime) const
{
    const std::filesystem::path record = bootRecordBeside(file);
    try {
        // Replacing the record flushes the folder, and with it the run marker's name.
        if (recordedBootTime(record) != bootTime)
            replaceFileDurably(record, std::to_string(bootTime));
        else
            (void)flushFolder(file.parent_path());
    } catch (const std::filesystem::filesystem_error&) {
        // The next launch then finds the record that was there before, or none.
    }
}

} // namespace tavlo
