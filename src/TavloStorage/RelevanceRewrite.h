// The rewrite of the relevance sidecar with its live documents only, a slice at a time, so that
// nothing a scrub removed stays in the free blocks of its files.
//
// Xapian's own compaction does this in one call that nothing can interrupt, tens of seconds at a
// million clips: a quit met it and ran past its limit, and a backlog of expired clips at launch
// spent a third of its processor time there at once. So the documents are copied under their
// ids into a fresh database in `target`, in id order, a slice at a time in the sidecar's turn;
// the sidecar goes on following the library between slices, and the documents it changes that
// were copied already are noted and copied again once the last slice is done. The fresh database
// then holds exactly what the sidecar holds, the sidecar's metadata (its mark) included.
//
// The rewrite owns `target`: it empties it as it starts and removes it when destroyed unless it
// was put in place meanwhile. One thread at a time (the sidecar's turn).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <unordered_set>

namespace Xapian {
class Database;
class WritableDatabase;
} // namespace Xapian

namespace tavlo {

class RelevanceRewrite {
public:
    // Documents copied per commit of the fresh database.
    static constexpr std::uint32_t documentsPerCommit = 10000;

    // Throws Xapian::Error, or std::filesystem::filesystem_error when `target` cannot be emptied.
    explicit RelevanceRewrite(std::filesystem::path target);
    ~RelevanceRewrite();
    RelevanceRewrite(const RelevanceRewrite&) = delete;
    RelevanceRewrite& operator=(const RelevanceRewrite&) = delete;

    // Copies documents of `live` from where the last slice stopped, until this thread has spent
    // `budget` of processor time or `longest` has passed; false once every document is copied.
    // Throws Xapian::Error.
    bool step(const Xapian::Database& live, std::chrono::nanoseconds budget, std::chrono::steady_clock::duration longest);
    // Documents of the sidecar written or removed since the rewrite began.
    void noteChanged(std::span<const std::uint32_t> documents);
    // Once step() answered false: copies again what changed after it was copied, and the
    // metadata, commits and closes the fresh database, which may then be put in place of the
    // sidecar. Throws Xapian::Error.
    void finish(const Xapian::Database& live);

    const std::filesystem::path& target() const { return target_; }

private:
    void copy(const Xapian::Database& live, std::uint32_t document);
    void commitEvery(std::uint32_t documents);

    std::filesystem::path target_;
    std::unique_ptr<Xapian::WritableDatabase> fresh_;
    // The next id to copy; documents below it were copied.
    std::uint32_t next_ = 1;
    std::uint32_t sinceCommit_ = 0;
    std::unordered_set<std::uint32_t> changedAfterCopy_;
    bool finished_ = false;
};

} // namespace tavlo
