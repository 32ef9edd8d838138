// Reading, creating and removing key files.
#include "Platform/Desktop/KeyFileFolder.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavlo {
namespace {

// Writes two digits for each byte, so different names give different results, and neither a slash
// nor a dot can appear: "db" gives "6462", which pathOf turns into "6462.key".
std::string hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string result;
    // The unsigned type matters: a byte above 0x7f held in a signed char would give a negative
    // index into the digits.
    for (const unsigned char character : text) {
        result.push_back(digits[character >> 4]);
        result.push_back(digits[character & 0xf]);
    }
    return result;
}

// Uses errno as it stands, so it has to be called while errno still holds the error of the failed
// call.
void describe(std::string* message, const std::string& what)
{
    if (message)
        *message = what + ": " + std::strerror(errno);
}

} // namespace

KeyFileFolder::KeyFileFolder(std::filesystem::path folder) : folder_(std::move(folder))
{
}

std::filesystem::path KeyFileFolder::pathOf(const std::string& name) const
{
    return folder_ / (hex(name) + ".key");
}

// Creates the folder if needed, then checks what is really at the path, since something may have
// been there before. Only a directory owned by the effective user is accepted.
bool KeyFileFolder::ensureFolder(std::string* message) const
{
    try {
        createPrivateFolder(folder_);
    } catch (const std::filesystem::filesystem_error& error) {
        if (message)
            *message = "Cannot create the key folder " + folder_.string() + ": " + error.what();
        return false;
    }
    // lstat looks at the path itself, so a symbolic link is refused even when it leads to a proper
    // folder.
    struct stat status { };
    if (::lstat(folder_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        if (message)
            *message = "The key folder " + folder_.string() + " is not a folder of this user";
        return false;
    }
    // Tests the permissions of group and others: 0750 leaves 050 and is narrowed to 0700, while
    // 0700 leaves 0 and needs no change.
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
    // With O_NOFOLLOW a symbolic link in place of the key file makes the open fail, and it is
    // reported as a failure, not as notFound.
    const FileDescriptor file = FileDescriptor::open(path, O_RDONLY | O_NOFOLLOW);
    if (!file.isOpen()) {
        if (errno == ENOENT) {
            result.status = Status::notFound;
            return result;
        }
        describe(&result.message, "Cannot open the key file " + path.string());
        return result;
    }
    // errno tells an oversized file, EFBIG, from a real read error; only the latter gets the
    // system's own error text.
    std::optional<std::vector<std::uint8_t>> bytes = readAll(file.get(), maximumKeyBytes);
    if (!bytes) {
        if (errno == EFBIG)
            result.message = "The key file " + path.string() + " is too large to be a key";
        else
            describe(&result.message, "Cannot read the key file " + path.string());
        return result;
    }
    result.bytes = std::move(*bytes);
    // Set only once the bytes are in place; the earlier returns rely on the default status,
    // failed.
    result.status = Status::success;
    return result;
}

KeyFileFolder::Status KeyFileFolder::create(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string* message) const
{
    if (!ensureFolder(message))
        return Status::failed;
    const std::filesystem::path target = pathOf(name);
    std::filesystem::path temporary;
    try {
        // The temporary file is written in the key folder itself because link() cannot cross file
        // systems. Its contents are flushed before the final name exists, so that name does not
        // come to stand for a half-written key.
        temporary = writeTemporaryFile(folder_, "." + target.filename().string(), bytes, FileSync::all);
    } catch (const std::filesystem::filesystem_error& error) {
        if (message)
            *message = "Cannot write a key file in " + folder_.string() + ": " + error.what();
        return Status::failed;
    }
    // link() fails when the name is taken, which makes creation exclusive without a lock.
    const int linked = ::link(temporary.c_str(), target.c_str());
    // Kept before the unlink below, which may overwrite errno. The temporary name is removed
    // whether or not the link succeeded; after a success the file lives on under its final name.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) {
        if (linkError == EEXIST)
            return Status::alreadyExists;
        // Puts the link's error back for describe, which reads errno.
        errno = linkError;
        describe(message, "Cannot store the key file " + target.string());
        return Status::failed;
    }
    // The key is stored either way; a failed flush only risks it after a crash.
    flushFolder(folder_);
    return Status::success;
}

KeyFileFolder::Status KeyFileFolder::remove(const std::string& name, std::string* message) const
{
    const std::filesystem::path path = pathOf(name);
    // ENOENT counts as success, so removing a key twice gives the same answer both times.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        describe(message, "Cannot remove the key file " + path.string());
        return Status::failed;
    }
    return Status::success;
}

} // namespace tavlo
