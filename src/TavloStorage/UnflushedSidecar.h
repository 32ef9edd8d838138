// Commits of the relevance sidecar written without flushes, and the marker that keeps that safe.
//
// Xapian flushes every file of the sidecar at each commit, and the sidecar commits after each copy:
// at a million clips those flushes met the copies' own flushes (of their blobs) in the file
// system's journal, and beside bursts of 40 KB copies they were most of the slowest copies' time.
// So the sidecar commits without flushes, and its files are flushed once it has been quiet.
// A process that ends before that loses nothing, since the kernel holds its writes and each Xapian
// revision is whole; a machine that stops may leave a newest revision naming blocks that never
// reached the disk, which nothing in the files would tell. So before the first commit without
// flushes a marker beside the sidecar names this boot of the machine, durably, and it goes once
// the files are flushed. A marker naming another boot, or one that cannot be read, means the
// machine stopped in between: the sidecar is not to be trusted and is built again.
//
// Not thread-safe: the sidecar's turn guards it.
#pragma once

#include <filesystem>

namespace tavlo {

class UnflushedSidecar {
public:
    // For the sidecar in `folder`; its marker is the folder's name with "-unflushed" appended.
    explicit UnflushedSidecar(std::filesystem::path folder);

    // Whether the sidecar may hold commits that a stop of the machine lost.
    bool mayHaveLostCommits() const;
    // Before a commit without flushes: writes the marker unless this boot's is there. Throws
    // std::filesystem::filesystem_error; nothing may be committed then.
    void beforeCommit();
    // Whether commits were made since the last flush.
    bool isPending() const { return pending_; }
    // Flushes the sidecar's files and its folder, then removes the marker. Throws
    // std::filesystem::filesystem_error; the marker then stays.
    void flush();
    // After the sidecar's folder was removed or replaced: flushes the files there are, the folder
    // and the folder's parent, then removes the marker. Throws std::filesystem::filesystem_error.
    void forget();

    const std::filesystem::path& marker() const { return marker_; }

private:
    void flushFiles() const;
    void removeMarker();

    std::filesystem::path folder_;
    std::filesystem::path marker_;
    bool pending_ = false;
};

} // namespace tavlo
