// One pattern's remembered answers: texts in chunks, an entry list in storing order, a hash table.
#include "TavloStorage/RegexAnswerList.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>

namespace tavlo {

namespace {

constexpr std::size_t smallestTable = 16;

} // namespace

std::optional<bool> RegexAnswerList::find(std::string_view text)
{
    // A page read again asks in storing order: the entry after the last answer is the likely one,
    // and one comparison settles it without hashing the text. A text found elsewhere is either
    // where the reading now goes on or one stored earlier by another clip (a duplicate): the next
    // lookup tries both places.
    for (const std::size_t guess : {next_, resume_}) {
        if (guess < entries_.size() && entries_[guess].view() == text) {
            next_ = guess + 1;
            resume_ = entries_.size();
            return entries_[guess].matched;
        }
    }
    const std::optional<std::size_t> found = indexOf(text, hashOf(text));
    if (!found)
        return std::nullopt;
    resume_ = next_;
    next_ = *found + 1;
    return entries_[*found].matched;
}

bool RegexAnswerList::contains(std::string_view text) const
{
    return indexOf(text, hashOf(text)).has_value();
}

std::size_t RegexAnswerList::chunkBytesFor(std::string_view text) const
{
    if (text.size() <= freeBytes_)
        return 0;
    return std::max(text.size(), chunkBytes);
}

void RegexAnswerList::store(std::string_view text, bool matched)
{
    assert(!contains(text) && "a text is stored once");
    assert(text.size() < UINT32_MAX && entries_.size() < UINT32_MAX - 1);
    if ((entries_.size() + 1) * 2 > slots_.size()) {
        slots_.assign(std::max(smallestTable, slots_.size() * 2), emptySlot);
        for (std::size_t entry = 0; entry < entries_.size(); ++entry)
            place(static_cast<std::uint32_t>(entry));
    }
    entries_.push_back(
        Entry{.text = copied(text), .length = static_cast<std::uint32_t>(text.size()), .hash = hashOf(text), .matched = matched});
    place(static_cast<std::uint32_t>(entries_.size() - 1));
    next_ = entries_.size();
    resume_ = entries_.size();
}

std::uint32_t RegexAnswerList::hashOf(std::string_view text)
{
    // The table never has more than 2^32 places, so the low half of the hash serves as the whole.
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
}

std::optional<std::size_t> RegexAnswerList::indexOf(std::string_view text, std::uint32_t hash) const
{
    if (slots_.empty())
        return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = slots_[slot];
        if (entry == emptySlot)
            return std::nullopt;
        if (entries_[entry].hash == hash && entries_[entry].view() == text)
            return entry;
    }
}

const char* RegexAnswerList::copied(std::string_view text)
{
    if (text.empty())
        return "";
    if (text.size() > freeBytes_) {
        const std::size_t size = chunkBytesFor(text);
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        // A text longer than a chunk has one to itself; the present chunk stays for the next ones.
        if (text.size() > chunkBytes) {
            std::memcpy(chunks_.back().get(), text.data(), text.size());
            return chunks_.back().get();
        }
        free_ = chunks_.back().get();
        freeBytes_ = size;
    }
    char* const copy = free_;
    std::memcpy(copy, text.data(), text.size());
    free_ += text.size();
    freeBytes_ -= text.size();
    return copy;
}

void RegexAnswerList::place(std::uint32_t entry)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = entries_[entry].hash & mask;
    while (slots_[slot] != emptySlot)
        slot = (slot + 1) & mask;
    slots_[slot] = entry;
}

} // namespace tavlo
