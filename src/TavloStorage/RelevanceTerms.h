// What the relevance sidecar stores of a full-text row, in one place for the catch-up that writes
// a row from its logged text and the rebuild that writes it from the index's instance view: both
// must give a row the same terms and the same weights.
//
// A row's document carries each token as a term whose hit count weighs a token of the body twice
// and one of the extra column once (bm25(clip_search, 1.0, 0.5), doubled), plus the padding term
// once per token of the extra column, so that the document's length is twice its token count. A
// token longer than Xapian's terms (245 bytes) is kept as its first `keptTokenBytes` bytes.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::RelevanceTerms {

// The sidecar's metadata key for the library's change position it stands at.
inline constexpr const char* markKey = "library_change_position";
inline constexpr std::size_t keptTokenBytes = 240;
inline constexpr std::uint32_t bodyHits = 2;
inline constexpr std::uint32_t extraHits = 1;
inline const std::string paddingTerm = "\x01";

inline std::string keptTerm(std::string_view token)
{
    return std::string(token.substr(0, keptTokenBytes));
}

// The sidecar's document id of a full-text row; nothing beyond the range of Xapian's ids.
inline std::optional<std::uint32_t> documentID(std::int64_t rowID)
{
    if (rowID < 1 || rowID > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(rowID);
}

} // namespace tavlo::RelevanceTerms
