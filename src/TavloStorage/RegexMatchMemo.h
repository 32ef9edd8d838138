// What a pattern of tavlo_regexp answered for a text, remembered for the next time it is asked.
//
// A smart pinboard with a regular expression tests the newest clips one by one until a page is
// full: at a million clips, some fourteen thousand texts per page, each through ICU. Asked again
// (the pinboard reopened, the next keystroke's page), nearly every text is one tested before. The
// memo keys each answer by the pattern and the whole text, so an edited clip, whose text differs,
// is simply tested again: the answers are exactly the expression's. Only definite answers are
// kept, never a search that ran out of time. Shared by every connection of the process and
// bounded by the bytes it holds: once full it is emptied whole.
//
// A page read again asks for its texts in the order it asked the first time, which is the order
// they were stored in. So a lookup first compares the text with the entry after the one the
// pattern answered last, and only when that is another text hashes it and looks it up.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {

class RegexMatchMemo {
public:
    // The most bytes the memo holds: the texts' storage, plus a fixed charge per entry and per
    // pattern that covers its places in the memo's tables.
    static constexpr std::size_t capacityBytes = std::size_t{8} << 20;
    static constexpr std::size_t entryOverheadBytes = 64;

    static RegexMatchMemo& shared();

    // Not const: a lookup moves the pattern's place in its entries.
    std::optional<bool> find(std::string_view pattern, std::string_view text);
    // A text whose entry alone would exceed the capacity is not kept.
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
