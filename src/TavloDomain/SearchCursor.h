// Where the next page of a search starts.
//
// Its meaning depends on the page that produced it, so it is only ever handed back with the query
// that produced it: on pages in recency order it is a clip's recency sequence number and the next
// page holds only smaller ones; on pages in a scope's own order or by relevance it is the number of
// rows already returned, the offset of the next page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tavlo {

struct SearchCursor {
    std::int64_t beforeRecencySeq;

    bool operator==(const SearchCursor&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SearchCursor> {
    std::size_t operator()(const tavlo::SearchCursor& cursor) const noexcept { return std::hash<std::int64_t>{}(cursor.beforeRecencySeq); }
};
