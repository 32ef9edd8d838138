#include "TavloStorage/RelevanceRanking.h"

#include <xapian.h>

#include <algorithm>
#include <cmath>

namespace tavlo {

namespace {

struct Posting {
    std::uint32_t rowID = 0;
    std::uint32_t weightedHits = 0; // twice the body hits plus the extra hits
    std::uint32_t doubledLength = 0;
};

void appendPostings(const Xapian::Database& sidecar, const std::string& term, std::vector<Posting>& postings)
{
    for (Xapian::PostingIterator posting = sidecar.postlist_begin(term); posting != sidecar.postlist_end(term); ++posting)
        postings.push_back({*posting, posting.get_wdf(), posting.get_doclength()});
}

// The rows holding the term, by row id, with its weighted hits summed over every token it covers.
std::vector<Posting> postingsOf(const Xapian::Database& sidecar, const RelevanceRanking::Term& term)
{
    std::vector<Posting> postings;
    if (!term.isPrefix) {
        appendPostings(sidecar, term.token, postings);
        return postings;
    }
    std::size_t tokenCount = 0;
    for (Xapian::TermIterator token = sidecar.allterms_begin(term.token); token != sidecar.allterms_end(term.token); ++token) {
        appendPostings(sidecar, *token, postings);
        ++tokenCount;
    }
    if (tokenCount > 1) {
        std::stable_sort(postings.begin(), postings.end(), [](const Posting& left, const Posting& right) { return left.rowID < right.rowID; });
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

RelevanceRanking::RelevanceRanking(const Xapian::Database& sidecar, const std::vector<Term>& terms, Totals totals)
{
    if (terms.empty() || totals.rowCount <= 0)
        return;
    // FTS5's constants and operations, written as it writes them.
    const double k1 = 1.2;
    const double b = 0.75;
    const double avgdl = static_cast<double>(totals.tokenCount) / static_cast<double>(totals.rowCount);

    std::vector<std::vector<Posting>> postings;
    std::vector<double> idf;
    postings.reserve(terms.size());
    for (const Term& term : terms) {
        postings.push_back(postingsOf(sidecar, term));
        const std::int64_t hits = static_cast<std::int64_t>(postings.back().size());
        double termIDF = std::log((totals.rowCount - hits + 0.5) / (hits + 0.5));
        if (termIDF <= 0.0)
            termIDF = 1e-6;
        idf.push_back(termIDF);
    }

    std::vector<std::size_t> cursor(terms.size(), 0);
    std::vector<double> frequency(terms.size(), 0);
    scored_.reserve(postings.front().size());
    for (const Posting& lead : postings.front()) {
        bool everyTerm = true;
        frequency[0] = lead.weightedHits * 0.5;
        for (std::size_t index = 1; index < terms.size() && everyTerm; ++index) {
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
        const double D = static_cast<double>(static_cast<int>(lead.doubledLength / 2));
        double score = 0.0;
        for (std::size_t index = 0; index < terms.size(); ++index)
            score += idf[index] * ((frequency[index] * (k1 + 1.0)) / (frequency[index] + k1 * (1 - b + b * D / avgdl)));
        scored_.push_back({score, lead.rowID});
    }
}

std::vector<std::int64_t> RelevanceRanking::best(std::size_t count)
{
    count = std::min(count, scored_.size());
    const auto better = [](const Scored& left, const Scored& right) {
        return left.score > right.score || (left.score == right.score && left.rowID > right.rowID);
    };
    std::partial_sort(scored_.begin(), scored_.begin() + static_cast<std::ptrdiff_t>(count), scored_.end(), better);
    std::vector<std::int64_t> rowIDs;
    rowIDs.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        rowIDs.push_back(scored_[index].rowID);
    return rowIDs;
}

} // namespace tavlo
