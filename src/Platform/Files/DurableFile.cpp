// Exclusive private files, flushed temporary files and durable replacement.
#include "Platform/Files/DurableFile.h"

#include "Platform/Files/PrivateFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const fs::path& path, int error = errno)
{
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// A fresh temporary file in the folder. A name left behind by a writer that crashed (this
// process's identifier may have been its too) is skipped, never reused.
std::pair<fs::path, FileDescriptor> createTemporaryFile(const fs::path& folder, std::string_view stem)
{
    static std::atomic<unsigned> sequence{0};
    const std::string prefix = std::string(stem) + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 64; ++attempt) {
        fs::path temporary = folder / (prefix + std::to_string(sequence++));
        FileDescriptor descriptor = createExclusiveFile(temporary);
        if (descriptor.isOpen())
            return {std::move(temporary), std::move(descriptor)};
        if (errno != EEXIST)
            fail("Could not create a temporary file in", folder);
    }
    fail("Could not find a free temporary name in", folder, EEXIST);
}

} // namespace

FileDescriptor createExclusiveFile(const fs::path& file)
{
    return FileDescriptor::open(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
}

fs::path writeTemporaryFile(const fs::path& folder, std::string_view stem, std::span<const std::uint8_t> bytes,
                            FileSync sync)
{
    auto [temporary, descriptor] = createTemporaryFile(folder, stem);
    try {
        if (!writeAll(descriptor.get(), bytes))
            fail("Could not write", temporary);
        if ((sync == FileSync::all ? ::fsync(descriptor.get()) : ::fdatasync(descriptor.get())) != 0)
            fail("Could not flush", temporary);
        if (!descriptor.close())
            fail("Could not close", temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return temporary;
}

void replaceFileDurably(const fs::path& file, std::span<const std::uint8_t> bytes, const DurableReplacement& options)
{
    const fs::path folder = file.parent_path();
    const fs::path temporary = writeTemporaryFile(options.temporaryFolder.empty() ? folder : options.temporaryFolder,
                                                  file.filename().native(), bytes, options.sync);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Could not move the new file into place at", file, error);
    }
    if (!flushFolder(folder))
        fail("Could not flush the folder", folder);
}

void replaceFileDurably(const fs::path& file, std::string_view text, const DurableReplacement& options)
{
    replaceFileDurably(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

} // namespace tavlo
