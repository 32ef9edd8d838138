#include "TavloStorage/RelevanceDocumentLengths.h"

#include <xapian.h>

#include <algorithm>
#include <cassert>

namespace tavlo {

namespace {

// The most notes kept while no page reads them: past it they start over and the next page reads
// every length again (a few tens of milliseconds at a million clips).
constexpr std::size_t keptNotes = std::size_t{1} << 16;

} // namespace

void RelevanceDocumentLengths::startNotesAt(std::int64_t mark)
{
    const std::lock_guard lock(notesMutex_);
    notes_.clear();
    notedFrom_ = mark;
}

void RelevanceDocumentLengths::forgetNotes()
{
    const std::lock_guard lock(notesMutex_);
    notes_.clear();
    notedFrom_.reset();
}

void RelevanceDocumentLengths::noteChanges(std::int64_t mark, std::span<const std::uint32_t> rowIDs)
{
    const std::lock_guard lock(notesMutex_);
    if (!notedFrom_)
        return;
    if (notes_.size() + rowIDs.size() > keptNotes) {
        // Everything through the last noted mark is left to a whole read.
        if (!notes_.empty())
            notedFrom_ = notes_.back().first;
        notes_.clear();
    }
    for (const std::uint32_t rowID : rowIDs)
        notes_.emplace_back(mark, rowID);
}

RelevanceDocumentLengths::Revision RelevanceDocumentLengths::at(const Xapian::Database& reader, std::uint64_t generation, std::int64_t mark)
{
    Revision revision{.lengths = {}, .changedRows = std::vector<std::uint32_t>{}};
    const bool sameFolder = lengthsGeneration_ == generation;
    if (!sameFolder || mark != lengthsMark_) {
        // Until the lengths stand at the new mark they stand nowhere: a read that throws halfway
        // leaves them to be read whole.
        lengthsGeneration_.reset();
        if (sameFolder && mark > lengthsMark_)
            revision.changedRows = readNoted(reader, mark);
        else
            revision.changedRows.reset();
        if (!revision.changedRows)
            readAll(reader);
        lengthsGeneration_ = generation;
        lengthsMark_ = mark;
    }
    // Every row id the reader's postings can hold has its length.
    assert(lengths_.size() > reader.get_lastdocid());
    revision.lengths = lengths_;
    return revision;
}

void RelevanceDocumentLengths::readAll(const Xapian::Database& reader)
{
    lengths_.assign(static_cast<std::size_t>(reader.get_lastdocid()) + 1, 0);
    // The list of every document carries each one's length with it: one pass, no look-ups.
    const Xapian::PostingIterator end = reader.postlist_end(std::string());
    for (Xapian::PostingIterator row = reader.postlist_begin(std::string()); row != end; ++row)
        lengths_[*row] = row.get_doclength();
}

std::optional<std::vector<std::uint32_t>> RelevanceDocumentLengths::readNoted(const Xapian::Database& reader, std::int64_t mark)
{
    std::vector<std::uint32_t> changed;
    {
        const std::lock_guard lock(notesMutex_);
        if (!notedFrom_ || *notedFrom_ > lengthsMark_)
            return std::nullopt;
        for (const auto& [notedMark, rowID] : notes_) {
            if (notedMark > lengthsMark_ && notedMark <= mark)
                changed.push_back(rowID);
        }
        // What this page has read, no later page needs again.
        std::erase_if(notes_, [&](const auto& note) { return note.first <= mark; });
        notedFrom_ = std::max(*notedFrom_, mark);
    }
    lengths_.resize(std::max(lengths_.size(), static_cast<std::size_t>(reader.get_lastdocid()) + 1), 0);
    for (const std::uint32_t rowID : changed) {
        if (rowID >= lengths_.size())
            lengths_.resize(static_cast<std::size_t>(rowID) + 1, 0);
        try {
            lengths_[rowID] = reader.get_doclength(rowID);
        } catch (const Xapian::DocNotFoundError&) {
            lengths_[rowID] = 0;
        }
    }
    return changed;
}

} // namespace tavlo
