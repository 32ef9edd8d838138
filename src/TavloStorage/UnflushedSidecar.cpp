/*
 * Keeps a marker file in step with the unflushed commits of a sidecar folder: beforeCommit writes
 * it, flush and forget take it away. Both removals flush the sidecar's files and folders first, so
 * a failure on the way leaves the marker standing. pending_ mirrors the marker in memory and
 * spares later commits the write.
 */
#include "TavloStorage/UnflushedSidecar.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/PrivateFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const fs::path& path, int error = errno)
{
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// The kernel's name for this boot of the machine; empty when it cannot be read, which no marker
// matches.
std::string bootID()
{
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
}

std::string markerText(const fs::path& marker)
{
    std::ifstream file(marker);
    std::string text;
    std::getline(file, text);
    return text;
}

} // namespace

UnflushedSidecar::UnflushedSidecar(fs::path folder) : folder_(std::move(folder)), marker_(fs::path(folder_).concat("-unflushed"))
{
    std::error_code unreadable;
    // A marker left by an earlier process counts as pending, so the next flush covers that
    // process's commits too.
    pending_ = fs::exists(marker_, unreadable);
}

bool UnflushedSidecar::mayHaveLostCommits() const
{
    std::error_code unreadable;
    if (!fs::exists(marker_, unreadable) && !unreadable)
        return false;
    const std::string boot = bootID();
    // Without the first test, an empty marker would equal an unreadable boot name.
    return boot.empty() || markerText(marker_) != boot;
}

void UnflushedSidecar::beforeCommit()
{
    if (pending_)
        return;
    const std::string boot = bootID();
    if (boot.empty())
        fail("Could not read this boot's identifier for the marker", marker_, ENOENT);
    // pending_ is set only after this returns, so a failed write is tried again before the next
    // commit.
    replaceFileDurably(marker_, boot + "\n");
    pending_ = true;
}

void UnflushedSidecar::flush()
{
    if (!pending_)
        return;
    flushFiles();
    removeMarker();
}

void UnflushedSidecar::forget()
{
    std::error_code unreadable;
    if (fs::is_directory(folder_, unreadable))
        flushFiles();
    // Makes the folder's removal or replacement itself durable while the marker still stands.
    if (!flushFolder(folder_.parent_path()))
        fail("Could not flush the folder", folder_.parent_path());
    removeMarker();
}

void UnflushedSidecar::flushFiles() const
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        // Xapian holds its lock on "flintlock" with a lock that closing any descriptor of the
        // file in this process may let go of.
        if (!entry.is_regular_file() || entry.path().filename() == "flintlock")
            continue;
        const FileDescriptor file = FileDescriptor::open(entry.path(), O_RDONLY | O_CLOEXEC);
        if (!file.isOpen() || ::fsync(file.get()) != 0)
            fail("Could not flush the relevance index's file", entry.path());
    }
    // fsync on a file does not cover its name, which lives in the folder.
    if (!flushFolder(folder_))
        fail("Could not flush the folder", folder_);
}

void UnflushedSidecar::removeMarker()
{
    // A marker already gone is no error: forget may run without one, and a retry after a failed
    // folder flush finds none.
    if (::unlink(marker_.c_str()) != 0 && errno != ENOENT)
        fail("Could not remove the marker", marker_);
    if (!flushFolder(marker_.parent_path()))
        fail("Could not flush the folder", marker_.parent_path());
    pending_ = false;
}

} // namespace tavlo
