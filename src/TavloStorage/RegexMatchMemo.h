// What a pattern of tavlo_regexp answered for a text, remembered for the next time it is asked.
//
// A smart pinboard with a regular expression tests the newest clips one by one until a page is
// full: at a million clips, some fourteen thousand texts per page, each through ICU. Asked again
// (the pinboard reopened, the next keystroke's page), nearly every text is one tested before. The
// memo keys each answer by the pattern and the whole text, so an edited clip, whose text differs,
// is simply tested again: the answers are exactly the expression's. Only definite answers are
// kept, never a search that ran out of time. Shared by every connection of the process and
// bounded by the bytes it holds: once full it is emptied whole.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {

class RegexMatchMemo {
public:
    // Texts and patterns held, with a fixed charge per entry for the table's own memory.
    static constexpr std::size_t capacityBytes = std::size_t{8} << 20;
    static constexpr std::size_t entryOverheadBytes = 64;

    static RegexMatchMemo& shared();

    std::optional<bool> find(std::string_view pattern, std::string_view text) const;
    void store(std::string_view pattern, std::string_view text, bool matched);
    std::size_t byteCount() const;

    RegexMatchMemo();
    ~RegexMatchMemo();
    RegexMatchMemo(const RegexMatchMemo&) = delete;
    RegexMatchMemo& operator=(const RegexMatchMemo&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tavlo
