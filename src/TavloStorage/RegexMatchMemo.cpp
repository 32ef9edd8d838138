// The remembered answers of tavlo_regexp, per pattern and text.
#include "TavloStorage/RegexMatchMemo.h"

#include "Platform/Concurrency/Locked.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace tavlo {
namespace {

// Looks texts up by string_view, without copying them into a key.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

using Answers = std::unordered_map<std::string, bool, TextHash, std::equal_to<>>;

} // namespace

struct RegexMatchMemo::State {
    struct Memo {
        std::unordered_map<std::string, Answers, TextHash, std::equal_to<>> byPattern;
        std::size_t bytes = 0;
    };
    Locked<Memo> memo;
};

RegexMatchMemo& RegexMatchMemo::shared()
{
    static RegexMatchMemo memo;
    return memo;
}

RegexMatchMemo::RegexMatchMemo() : state_(std::make_unique<State>()) {}

RegexMatchMemo::~RegexMatchMemo() = default;

std::optional<bool> RegexMatchMemo::find(std::string_view pattern, std::string_view text) const
{
    return state_->memo.withLock([&](const State::Memo& memo) -> std::optional<bool> {
        const auto answers = memo.byPattern.find(pattern);
        if (answers == memo.byPattern.end())
            return std::nullopt;
        const auto answer = answers->second.find(text);
        if (answer == answers->second.end())
            return std::nullopt;
        return answer->second;
    });
}

void RegexMatchMemo::store(std::string_view pattern, std::string_view text, bool matched)
{
    const std::size_t cost = text.size() + entryOverheadBytes;
    state_->memo.withLock([&](State::Memo& memo) {
        if (memo.bytes + cost > capacityBytes) {
            memo.byPattern.clear();
            memo.bytes = 0;
        }
        auto answers = memo.byPattern.find(pattern);
        if (answers == memo.byPattern.end()) {
            answers = memo.byPattern.emplace(std::string(pattern), Answers()).first;
            memo.bytes += pattern.size() + entryOverheadBytes;
        }
        if (answers->second.emplace(std::string(text), matched).second)
            memo.bytes += cost;
    });
}

std::size_t RegexMatchMemo::byteCount() const
{
    return state_->memo.withLock([](const State::Memo& memo) { return memo.bytes; });
}

} // namespace tavlo
