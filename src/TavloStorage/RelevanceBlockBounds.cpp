#include "TavloStorage/RelevanceBlockBounds.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

RelevanceBlockBounds::RelevanceBlockBounds(std::uint32_t rowsPerBlock) : rowsPerBlock_(rowsPerBlock)
{
    assert(rowsPerBlock > 0);
}

void RelevanceBlockBounds::follow(std::size_t rowCount, const std::optional<std::vector<std::uint32_t>>& changedRows)
{
    const std::size_t blocks = (rowCount + rowsPerBlock_ - 1) / rowsPerBlock_;
    if (!changedRows) {
        terms_.clear();
        blockCount_ = blocks;
        return;
    }
    // The last block known so far may have grown too.
    const std::size_t grownFrom = std::min(blockCount_ == 0 ? 0 : blockCount_ - 1, blocks);
    blockCount_ = blocks;
    for (KeptTerm& term : terms_) {
        for (const std::uint32_t row : *changedRows) {
            const std::size_t block = row / rowsPerBlock_;
            if (block < grownFrom)
                term.blocks[block] = TermBlock{};
        }
        term.blocks.resize(grownFrom);
        term.blocks.resize(blocks);
    }
}

std::vector<RelevanceBlockBounds::TermBlock>& RelevanceBlockBounds::blocksOf(std::string_view token, bool isPrefix)
{
    std::string key(token);
    if (isPrefix)
        key += '*';
    ++uses_;
    auto kept = std::find_if(terms_.begin(), terms_.end(), [&](const KeptTerm& term) { return term.key == key; });
    if (kept == terms_.end()) {
        if (terms_.size() < keptTerms) {
            kept = terms_.insert(terms_.end(), KeptTerm{});
        } else {
            kept = std::min_element(terms_.begin(), terms_.end(),
                                    [](const KeptTerm& left, const KeptTerm& right) { return left.lastUse < right.lastUse; });
        }
        kept->key = std::move(key);
        kept->blocks.assign(blockCount_, TermBlock{});
    }
    kept->lastUse = uses_;
    return kept->blocks;
}

void RelevanceBlockBounds::BlockReading::add(RowCounts row)
{
    const std::uint32_t bucket = std::min(row.weightedHits, hitCounts);
    shortest_[bucket] = std::min(shortest_[bucket], row.doubledLength);
    mostHits_ = std::max(mostHits_, row.weightedHits);
    ++rows_;
}

RelevanceBlockBounds::TermBlock RelevanceBlockBounds::BlockReading::finish() const
{
    // From the most hits down, a row is kept only where it is shorter than every row with more.
    std::vector<RowCounts> unbeaten;
    std::uint32_t shorterThan = std::numeric_limits<std::uint32_t>::max();
    for (std::uint32_t bucket = hitCounts + 1; bucket-- > 0;) {
        if (shortest_[bucket] >= shorterThan)
            continue;
        shorterThan = shortest_[bucket];
        // The last count stands for every hit count above it: the most of them bounds them all.
        unbeaten.push_back({bucket == hitCounts ? mostHits_ : bucket, shortest_[bucket]});
    }
    std::reverse(unbeaten.begin(), unbeaten.end());
    TermBlock block;
    block.rows = rows_;
    // Past the handful kept, the rows with the most hits are merged into one that beats them all.
    if (unbeaten.size() > TermBlock::bestKept) {
        const auto merged = unbeaten.begin() + TermBlock::bestKept - 1;
        const RowCounts beatingAll{unbeaten.back().weightedHits, merged->doubledLength};
        unbeaten.erase(merged, unbeaten.end());
        unbeaten.push_back(beatingAll);
    }
    std::copy(unbeaten.begin(), unbeaten.end(), block.best.begin());
    block.bestCount = static_cast<std::uint8_t>(unbeaten.size());
    return block;
}

} // namespace tavlo
