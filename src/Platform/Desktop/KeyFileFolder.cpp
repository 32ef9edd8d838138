#include "Platform/Desktop/KeyFileFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace tavlo {
namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

std::string hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string result;
    for (const unsigned char character : text) {
        result.push_back(digits[character >> 4]);
        result.push_back(digits[character & 0xf]);
    }
    return result;
}

void describe(std::string* message, const std::string& what)
{
    if (message)
        *message = what + ": " + std::strerror(errno);
}

bool writeAll(int descriptor, const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace

KeyFileFolder::KeyFileFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path KeyFileFolder::pathOf(const std::string& name) const { return folder_ / (hex(name) + ".key"); }

bool KeyFileFolder::ensureFolder(std::string* message) const
{
    std::error_code error;
    std::filesystem::create_directories(folder_.parent_path(), error);
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
        describe(message, "Cannot create the key folder " + folder_.string());
        return false;
    }
    struct stat status {};
    if (::lstat(folder_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        if (message)
            *message = "The key folder " + folder_.string() + " is not a folder of this user";
        return false;
    }
    if ((status.st_mode & 077) != 0 && ::chmod(folder_.c_str(), 0700) != 0) {
        describe(message, "Cannot make the key folder " + folder_.string() + " private");
        return false;
    }
    return true;
}

KeyFileFolder::Read KeyFileFolder::read(const std::string& name) const
{
    Read result;
    const std::filesystem::path path = pathOf(name);
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) {
            result.status = Status::notFound;
            return result;
        }
        describe(&result.message, "Cannot open the key file " + path.string());
        return result;
    }
    std::vector<std::uint8_t> bytes(maximumKeyBytes + 1);
    std::size_t total = 0;
    for (;;) {
        const ssize_t count = ::read(file.get(), bytes.data() + total, bytes.size() - total);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            describe(&result.message, "Cannot read the key file " + path.string());
            return result;
        }
        if (count == 0)
            break;
        total += static_cast<std::size_t>(count);
        if (total > maximumKeyBytes) {
            result.message = "The key file " + path.string() + " is too large to be a key";
            return result;
        }
    }
    bytes.resize(total);
    result.bytes = std::move(bytes);
    result.status = Status::success;
    return result;
}

KeyFileFolder::Status KeyFileFolder::create(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                            std::string* message) const
{
    if (!ensureFolder(message))
        return Status::failed;
    const std::filesystem::path target = pathOf(name);
    // O_EXCL below keeps the temporary name from ever opening somebody else's file.
    static std::atomic<unsigned> counter = 0;
    const std::filesystem::path temporary =
        folder_ / ("." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
    {
        Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.get() < 0) {
            describe(message, "Cannot create a key file in " + folder_.string());
            return Status::failed;
        }
        if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0) {
            describe(message, "Cannot write a key file in " + folder_.string());
            ::unlink(temporary.c_str());
            return Status::failed;
        }
    }
    // link() fails when the name is taken, which makes creation exclusive without a lock.
    const int linked = ::link(temporary.c_str(), target.c_str());
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) {
        if (linkError == EEXIST)
            return Status::alreadyExists;
        errno = linkError;
        describe(message, "Cannot store the key file " + target.string());
        return Status::failed;
    }
    Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return Status::success;
}

KeyFileFolder::Status KeyFileFolder::remove(const std::string& name, std::string* message) const
{
    const std::filesystem::path path = pathOf(name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        describe(message, "Cannot remove the key file " + path.string());
        return Status::failed;
    }
    return Status::success;
}

} // namespace tavlo
