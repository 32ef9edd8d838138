#include "TavloStorage/RelevanceBlockBounds.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

RelevanceBlockBounds::RelevanceBlockBounds(std::uint32_t rowsPerBlock) : rowsPerBlock_(rowsPerBlock)
{
    assert(rowsPerBlock > 0);
}

void RelevanceBlockBounds::follow(std::span<const std::uint32_t> lengths, const std::optional<std::vector<std::uint32_t>>& changedRows)
{
    const std::size_t blocks = (lengths.size() + rowsPerBlock_ - 1) / rowsPerBlock_;
    if (!changedRows) {
        shortest_.clear();
        terms_.clear();
        measureBlocksFrom(lengths, 0);
        return;
    }
    // The last block known so far may have grown too.
    const std::size_t grownFrom = std::min(shortest_.empty() ? 0 : shortest_.size() - 1, blocks);
    std::vector<std::size_t> changedBlocks;
    changedBlocks.reserve(changedRows->size());
    for (const std::uint32_t row : *changedRows) {
        const std::size_t block = row / rowsPerBlock_;
        if (block < grownFrom)
            changedBlocks.push_back(block);
    }
    std::sort(changedBlocks.begin(), changedBlocks.end());
    changedBlocks.erase(std::unique(changedBlocks.begin(), changedBlocks.end()), changedBlocks.end());
    for (const std::size_t block : changedBlocks)
        measureBlock(lengths, block);
    measureBlocksFrom(lengths, grownFrom);
    for (KeptTerm& term : terms_) {
        for (const std::size_t block : changedBlocks)
            term.blocks[block] = TermBlock{};
        term.blocks.resize(std::min(term.blocks.size(), grownFrom));
        term.blocks.resize(blocks);
    }
}

void RelevanceBlockBounds::measureBlocksFrom(std::span<const std::uint32_t> lengths, std::size_t firstBlock)
{
    const std::size_t blocks = (lengths.size() + rowsPerBlock_ - 1) / rowsPerBlock_;
    shortest_.resize(blocks);
    for (std::size_t block = firstBlock; block < blocks; ++block)
        measureBlock(lengths, block);
}

void RelevanceBlockBounds::measureBlock(std::span<const std::uint32_t> lengths, std::size_t block)
{
    const std::size_t first = block * rowsPerBlock_;
    const std::size_t end = std::min(lengths.size(), first + rowsPerBlock_);
    std::uint32_t shortest = noRows;
    // A length of 0 is no row: no posting can name it.
    for (std::size_t row = first; row < end; ++row) {
        if (lengths[row] != 0)
            shortest = std::min(shortest, lengths[row]);
    }
    shortest_[block] = shortest;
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
        kept->blocks.assign(shortest_.size(), TermBlock{});
    }
    kept->lastUse = uses_;
    return kept->blocks;
}

} // namespace tavlo
