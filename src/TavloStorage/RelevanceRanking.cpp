#include "TavloStorage/RelevanceRanking.h"

#include <xapian.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

namespace tavlo {

namespace {

struct Posting {
    std::uint32_t rowID = 0;
    std::uint32_t weightedHits = 0; // twice the body hits plus the extra hits
};

// The row ids [first, end) one reader covers.
struct RowRange {
    Xapian::docid first = 1;
    Xapian::docid end = 1;
};

// Room for the postings of `termFrequency` rows spread evenly over the ids, of which the range
// covers its share: a page at a million clips collects hundreds of thousands, and growing the
// list step by step copies them again and touches fresh memory each time.
std::size_t expectedPostings(Xapian::doccount termFrequency, RowRange range, Xapian::docid lastRowID)
{
    if (lastRowID == 0)
        return 0;
    const double share = static_cast<double>(range.end - range.first) / static_cast<double>(lastRowID);
    return static_cast<std::size_t>(static_cast<double>(termFrequency) * std::min(share, 1.0) * 1.05) + 64;
}

void appendPostings(const Xapian::Database& sidecar, const std::string& term, RowRange range, std::vector<Posting>& postings)
{
    Xapian::PostingIterator posting = sidecar.postlist_begin(term);
    const Xapian::PostingIterator last = sidecar.postlist_end(term);
    if (range.first > 1)
        posting.skip_to(range.first);
    for (; posting != last && *posting < range.end; ++posting)
        postings.push_back({*posting, posting.get_wdf()});
}

// The rows of the range holding the term, by row id, with its weighted hits summed over every
// token it covers.
std::vector<Posting> postingsOf(const Xapian::Database& sidecar, const RelevanceRanking::Term& term, RowRange range)
{
    std::vector<Posting> postings;
    const Xapian::docid lastRowID = sidecar.get_lastdocid();
    if (!term.isPrefix) {
        postings.reserve(expectedPostings(sidecar.get_termfreq(term.token), range, lastRowID));
        appendPostings(sidecar, term.token, range, postings);
        return postings;
    }
    std::vector<std::string> tokens;
    Xapian::doccount termFrequency = 0;
    for (Xapian::TermIterator token = sidecar.allterms_begin(term.token); token != sidecar.allterms_end(term.token); ++token) {
        tokens.push_back(*token);
        termFrequency += token.get_termfreq();
    }
    postings.reserve(expectedPostings(termFrequency, range, lastRowID));
    for (const std::string& token : tokens)
        appendPostings(sidecar, token, range, postings);
    const std::size_t tokenCount = tokens.size();
    if (tokenCount > 1) {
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

} // namespace

struct RelevanceRanking::Part {
    std::vector<std::vector<Posting>> postings; // per term
    std::vector<Scored> scored;

    void collect(const Xapian::Database& sidecar, const std::vector<Term>& terms, RowRange range)
    {
        for (const Term& term : terms)
            postings.push_back(postingsOf(sidecar, term, range));
    }

    // FTS5's constants and operations, written as it writes them.
    void score(const std::vector<double>& idf, double avgdl, std::span<const std::uint32_t> doubledLengths)
    {
        const double k1 = 1.2;
        const double b = 0.75;
        const std::size_t termCount = postings.size();
        std::vector<std::size_t> cursor(termCount, 0);
        std::vector<double> frequency(termCount, 0);
        scored.reserve(postings.front().size());
        for (const Posting& lead : postings.front()) {
            bool everyTerm = true;
            frequency[0] = lead.weightedHits * 0.5;
            for (std::size_t index = 1; index < termCount && everyTerm; ++index) {
                const std::vector<Posting>& list = postings[index];
                std::size_t& at = cursor[index];
                while (at < list.size() && list[at].rowID < lead.rowID)
                    ++at;
                everyTerm = at < list.size() && list[at].rowID == lead.rowID;
                if (everyTerm)
                    frequency[index] = list[at].weightedHits * 0.5;
            }
            if (!everyTerm)
                continue;
            const double D = static_cast<double>(static_cast<int>(doubledLengths[lead.rowID] / 2));
            double score = 0.0;
            for (std::size_t index = 0; index < termCount; ++index)
                score += idf[index] * ((frequency[index] * (k1 + 1.0)) / (frequency[index] + k1 * (1 - b + b * D / avgdl)));
            scored.push_back({score, lead.rowID});
        }
    }
};

RelevanceRanking::RelevanceRanking(const std::vector<const Xapian::Database*>& readers, const std::vector<Term>& terms, Totals totals,
                                   std::span<const std::uint32_t> doubledLengths)
{
    if (terms.empty() || totals.rowCount <= 0 || readers.empty())
        return;
    // Each reader covers an equal share of the row ids, on a thread of its own (the first on the
    // calling thread); the parts meet only for the terms' row counts.
    const Xapian::docid lastRowID = readers.front()->get_lastdocid();
    const Xapian::docid share = lastRowID / static_cast<Xapian::docid>(readers.size()) + 1;
    std::vector<Part> parts(readers.size());
    std::vector<RowRange> ranges;
    for (std::size_t index = 0; index < readers.size(); ++index) {
        const Xapian::docid first = 1 + share * static_cast<Xapian::docid>(index);
        ranges.push_back({first, index + 1 == readers.size() ? lastRowID + 1 : first + share});
    }
    // A reader's error (the sidecar changed or broke under it) reaches the caller.
    const auto inParallel = [&](const auto& work) {
        std::vector<std::exception_ptr> failures(parts.size());
        const auto guarded = [&](std::size_t index) {
            try {
                work(index);
            } catch (...) {
                failures[index] = std::current_exception();
            }
        };
        {
            std::vector<std::jthread> helpers;
            for (std::size_t index = 1; index < parts.size(); ++index)
                helpers.emplace_back(guarded, index);
            guarded(0);
        }
        for (const std::exception_ptr& failure : failures) {
            if (failure)
                std::rethrow_exception(failure);
        }
    };
    inParallel([&](std::size_t index) { parts[index].collect(*readers[index], terms, ranges[index]); });

    const double avgdl = static_cast<double>(totals.tokenCount) / static_cast<double>(totals.rowCount);
    std::vector<double> idf;
    for (std::size_t term = 0; term < terms.size(); ++term) {
        std::int64_t hits = 0;
        for (const Part& part : parts)
            hits += static_cast<std::int64_t>(part.postings[term].size());
        double termIDF = std::log((totals.rowCount - hits + 0.5) / (hits + 0.5));
        if (termIDF <= 0.0)
            termIDF = 1e-6;
        idf.push_back(termIDF);
    }
    inParallel([&](std::size_t index) {
        parts[index].score(idf, avgdl, doubledLengths);
        // Not needed any more: given back while the other part still scores.
        parts[index].postings = {};
    });

    for (Part& part : parts) {
        matchCount_ += part.scored.size();
        scored_.push_back(std::move(part.scored));
    }
}

std::vector<std::int64_t> RelevanceRanking::best(std::size_t count)
{
    const auto better = [](const Scored& left, const Scored& right) {
        return left.score > right.score || (left.score == right.score && left.rowID > right.rowID);
    };
    // The best `count` of all are among the best `count` of each part. A part is scored in row id
    // order, and equal scores are common (clips of one length that hold a term as often): taken
    // newest first, a row that only ties the worst kept one never displaces it, where taken oldest
    // first nearly every row would.
    std::vector<Scored> candidates;
    for (std::vector<Scored>& part : scored_) {
        const auto partCount = static_cast<std::ptrdiff_t>(std::min(count, part.size()));
        std::partial_sort(part.rbegin(), part.rbegin() + partCount, part.rend(), better);
        candidates.insert(candidates.end(), part.rbegin(), part.rbegin() + partCount);
    }
    count = std::min(count, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count), candidates.end(), better);
    std::vector<std::int64_t> rowIDs;
    rowIDs.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        rowIDs.push_back(candidates[index].rowID);
    return rowIDs;
}

} // namespace tavlo
