// Exclusive private files, flushed temporary files and durable replacement.
#include "Platform/Files/DurableFile.h"

#include "Platform/Files/PrivateFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// The default argument reads errno when fail is called, so nothing that may change errno should
// run between the failing call and this one. A caller that cleans up first passes the saved value
// itself.
[[noreturn]] void fail(const char* what, const fs::path& path, int error = errno)
{
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// A fresh temporary file in the folder. A name left behind by a writer that crashed (this
// process's identifier may have been its too) is skipped, never reused.
std::pair<fs::path, FileDescriptor> createTemporaryFile(const fs::path& folder, std::string_view stem)
{
    // Shared by all threads of the process, and atomic so that no two draw the same number; the
    // process identifier in the prefix separates processes. Stem "a.json" in process 4321 starts
    // with "a.json.tmp-4321-0".
    static std::atomic<unsigned> sequence{0};
    const std::string prefix = std::string(stem) + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 64; ++attempt) {
        fs::path temporary = folder / (prefix + std::to_string(sequence++));
        FileDescriptor descriptor = createExclusiveFile(temporary);
        if (descriptor.isOpen())
            return {std::move(temporary), std::move(descriptor)};
        // Only a taken name is worth another try, and the next try draws a new number. Other
        // errors, such as a missing folder, would repeat for any name.
        if (errno != EEXIST)
            fail("Could not create a temporary file in", folder);
    }
    fail("Could not find a free temporary name in", folder, EEXIST);
}

// A new temporary file in the folder filled by `fill`, flushed and closed; its path. Nothing is
// left behind when filling or flushing fails.
template <typename Fill> fs::path writeTemporaryFileWith(const fs::path& folder, std::string_view stem, FileSync sync, Fill fill)
{
    auto [temporary, descriptor] = createTemporaryFile(folder, stem);
    try {
        fill(descriptor.get(), temporary);
        // The flush has to come before the rename, or the new name could reach the device ahead of
        // the contents it stands for.
        if ((sync == FileSync::all ? ::fsync(descriptor.get()) : ::fdatasync(descriptor.get())) != 0)
            fail("Could not flush", temporary);
        // Close is checked as well, since some file systems report a failed write only then.
        if (!descriptor.close())
            fail("Could not close", temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        // Whatever was thrown, by `fill` or by the checks above, goes on to the caller once the
        // temporary name is removed.
        throw;
    }
    return temporary;
}

void moveIntoPlace(const fs::path& temporary, const fs::path& file)
{
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // Saved first because the unlink may overwrite errno, and the exception should report why
        // the rename failed.
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("Could not move the new file into place at", file, error);
    }
    // The rename is a change to the folder, so flushing the file alone does not make it durable.
    // By now the temporary name is gone and there is nothing to remove.
    if (!flushFolder(file.parent_path()))
        fail("Could not flush the folder", file.parent_path());
}

// Every byte from the source's current position to its end; the kernel copies where it can.
bool copyAll(int source, int target)
{
    while (true) {
        // With null offsets the kernel advances both file positions, so the loop below can take
        // over midway without losing or repeating bytes. One call copies at most 1 GiB and may
        // copy less; 0 marks the end of the source.
        const ssize_t copied = ::copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0);
        if (copied == 0)
            return true;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        // These errors mean the kernel or file system cannot copy this way, so plain reads and
        // writes take over. Others, such as a full disk, would hit those too and end the copy.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        break;
    }
    std::vector<std::uint8_t> buffer(1 << 20);
    while (true) {
        const ssize_t count = ::read(source, buffer.data(), buffer.size());
        if (count == 0)
            return true;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A read may return less than the buffer holds, so only the bytes just read are written.
        if (!writeAll(target, std::span(buffer.data(), static_cast<std::size_t>(count))))
            return false;
    }
}

} // namespace

FileDescriptor createExclusiveFile(const fs::path& file)
{
    return FileDescriptor::open(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
}

fs::path writeTemporaryFile(const fs::path& folder, std::string_view stem, std::span<const std::uint8_t> bytes, FileSync sync)
{
    return writeTemporaryFileWith(folder, stem, sync, [bytes](int descriptor, const fs::path& temporary) {
        // Throwing from here lets writeTemporaryFileWith remove the partial file.
        if (!writeAll(descriptor, bytes))
            fail("Could not write", temporary);
    });
}

void replaceFileDurably(const fs::path& file, std::span<const std::uint8_t> bytes, const DurableReplacement& options)
{
    const fs::path folder = file.parent_path();
    // The temporary file is complete, flushed and closed before moveIntoPlace runs; if writing
    // throws, the target has not been touched.
    moveIntoPlace(writeTemporaryFile(options.temporaryFolder.empty() ? folder : options.temporaryFolder, file.filename().native(), bytes,
                                     options.sync),
                  file);
}

void replaceFileDurably(const fs::path& file, std::string_view text, const DurableReplacement& options)
{
    // Views the text as bytes without copying it; no terminating zero is written.
    replaceFileDurably(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

void replaceFileWithCopy(const fs::path& file, const fs::path& source)
{
    // Opened before the temporary file is created, so an unreadable source fails with nothing to
    // clean up. Only contents are copied: the new file has mode 0600 whatever the source's
    // permissions are.
    const FileDescriptor input = FileDescriptor::open(source, O_RDONLY);
    if (!input.isOpen())
        fail("Could not open the file to copy", source);
    const fs::path temporary = writeTemporaryFileWith(file.parent_path(), file.filename().native(), FileSync::all,
                                                      [&input, &source](int descriptor, const fs::path&) {
                                                          if (!copyAll(input.get(), descriptor))
                                                              fail("Could not copy", source);
                                                      });
    moveIntoPlace(temporary, file);
}

bool renameWithoutReplacing(const fs::path& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean the flag is not supported. Any other, EEXIST included, is final and
    // stays in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a new link fails just the same when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace tavlo
