// The clip libraries the search benchmarks share: generated once, with bulk SQL matching the schema
// and the clip repository's own full-text writer, and cached by size in the cache folder. Clips
// spread over three years up to `searchBenchNow`, 40% prose, 20% code, 20% links, 20% short
// snippets, from 24 applications; the word "project" in about a fifth of them and "zephyrine" in
// one clip of every 10,000; for relevance pages "quarterly" in 5% and "shared" in 48%.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <filesystem>

namespace tavlo::bench {

// The newest clip's time, fixed for the whole run.
Timestamp searchBenchNow();

// The cached library of `count` clips (its support folder's database file), built on first use
// and settled as cachedLibrary settles it.
std::filesystem::path searchLibrary(const std::filesystem::path& cacheFolder, std::int64_t count);

} // namespace tavlo::bench
