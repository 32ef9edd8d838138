// The remembered answers of tavlo_regexp, per pattern and text.
#include "TavloStorage/RegexMatchMemo.h"

#include "Platform/Concurrency/Locked.h"
#include "TavloStorage/RegexAnswerList.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace tavlo {
namespace {

// What a pattern takes besides its text and its answers: its list, its map node, its smallest table.
constexpr std::size_t patternOverheadBytes = 256;
static_assert(RegexAnswerList::entryTableBytes <= RegexMatchMemo::entryOverheadBytes);

// Looks patterns up by string_view, without copying them into a key.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

using AnswersByPattern = std::unordered_map<std::string, RegexAnswerList, TextHash, std::equal_to<>>;

} // namespace

struct RegexMatchMemo::State {
    struct Memo {
        AnswersByPattern byPattern;
        // The pattern asked for last: a page asks about one pattern thousands of times in a row.
        AnswersByPattern::value_type* lastAsked = nullptr;
        std::size_t bytes = 0;

        RegexAnswerList* answersFor(std::string_view pattern)
        {
            if (lastAsked != nullptr && lastAsked->first == pattern)
                return &lastAsked->second;
            const auto found = byPattern.find(pattern);
            if (found == byPattern.end())
                return nullptr;
            lastAsked = &*found;
            return &found->second;
        }

        // The bytes keeping the text would add, to the answers of its pattern if there are any, else
        // as the pattern's first.
        static std::size_t costOf(std::string_view pattern, std::string_view text, const RegexAnswerList* answers)
        {
            if (answers == nullptr)
                return patternOverheadBytes + pattern.size() + entryOverheadBytes + RegexAnswerList().chunkBytesFor(text);
            return entryOverheadBytes + answers->chunkBytesFor(text);
        }

        void clear()
        {
            byPattern.clear();
            lastAsked = nullptr;
            bytes = 0;
        }
    };
    Locked<Memo> memo;
};

RegexMatchMemo& RegexMatchMemo::shared()
{
    static RegexMatchMemo memo;
    return memo;
}

RegexMatchMemo::RegexMatchMemo() : state_(std::make_unique<State>())
{
}

RegexMatchMemo::~RegexMatchMemo() = default;

std::optional<bool> RegexMatchMemo::find(std::string_view pattern, std::string_view text)
{
    return state_->memo.withLock([&](State::Memo& memo) -> std::optional<bool> {
        RegexAnswerList* answers = memo.answersFor(pattern);
        if (answers == nullptr)
            return std::nullopt;
        return answers->find(text);
    });
}

void RegexMatchMemo::store(std::string_view pattern, std::string_view text, bool matched)
{
    state_->memo.withLock([&](State::Memo& memo) {
        RegexAnswerList* answers = memo.answersFor(pattern);
        // Two connections may have tested the same text at once.
        if (answers != nullptr && answers->contains(text))
            return;
        // A text that would not fit even an empty memo is not kept (and empties nothing).
        if (State::Memo::costOf(pattern, text, nullptr) > capacityBytes)
            return;
        if (memo.bytes + State::Memo::costOf(pattern, text, answers) > capacityBytes) {
            memo.clear();
            answers = nullptr;
        }
        const std::size_t cost = State::Memo::costOf(pattern, text, answers);
        if (answers == nullptr) {
            auto& added = *memo.byPattern.try_emplace(std::string(pattern)).first;
            memo.lastAsked = &added;
            answers = &added.second;
        }
        answers->store(text, matched);
        memo.bytes += cost;
    });
}

std::size_t RegexMatchMemo::byteCount() const
{
    return state_->memo.withLock([](const State::Memo& memo) { return memo.bytes; });
}

} // namespace tavlo
