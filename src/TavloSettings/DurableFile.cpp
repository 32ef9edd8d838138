// Writing a small file so that a crash or a full disk never leaves it half written.
#include "TavloSettings/DurableFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tavlo::DurableFile {
namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// Owns one open file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }
    // Closes now so that a failing close is seen; returns the errno of a failure, else 0.
    int close()
    {
        const int result = ::close(std::exchange(descriptor_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int descriptor_;
};

void writeAll(int descriptor, std::string_view contents, const std::filesystem::path& path)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("Could not write", path);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

void flushFolder(const std::filesystem::path& folder)
{
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen() || ::fsync(descriptor.get()) != 0)
        fail("Could not flush the folder", folder);
}

// Opens a new temporary file beside the target; a name left behind by a crashed writer is
// skipped, never reused.
std::filesystem::path createTemporary(const std::filesystem::path& file, int& descriptor)
{
    static std::atomic<unsigned> sequence{0};
    for (int attempt = 0; attempt < 64; ++attempt) {
        auto temporary = file;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(sequence++);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0)
            return temporary;
        if (errno != EEXIST)
            fail("Could not create a temporary file beside", file);
    }
    fail("Could not find a free temporary name beside", file, EEXIST);
}

} // namespace

void createPrivateFolder(const std::filesystem::path& folder)
{
    std::filesystem::path current;
    for (const auto& part : folder) {
        current /= part;
        if (::mkdir(current.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        fail("Could not create the folder", current);
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        fail("Could not reach the folder", folder);
    if (!S_ISDIR(status.st_mode))
        fail("Not a folder:", folder, ENOTDIR);
}

void write(const std::filesystem::path& file, std::string_view contents)
{
    int opened = -1;
    const auto temporary = createTemporary(file, opened);
    FileDescriptor descriptor(opened);
    try {
        writeAll(descriptor.get(), contents, temporary);
        if (::fsync(descriptor.get()) != 0)
            fail("Could not flush", temporary);
        if (const int error = descriptor.close())
            fail("Could not close", temporary, error);
        if (::rename(temporary.c_str(), file.c_str()) != 0)
            fail("Could not move the new file into place at", file);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    flushFolder(file.parent_path());
}

} // namespace tavlo::DurableFile
