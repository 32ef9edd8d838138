// The diff: tokens of both texts, each turned into a number that equal tokens share (canonically
// equivalent tokens are numbered by their composed form), the shortest edit script over those
// numbers, then one walk over both token lists that writes removed, inserted and unchanged runs,
// joining neighbours of one kind as it goes.
#include "TavloPanelUI/Lifts/TextDiff.h"

#include "TavloPanelUI/Lifts/ShortestEditScript.h"
#include "TavloPanelUI/Lifts/TextDiffTokens.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Normalization.h"

#include <functional>
#include <unordered_map>

namespace tavlo {

namespace {

struct TokenKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Numbers tokens so that two tokens get one number exactly when they are canonically equal.
class TokenNumbering {
public:
    std::vector<std::int32_t> number(const std::vector<std::string_view>& tokens)
    {
        std::vector<std::int32_t> numbers;
        numbers.reserve(tokens.size());
        for (std::string_view token : tokens)
            numbers.push_back(ASCIIBytes::isASCII(token) ? numberOf(token) : numberOf(normalized(token, NormalizationForm::nfc)));
        return numbers;
    }

private:
    std::unordered_map<std::string, std::int32_t, TokenKeyHash, std::equal_to<>> numbers_;

    std::int32_t numberOf(std::string_view key)
    {
        if (const auto found = numbers_.find(key); found != numbers_.end())
            return found->second;
        const auto next = static_cast<std::int32_t>(numbers_.size());
        numbers_.emplace(std::string(key), next);
        return next;
    }
};

void append(std::vector<TextDiff::Run>& runs, TextDiff::Kind kind, std::string_view text)
{
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().kind == kind) {
        runs.back().text += text;
        return;
    }
    runs.push_back({kind, std::string(text)});
}

TextDiff wholeTextsReplaced(std::string_view before, std::string_view after)
{
    TextDiff result;
    append(result.runs, TextDiff::Kind::removed, before);
    append(result.runs, TextDiff::Kind::inserted, after);
    return result;
}

// Removals at a position come before insertions, and insertions before the next unchanged token:
// a replaced word reads as the old word removed, then the new one inserted. An unchanged token
// takes the after text's spelling.
TextDiff mergeRuns(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after,
                   const ShortestEditScript& script)
{
    TextDiff result;
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size();) {
        if (script.removed[i] || j >= after.size()) {
            append(result.runs, TextDiff::Kind::removed, before[i++]);
        } else if (script.inserted[j]) {
            append(result.runs, TextDiff::Kind::inserted, after[j++]);
        } else {
            append(result.runs, TextDiff::Kind::same, after[j++]);
            ++i;
        }
    }
    for (; j < after.size(); ++j)
        append(result.runs, TextDiff::Kind::inserted, after[j]);
    return result;
}

} // namespace

std::vector<std::string> TextDiff::tokens(std::string_view text)
{
    const std::vector<std::string_view> views = TextDiffTokens::split(text);
    return {views.begin(), views.end()};
}

TextDiff TextDiff::diff(std::string_view before, std::string_view after)
{
    const std::vector<std::string_view> beforeTokens = TextDiffTokens::split(before);
    const std::vector<std::string_view> afterTokens = TextDiffTokens::split(after);
    if (beforeTokens.size() > tokenLimit || afterTokens.size() > tokenLimit)
        return wholeTextsReplaced(before, after);

    TokenNumbering numbering;
    const std::vector<std::int32_t> beforeNumbers = numbering.number(beforeTokens);
    const std::vector<std::int32_t> afterNumbers = numbering.number(afterTokens);
    return mergeRuns(beforeTokens, afterTokens, ShortestEditScript::find(beforeNumbers, afterNumbers, maximumEditDistance));
}

} // namespace tavlo
