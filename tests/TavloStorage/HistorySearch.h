// What a plain search of the whole history finds in a test library, newest first: for suites that
// store clips through the real repositories and check that search finds them.
#pragma once

#include "Platform/Concurrency/Spawn.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/SearchRepository.h"

#include <string>
#include <vector>

namespace tavlo::testing {

inline std::vector<ClipSummary> searchHistory(LibraryFixture& library, const std::string& text)
{
    return syncWait(SearchRepository(library.database, library.time)
                        .search(SearchQuery{.text = text,
                                            .filters = {},
                                            .scope = SearchScope(SearchScope::Case::history),
                                            .limit = 60,
                                            .cursor = std::nullopt,
                                            .sort = SearchSort::recency,
                                            .scopeSort = std::nullopt}))
        .items;
}

} // namespace tavlo::testing
