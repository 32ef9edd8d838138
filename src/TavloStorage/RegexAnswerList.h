// One pattern's remembered answers in RegexMatchMemo, kept in the order they were stored.
//
// The texts are copied one after the other into chunks of `chunkBytes` (a longer text gets a
// chunk of its own), so the texts a page stored lie in memory in the order the page asks for them
// again. A lookup first compares the text with the entry after the last one found or stored (and,
// after a text found elsewhere, with the entry it would have tried before); only when those hold
// other texts is the text hashed and looked up in an open-addressed table of entry numbers, kept
// at most half full. Not synchronised: the memo holds its lock around every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class RegexAnswerList {
    struct Entry {
        const char* text;
        std::uint32_t length;
        std::uint32_t hash;
        bool matched;

        std::string_view view() const { return {text, length}; }
    };

public:
    static constexpr std::size_t chunkBytes = std::size_t{64} << 10;
    // What one entry takes besides its text at most, just after the entry list or the table has
    // doubled: two places in the list and four in the table.
    static constexpr std::size_t entryTableBytes = 2 * sizeof(Entry) + 4 * sizeof(std::uint32_t);

    // The answer stored for exactly this text, if any.
    std::optional<bool> find(std::string_view text);
    bool contains(std::string_view text) const;
    // The bytes of storage a text adds that is not held yet: none while the present chunk has
    // room for it, else those of the chunk it starts.
    std::size_t chunkBytesFor(std::string_view text) const;
    // Keeps the answer of a text that is not held yet.
    void store(std::string_view text, bool matched);

private:
    static constexpr std::uint32_t emptySlot = UINT32_MAX;

    static std::uint32_t hashOf(std::string_view text);
    std::optional<std::size_t> indexOf(std::string_view text, std::uint32_t hash) const;
    const char* copied(std::string_view text);
    void place(std::uint32_t entry);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_; // a power of two of them, emptySlot or an entry's number
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* free_ = nullptr; // the unused end of the present chunk
    std::size_t freeBytes_ = 0;
    std::size_t next_ = 0; // the entry the next lookup tries first
    std::size_t resume_ = 0; // and the one it tries second
};

} // namespace tavlo
