#include "TavloStorage/RelevanceRanking.h"

#include "TavloStorage/RelevanceBlockBounds.h"

#include <xapian.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <queue>
#include <thread>

namespace tavlo {

namespace {

using TermBlock = RelevanceBlockBounds::TermBlock;

struct Posting {
    std::uint32_t rowID = 0;
    std::uint32_t weightedHits = 0; // twice the body hits plus the extra hits
};

// Row ids [first, end).
struct RowRange {
    std::uint64_t first = 0;
    std::uint64_t end = 0;
};

struct Scored {
    double score = 0;
    std::uint32_t rowID = 0;
};

bool better(const Scored& left, const Scored& right)
{
    return left.score > right.score || (left.score == right.score && left.rowID > right.rowID);
}

// FTS5's constants and operations, written as it writes them. Given the counts of a row that
// beats another on both (as many hits or more, as short or shorter), they give a part as large or
// larger: each operation grows or shrinks with its operands, rounding included.
double termPart(double idf, std::uint32_t weightedHits, std::uint32_t doubledLength, double avgdl)
{
    const double k1 = 1.2;
    const double b = 0.75;
    const double frequency = weightedHits * 0.5;
    const double D = static_cast<double>(static_cast<int>(doubledLength / 2));
    return idf * ((frequency * (k1 + 1.0)) / (frequency + k1 * (1 - b + b * D / avgdl)));
}

// The tokens a term covers: itself, or every token of the sidecar it begins.
std::vector<std::string> tokensOf(const Xapian::Database& sidecar, const RelevanceRanking::Term& term)
{
    if (!term.isPrefix)
        return {term.token};
    std::vector<std::string> tokens;
    for (Xapian::TermIterator token = sidecar.allterms_begin(term.token); token != sidecar.allterms_end(term.token); ++token)
        tokens.push_back(*token);
    return tokens;
}

void appendPostings(const Xapian::Database& sidecar, const std::string& token, std::span<const RowRange> ranges,
                    std::vector<Posting>& postings)
{
    Xapian::PostingIterator posting = sidecar.postlist_begin(token);
    const Xapian::PostingIterator last = sidecar.postlist_end(token);
    for (const RowRange& range : ranges) {
        if (posting == last)
            return;
        if (*posting < range.first)
            posting.skip_to(static_cast<Xapian::docid>(range.first));
        for (; posting != last && *posting < range.end; ++posting)
            postings.push_back({*posting, posting.get_wdf()});
    }
}

// The rows of `ranges` (in row order, apart) holding any of `tokens`, by row id, with their
// weighted hits summed over the tokens.
std::vector<Posting> postingsIn(const Xapian::Database& sidecar, const std::vector<std::string>& tokens, std::span<const RowRange> ranges)
{
    std::uint64_t coveredRows = 0;
    for (const RowRange& range : ranges)
        coveredRows += range.end - range.first;
    const double share = std::min(1.0, static_cast<double>(coveredRows) / std::max(1.0, static_cast<double>(sidecar.get_lastdocid())));
    Xapian::doccount termFrequency = 0;
    for (const std::string& token : tokens)
        termFrequency += sidecar.get_termfreq(token);
    // Room for the postings spread evenly over the ids: a cold read of a common word collects
    // hundreds of thousands, and growing the list step by step copies them again.
    std::vector<Posting> postings;
    postings.reserve(static_cast<std::size_t>(static_cast<double>(termFrequency) * share * 1.05) + 64);
    for (const std::string& token : tokens)
        appendPostings(sidecar, token, ranges, postings);
    if (tokens.size() > 1) {
        std::stable_sort(postings.begin(), postings.end(),
                         [](const Posting& left, const Posting& right) { return left.rowID < right.rowID; });
        std::vector<Posting> merged;
        merged.reserve(postings.size());
        for (const Posting& posting : postings) {
            if (!merged.empty() && merged.back().rowID == posting.rowID)
                merged.back().weightedHits += posting.weightedHits;
            else
                merged.push_back(posting);
        }
        postings = std::move(merged);
    }
    return postings;
}

// The row ranges of `blocks` (ascending), adjacent blocks joined.
std::vector<RowRange> rangesOf(std::span<const std::size_t> blocks, std::uint32_t rowsPerBlock)
{
    std::vector<RowRange> ranges;
    for (const std::size_t block : blocks) {
        const std::uint64_t first = std::uint64_t{block} * rowsPerBlock;
        if (!ranges.empty() && ranges.back().end == first)
            ranges.back().end = first + rowsPerBlock;
        else
            ranges.push_back({first, first + rowsPerBlock});
    }
    return ranges;
}

// Runs `work(index)` for every reader, each on a thread of its own (the first on the calling
// thread). A reader's error (the sidecar changed or broke under it) reaches the caller.
template <typename Work> void inParallel(std::size_t count, const Work& work)
{
    std::vector<std::exception_ptr> failures(count);
    const auto guarded = [&](std::size_t index) {
        try {
            work(index);
        } catch (...) {
            failures[index] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t index = 1; index < count; ++index)
            helpers.emplace_back(guarded, index);
        guarded(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

// Fewer unknown blocks than this are read on the calling thread alone.
constexpr std::size_t parallelFromBlocks = 64;

// Reads the term's blocks that are not known (never read, or changed since), the readers
// splitting them between them when there are many.
void readUnknownBlocks(const std::vector<const Xapian::Database*>& readers, const std::vector<std::string>& tokens,
                       std::span<const std::uint32_t> doubledLengths, std::vector<TermBlock>& blocks, std::uint32_t rowsPerBlock)
{
    std::vector<std::size_t> unknown;
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        if (!blocks[block].isKnown())
            unknown.push_back(block);
    }
    if (unknown.empty())
        return;
    const std::size_t shares = unknown.size() < parallelFromBlocks ? 1 : readers.size();
    inParallel(shares, [&](std::size_t share) {
        const std::size_t begin = unknown.size() * share / shares;
        const std::size_t end = unknown.size() * (share + 1) / shares;
        const std::span<const std::size_t> mine(unknown.data() + begin, end - begin);
        const std::vector<Posting> postings = postingsIn(*readers[share], tokens, rangesOf(mine, rowsPerBlock));
        // The postings come in row order, so each block's rows come together.
        auto posting = postings.begin();
        for (const std::size_t block : mine) {
            RelevanceBlockBounds::BlockReading reading;
            for (; posting != postings.end() && posting->rowID / rowsPerBlock == block; ++posting)
                reading.add({posting->weightedHits, doubledLengths[posting->rowID]});
            blocks[block] = reading.finish();
        }
    });
}

// A block that may hold rows of the page, with the bound of their scores.
struct Candidate {
    double bound = 0;
    std::size_t block = 0;
};

// The best `wanted` rows, worst on top.
class BestRows {
public:
    explicit BestRows(std::size_t wanted) : wanted_(wanted) { }

    bool isFull() const { return rows_.size() == wanted_; }
    // Whether a row of the block could still enter.
    bool admits(const Candidate& candidate, std::uint32_t rowsPerBlock) const
    {
        if (!isFull())
            return true;
        const Scored& worst = rows_.top();
        const std::uint64_t lastRow = (std::uint64_t{candidate.block} + 1) * rowsPerBlock - 1;
        return candidate.bound > worst.score || (candidate.bound == worst.score && lastRow > worst.rowID);
    }
    void offer(const Scored& row)
    {
        if (!isFull()) {
            rows_.push(row);
        } else if (better(row, rows_.top())) {
            rows_.pop();
            rows_.push(row);
        }
    }
    std::size_t size() const { return rows_.size(); }
    // Best first.
    std::vector<std::int64_t> rowIDs(std::size_t count)
    {
        std::vector<std::int64_t> best(rows_.size());
        for (auto row = best.rbegin(); row != best.rend(); ++row) {
            *row = rows_.top().rowID;
            rows_.pop();
        }
        best.resize(std::min(count, best.size()));
        return best;
    }

private:
    std::size_t wanted_;
    std::priority_queue<Scored, std::vector<Scored>, decltype(&better)> rows_{&better};
};

// Scores the rows of `blocks` (ascending) that hold every term.
void scoreBlocks(const Xapian::Database& sidecar, const std::vector<std::vector<std::string>>& tokens, const std::vector<double>& idf,
                 double avgdl, std::span<const std::uint32_t> doubledLengths, std::span<const std::size_t> blocks,
                 std::uint32_t rowsPerBlock, BestRows& best)
{
    const std::vector<RowRange> ranges = rangesOf(blocks, rowsPerBlock);
    std::vector<std::vector<Posting>> postings;
    for (const std::vector<std::string>& termTokens : tokens)
        postings.push_back(postingsIn(sidecar, termTokens, ranges));
    const std::size_t termCount = postings.size();
    std::vector<std::size_t> cursor(termCount, 0);
    std::vector<std::uint32_t> hits(termCount, 0);
    for (const Posting& lead : postings.front()) {
        bool everyTerm = true;
        hits[0] = lead.weightedHits;
        for (std::size_t index = 1; index < termCount && everyTerm; ++index) {
            const std::vector<Posting>& list = postings[index];
            std::size_t& at = cursor[index];
            while (at < list.size() && list[at].rowID < lead.rowID)
                ++at;
            everyTerm = at < list.size() && list[at].rowID == lead.rowID;
            if (everyTerm)
                hits[index] = list[at].weightedHits;
        }
        if (!everyTerm)
            continue;
        double score = 0.0;
        for (std::size_t index = 0; index < termCount; ++index)
            score += termPart(idf[index], hits[index], doubledLengths[lead.rowID], avgdl);
        best.offer({score, lead.rowID});
    }
}

} // namespace

RelevanceRanking::Page RelevanceRanking::best(const std::vector<const Xapian::Database*>& readers, const std::vector<Term>& terms,
                                              Totals totals, std::span<const std::uint32_t> doubledLengths, RelevanceBlockBounds& bounds,
                                              std::size_t count)
{
    if (terms.empty() || totals.rowCount <= 0 || readers.empty())
        return {};
    const std::uint32_t rowsPerBlock = bounds.rowsPerBlock();
    const Xapian::Database& sidecar = *readers.front();
    std::vector<std::vector<std::string>> tokens;
    std::vector<std::vector<TermBlock>*> termBlocks;
    for (const Term& term : terms) {
        tokens.push_back(tokensOf(sidecar, term));
        termBlocks.push_back(&bounds.blocksOf(term.token, term.isPrefix));
    }
    for (std::size_t term = 0; term < terms.size(); ++term)
        readUnknownBlocks(readers, tokens[term], doubledLengths, *termBlocks[term], rowsPerBlock);

    const double avgdl = static_cast<double>(totals.tokenCount) / static_cast<double>(totals.rowCount);
    std::vector<double> idf;
    for (const std::vector<TermBlock>* blocks : termBlocks) {
        std::int64_t hits = 0;
        for (const TermBlock& block : *blocks)
            hits += block.rows;
        double termIDF = std::log((totals.rowCount - hits + 0.5) / (hits + 0.5));
        if (termIDF <= 0.0)
            termIDF = 1e-6;
        idf.push_back(termIDF);
    }

    // Every block where each term has a row, best bound first; of equal bounds the newer block,
    // whose rows win the ties.
    std::vector<Candidate> candidates;
    for (std::size_t block = 0; block < bounds.blockCount(); ++block) {
        double bound = 0.0;
        bool everyTerm = true;
        for (std::size_t term = 0; term < terms.size() && everyTerm; ++term) {
            const TermBlock& termBlock = (*termBlocks[term])[block];
            everyTerm = termBlock.rows > 0;
            double best = 0.0;
            for (const RelevanceBlockBounds::RowCounts& row : termBlock.bestRows())
                best = std::max(best, termPart(idf[term], row.weightedHits, row.doubledLength, avgdl));
            bound += best;
        }
        if (everyTerm)
            candidates.push_back({bound, block});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& left, const Candidate& right) {
        return left.bound > right.bound || (left.bound == right.bound && left.block > right.block);
    });

    // One row more than asked says whether the page holds every match. The blocks are read in
    // batches in row order, each pass over a term's postings serving the whole batch: at first as
    // many blocks as may fill the page, then twice as many as before each time.
    BestRows best(count + 1);
    std::size_t next = 0;
    std::size_t batchSize = 0;
    while (next < candidates.size() && best.admits(candidates[next], rowsPerBlock)) {
        std::vector<std::size_t> batch;
        std::size_t mayHold = 0;
        while (next < candidates.size() && (batch.size() < batchSize || mayHold < count + 1)
               && best.admits(candidates[next], rowsPerBlock)) {
            const std::size_t block = candidates[next++].block;
            std::uint32_t fewest = TermBlock::unknown;
            for (const std::vector<TermBlock>* blocks : termBlocks)
                fewest = std::min(fewest, (*blocks)[block].rows);
            mayHold += fewest;
            batch.push_back(block);
        }
        batchSize = batch.size() * 2;
        std::sort(batch.begin(), batch.end());
        scoreBlocks(sidecar, tokens, idf, avgdl, doubledLengths, batch, rowsPerBlock, best);
    }
    Page page;
    page.holdsEveryMatch = !best.isFull();
    page.rowIDs = best.rowIDs(count);
    return page;
}

} // namespace tavlo
