// The relevance sidecar's document lengths by row id, kept in memory for relevance pages.
//
// bm25 divides each match's hits by its row's length. Read from the sidecar, that length costs a
// look-up in a list of its own per match (a word in half of a million clips: half a million
// look-ups per page), so the lengths are read whole once per sidecar folder and afterwards only
// where a catch-up changed them: each catch-up notes the rows it writes or removes under the mark
// it commits them with, before that commit, and a page at a newer mark reads the lengths of
// those rows again from its own reader. Where the notes do not reach back to the page's last
// mark (a folder replaced, a writer opened afresh, the notes grown too long, or another process
// keeping the sidecar), every length is read again.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Xapian {
class Database;
}

namespace tavlo {

class RelevanceDocumentLengths {
public:
    // The notes start over at `mark`: the writer now stands there, and what changed before it is
    // not known. Called whenever the sidecar's writer is opened.
    void startNotesAt(std::int64_t mark);
    // No note can be trusted any longer (the writer was dropped after a failure).
    void forgetNotes();
    // The rows of a batch a catch-up is about to commit under `mark`.
    void noteChanges(std::int64_t mark, std::span<const std::uint32_t> rowIDs);

    struct Revision {
        // Twice the token count of every row, indexed by row id (0 where no row is).
        std::span<const std::uint32_t> lengths;
        // The rows read again since the call before; nothing when every row was read.
        std::optional<std::vector<std::uint32_t>> changedRows;
    };
    // The lengths of `reader`'s rows, brought to the reader's revision: `mark` in the folder of
    // `generation`. The span stays valid until the next call; calls must take turns.
    Revision at(const Xapian::Database& reader, std::uint64_t generation, std::int64_t mark);

private:
    void readAll(const Xapian::Database& reader);
    // Reads the rows noted after `lengthsMark_` up to `mark` again; nothing when the notes do not
    // reach back to `lengthsMark_`, else the rows read.
    std::optional<std::vector<std::uint32_t>> readNoted(const Xapian::Database& reader, std::int64_t mark);

    // Used by one page at a time.
    std::vector<std::uint32_t> lengths_;
    std::optional<std::uint64_t> lengthsGeneration_;
    std::int64_t lengthsMark_ = -1;

    std::mutex notesMutex_; // guards notes_ and notedFrom_
    // Rows changed under each mark, in the order of the marks.
    std::vector<std::pair<std::int64_t, std::uint32_t>> notes_;
    // Every change past this mark is in notes_; nothing when no note can be trusted.
    std::optional<std::int64_t> notedFrom_;
};

} // namespace tavlo
