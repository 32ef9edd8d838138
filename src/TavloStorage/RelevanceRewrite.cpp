/*
 * Copies a live Xapian database into a fresh one in slices, document by document in id order. Each
 * step resumes at next_, and noteChanged remembers ids behind that point whose copies have gone
 * stale. Once step returns false, finish copies those again, adds the metadata and closes the
 * result, which is deleted on destruction unless finish completed.
 */
#include "TavloStorage/RelevanceRewrite.h"

#include "Platform/Concurrency/ThreadProcessorTime.h"

#include <xapian.h>

#include <cassert>
#include <system_error>

namespace tavlo {

RelevanceRewrite::RelevanceRewrite(std::filesystem::path target) : target_(std::move(target))
{
    std::filesystem::remove_all(target_);
    // Flushed as the sidecar's folder is replaced by it (UnflushedSidecar::forget).
    fresh_ = std::make_unique<Xapian::WritableDatabase>(target_.string(), Xapian::DB_CREATE_OR_OVERWRITE | Xapian::DB_NO_SYNC);
}

RelevanceRewrite::~RelevanceRewrite()
{
    // The database is closed before its folder is removed.
    fresh_.reset();
    if (finished_)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(target_, ignored);
}

void RelevanceRewrite::copy(const Xapian::Database& live, std::uint32_t document)
{
    // With DOC_ASSUME_VALID a missing id may only surface when the document's contents are read,
    // so the lookup and the write share one try.
    try {
        fresh_->replace_document(document, live.get_document(document, Xapian::DOC_ASSUME_VALID));
    } catch (const Xapian::DocNotFoundError&) {
        // Removed from the sidecar after the rewrite began.
        try {
            fresh_->delete_document(document);
        } catch (const Xapian::DocNotFoundError&) {
        }
    }
}

void RelevanceRewrite::commitEvery(std::uint32_t documents)
{
    // Counted once per slice, so a commit can hold more than documentsPerCommit documents.
    sinceCommit_ += documents;
    if (sinceCommit_ < documentsPerCommit)
        return;
    fresh_->commit();
    sinceCommit_ = 0;
}

bool RelevanceRewrite::step(const Xapian::Database& live, std::chrono::nanoseconds budget, std::chrono::steady_clock::duration longest)
{
    assert(!finished_);
    const auto spent = threadProcessorTime() + budget;
    const auto deadline = std::chrono::steady_clock::now() + longest;
    // The empty term's list holds every document, in id order.
    Xapian::PostingIterator document = live.postlist_begin("");
    const Xapian::PostingIterator end = live.postlist_end("");
    document.skip_to(next_);
    std::uint32_t copied = 0;
    for (; document != end; ++document) {
        // Checked every few documents: reading the clock costs about as much as a document.
        if (copied % 16 == 0 && copied > 0 && (threadProcessorTime() >= spent || std::chrono::steady_clock::now() >= deadline))
            break;
        copy(live, *document);
        next_ = *document + 1;
        ++copied;
    }
    commitEvery(copied);
    return document != end;
}

void RelevanceRewrite::noteChanged(std::span<const std::uint32_t> documents)
{
    for (const std::uint32_t document : documents) {
        // With next_ at 41, a change to 40 is noted, while 41 is left for a later slice to read.
        if (document < next_)
            changedAfterCopy_.insert(document);
    }
}

void RelevanceRewrite::finish(const Xapian::Database& live)
{
    for (const std::uint32_t document : changedAfterCopy_)
        copy(live, document);
    changedAfterCopy_.clear();
    // Metadata goes in last, so an unfinished copy carries none of the live keys.
    for (Xapian::TermIterator key = live.metadata_keys_begin(); key != live.metadata_keys_end(); ++key)
        fresh_->set_metadata(*key, live.get_metadata(*key));
    fresh_->commit();
    fresh_->close();
    fresh_.reset();
    finished_ = true;
}

} // namespace tavlo
