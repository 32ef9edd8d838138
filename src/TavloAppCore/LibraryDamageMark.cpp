#include "TavloAppCore/LibraryDamageMark.h"

#include "Platform/Files/DurableFile.h"

#include <system_error>

namespace tavlo {

void LibraryDamageMark::set() const
{
    try {
        replaceFileDurably(file, "");
    } catch (const std::filesystem::filesystem_error&) {
        // The next launch then finds the damage again when it opens or reads the library.
    }
}

bool LibraryDamageMark::isSet() const
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

void LibraryDamageMark::clear() const
{
    std::error_code error;
    std::filesystem::remove(file, error);
}

} // namespace tavlo
