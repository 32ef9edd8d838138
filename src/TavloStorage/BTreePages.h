// The pages of one b-tree of a damaged database file, found by reading the file's interior pages
// from the tree's root down, without SQLite and without the file's schema.
//
// A page that is no b-tree page (overwritten, or a pointer-map page) ends its branch; a child
// pointer outside the file or seen before is not followed. SQLite's recovery guesses a cut-off
// page's tree from the pages that point to it, and a pointer-map page of a file that vacuums
// itself can read as an interior page: walked from a known root, a tree takes only its own pages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tavlo::BTreePages {

// Every page of the tree rooted at `root`, interior and leaf, in the order found; none when the
// file cannot be read. `pageSize` is the file's page size in bytes.
std::vector<std::int64_t> of(const std::filesystem::path& file, std::int64_t pageSize, std::int64_t root);

} // namespace tavlo::BTreePages
