#include "TavloStorage/RelevanceRebuild.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/RelevanceTerms.h"

#include <xapian.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tavlo {

namespace {

using Clock = std::chrono::steady_clock;

// Terms taken, or documents written, between two looks at the time.
constexpr std::size_t termsBetweenLooks = 16;
constexpr std::size_t documentsBetweenLooks = 256;
// A run file's record: row, hits, extra tokens (each 4 bytes, little-endian as this machine
// writes them), the term's length, then its bytes.
constexpr std::size_t recordHeaderBytes = 13;
constexpr std::size_t runBufferBytes = 1 << 16;

void putWord(char* at, std::uint32_t value)
{
    std::memcpy(at, &value, sizeof value);
}

std::uint32_t wordAt(const char* at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

// One run file read back record by record, in row order.
class RelevanceRebuild::Run {
public:
    explicit Run(const std::filesystem::path& file) : buffer_(runBufferBytes)
    {
        input_.rdbuf()->pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        input_.exceptions(std::ios::badbit);
        input_.open(file, std::ios::binary);
        if (!input_)
            throw std::runtime_error("a run file of the relevance rebuild could not be opened");
        advance();
    }

    bool atEnd() const { return atEnd_; }
    std::uint32_t document() const { return document_; }
    std::uint32_t hits() const { return hits_; }
    std::uint32_t extraTokens() const { return extraTokens_; }
    const std::string& term() const { return term_; }

    void advance()
    {
        std::array<char, recordHeaderBytes> header{};
        if (!input_.read(header.data(), header.size())) {
            atEnd_ = true;
            return;
        }
        document_ = wordAt(header.data());
        hits_ = wordAt(header.data() + 4);
        extraTokens_ = wordAt(header.data() + 8);
        term_.resize(static_cast<unsigned char>(header[12]));
        if (!input_.read(term_.data(), static_cast<std::streamsize>(term_.size())))
            throw std::runtime_error("a run file of the relevance rebuild ends inside a record");
    }

private:
    std::vector<char> buffer_;
    std::ifstream input_;
    bool atEnd_ = false;
    std::uint32_t document_ = 0;
    std::uint32_t hits_ = 0;
    std::uint32_t extraTokens_ = 0;
    std::string term_;
};

RelevanceRebuild::RelevanceRebuild(std::filesystem::path target, std::filesystem::path scratch, std::size_t pairsPerRun)
    : target_(std::move(target)), scratch_(std::move(scratch)), pairsPerRun_(pairsPerRun)
{
    std::filesystem::remove_all(target_);
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directory(scratch_);
    std::filesystem::permissions(scratch_, std::filesystem::perms::owner_all);
    assert(pairsPerRun_ > 0);
    pairs_.reserve(pairsPerRun_);
}

RelevanceRebuild::~RelevanceRebuild()
{
    runs_.clear();
    sidecar_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
    std::filesystem::remove_all(target_, ignored);
}

bool RelevanceRebuild::step(const LibraryReading& read, Clock::duration budget)
{
    const Clock::time_point deadline = Clock::now() + budget;
    if (!collected_) {
        if (collect(read, deadline))
            return true;
        startMerging();
        return true;
    }
    return merge(deadline);
}

// One slice of collecting: reads the terms after the last one a slice took, each whole, until the
// deadline or the end of the view; true while terms are left. A slice ends only between two
// terms: the view can only seek to a term, so a slice that stopped inside one would read it from
// its start again, and a word in half the clips would cost each slice more than the last. The
// longest read is thus one term's rows (about 0.3 s for a word in half a million clips). A buffer
// that filled is written out as a run, and the slice ends there.
bool RelevanceRebuild::collect(const LibraryReading& read, Clock::time_point deadline)
{
    bool more = false;
    read([&](Connection& connection) {
        if (position_ < 0)
            position_ = RelevanceIndex::changePosition(connection);
        Statement instances = resumeAfter_
            ? connection.query("SELECT term, doc, col FROM clip_search_instance WHERE term > ?", *resumeAfter_)
            : connection.query("SELECT term, doc, col FROM clip_search_instance");
        std::string pairTerm;
        std::int64_t pairRow = 0;
        Pair pair;
        const auto take = [&] {
            const std::optional<std::uint32_t> document = RelevanceTerms::documentID(pairRow);
            if (!document)
                throw std::runtime_error("a full-text row id beyond the sidecar's range");
            std::string kept = RelevanceTerms::keptTerm(pairTerm);
            if (terms_.empty() || kept != lastKeptTerm_) {
                pair.termOffset = static_cast<std::uint32_t>(terms_.size());
                terms_ += kept;
                lastKeptTerm_ = std::move(kept);
            } else {
                pair.termOffset = static_cast<std::uint32_t>(terms_.size() - lastKeptTerm_.size());
            }
            pair.termLength = static_cast<std::uint8_t>(lastKeptTerm_.size());
            pair.document = *document;
            pairs_.push_back(pair);
        };
        std::size_t termsTaken = 0;
        while (instances.step()) {
            std::string term = instances.text(0);
            const std::int64_t row = instances.int64(1);
            if (pair.hits > 0 && (row != pairRow || term != pairTerm)) {
                take();
                pair = Pair{};
                if (term != pairTerm) {
                    resumeAfter_ = pairTerm;
                    if (pairs_.size() >= pairsPerRun_ || (++termsTaken % termsBetweenLooks == 0 && Clock::now() >= deadline)) {
                        more = true;
                        break;
                    }
                }
            }
            if (pair.hits == 0) {
                pairTerm = std::move(term);
                pairRow = row;
            }
            const bool isExtra = instances.text(2) == "extra";
            pair.hits += isExtra ? RelevanceTerms::extraHits : RelevanceTerms::bodyHits;
            pair.extraTokens += isExtra ? 1 : 0;
        }
        if (!more && pair.hits > 0)
            take();
    });
    if (!more || pairs_.size() >= pairsPerRun_)
        writeRun();
    return more;
}

// Writes the pairs held as a run file, sorted by row (and by term within a row), and lets go of
// them.
void RelevanceRebuild::writeRun()
{
    if (pairs_.empty())
        return;
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& left, const Pair& right) {
        return left.document != right.document ? left.document < right.document : left.termOffset < right.termOffset;
    });
    const std::filesystem::path file = scratch_ / ("run-" + std::to_string(runFiles_.size()));
    std::ofstream output;
    output.exceptions(std::ios::badbit | std::ios::failbit);
    output.open(file, std::ios::binary | std::ios::trunc);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string buffer;
    buffer.reserve(runBufferBytes + recordHeaderBytes + RelevanceTerms::keptTokenBytes);
    for (const Pair& pair : pairs_) {
        const std::size_t at = buffer.size();
        buffer.resize(at + recordHeaderBytes);
        putWord(buffer.data() + at, pair.document);
        putWord(buffer.data() + at + 4, pair.hits);
        putWord(buffer.data() + at + 8, pair.extraTokens);
        buffer[at + 12] = static_cast<char>(pair.termLength);
        buffer.append(terms_, pair.termOffset, pair.termLength);
        if (buffer.size() >= runBufferBytes) {
            output.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    output.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    output.close();
    runFiles_.push_back(file);
    pairs_.clear();
    terms_.clear();
    lastKeptTerm_.clear();
}

void RelevanceRebuild::startMerging()
{
    collected_ = true;
    pairs_ = {};
    terms_ = {};
    for (const std::filesystem::path& file : runFiles_) {
        runs_.push_back(std::make_unique<Run>(file));
        if (!runs_.back()->atEnd())
            queue_.push_back(runs_.size() - 1);
    }
    std::make_heap(queue_.begin(), queue_.end(),
                   [this](std::size_t left, std::size_t right) { return runs_[left]->document() > runs_[right]->document(); });
    sidecar_ = std::make_unique<Xapian::WritableDatabase>(target_.string(), Xapian::DB_CREATE_OR_OVERWRITE);
}

// One slice of merging: writes documents in row order until the deadline; false once every run
// is read and the sidecar is committed with its mark and closed.
bool RelevanceRebuild::merge(Clock::time_point deadline)
{
    assert(sidecar_);
    const auto later = [this](std::size_t left, std::size_t right) { return runs_[left]->document() > runs_[right]->document(); };
    while (!queue_.empty()) {
        const std::uint32_t document = runs_[queue_.front()]->document();
        Xapian::Document built;
        // A row's pairs lie in every run whose terms it has; within a run they follow each other.
        while (!queue_.empty() && runs_[queue_.front()]->document() == document) {
            std::pop_heap(queue_.begin(), queue_.end(), later);
            Run& run = *runs_[queue_.back()];
            for (; !run.atEnd() && run.document() == document; run.advance()) {
                // A term that two runs hold (two long tokens kept as the same first bytes) adds up.
                built.add_term(run.term(), run.hits());
                if (run.extraTokens() > 0)
                    built.add_term(RelevanceTerms::paddingTerm, run.extraTokens());
            }
            if (run.atEnd())
                queue_.pop_back();
            else
                std::push_heap(queue_.begin(), queue_.end(), later);
        }
        sidecar_->replace_document(document, built);
        if (++written_ % documentsPerCommit == 0)
            sidecar_->commit();
        if (written_ % documentsBetweenLooks == 0 && Clock::now() >= deadline)
            return true;
    }
    sidecar_->set_metadata(RelevanceTerms::markKey, std::to_string(position_));
    sidecar_->commit();
    sidecar_->close();
    sidecar_.reset();
    runs_.clear();
    std::filesystem::remove_all(scratch_);
    return false;
}

} // namespace tavlo
