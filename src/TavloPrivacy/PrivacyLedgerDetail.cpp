// Writing and reading the privacy detail texts.
#include "TavloPrivacy/PrivacyLedgerDetail.h"

#include "TavloSupport/DecimalInteger.h"

#include <array>
#include <limits>
#include <span>
#include <vector>

namespace tavlo {

namespace {

using Detail = PrivacyLedgerDetail;
using Kind = LedgerEntry::Kind;

// Whole seconds, the fraction dropped toward zero; a span beyond 64 bits of seconds gives the
// nearest end of the range instead of a wrapped number.
std::string wholeSeconds(Duration duration)
{
    // Integer division drops the fraction: 90.7 s gives 90 and -0.5 s gives 0. The quotient keeps
    // the type of the attosecond count until both range checks have passed, since narrowing it
    // first could wrap.
    const Duration::Attoseconds seconds = duration.attosecondCount() / Duration::attosecondsPerSecond;
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    if (seconds > largest)
        return std::to_string(largest);
    if (seconds < smallest)
        return std::to_string(smallest);
    return std::to_string(static_cast<std::int64_t>(seconds));
}

// One overload for each case of Value, which std::visit demands, so a new case does not compile
// until it has a text. The words and the order of the numbers must match the grammar table below,
// or fromRawValue() cannot read back what rawValue() wrote.
struct TextOf {
    std::string operator()(const Detail::Paused& detail) const
    {
        return detail.duration ? "pause:" + wholeSeconds(*detail.duration) : "pause";
    }
    std::string operator()(const Detail::Forgot& detail) const
    {
        return "forget:" + wholeSeconds(detail.window) + ":" + std::to_string(detail.count);
    }
    std::string operator()(const Detail::Expired& detail) const { return "retention:" + std::to_string(detail.count); }
    std::string operator()(const Detail::WipedAll& detail) const { return "wipe-all:" + std::to_string(detail.count); }
    std::string operator()(const Detail::ErasedUnprotected& detail) const { return "erase-unprotected:" + std::to_string(detail.count); }
    std::string operator()(const Detail::PausedUntilQuit&) const { return "pause-until-quit"; }
    std::string operator()(const Detail::IncognitoOn&) const { return "incognito-on"; }
    std::string operator()(const Detail::ResumedByUser&) const { return "resume"; }
    std::string operator()(const Detail::ResumedAutomatically&) const { return "auto-resume"; }
    std::string operator()(const Detail::ResumedAfterQuit&) const { return "quit-resume"; }
    std::string operator()(const Detail::IncognitoOff&) const { return "incognito-off"; }
};

// Several details share a kind, so the kind alone does not tell them apart: switching incognito on
// counts as paused and off as resumed, and both the full wipe and the erase of unprotected clips
// count as wiped.
struct KindOf {
    Kind operator()(const Detail::Paused&) const { return Kind::paused; }
    Kind operator()(const Detail::Forgot&) const { return Kind::deleted; }
    Kind operator()(const Detail::Expired&) const { return Kind::expired; }
    Kind operator()(const Detail::WipedAll&) const { return Kind::wiped; }
    Kind operator()(const Detail::ErasedUnprotected&) const { return Kind::wiped; }
    Kind operator()(const Detail::PausedUntilQuit&) const { return Kind::paused; }
    Kind operator()(const Detail::IncognitoOn&) const { return Kind::paused; }
    Kind operator()(const Detail::ResumedByUser&) const { return Kind::resumed; }
    Kind operator()(const Detail::ResumedAutomatically&) const { return Kind::resumed; }
    Kind operator()(const Detail::ResumedAfterQuit&) const { return Kind::resumed; }
    Kind operator()(const Detail::IncognitoOff&) const { return Kind::resumed; }
};

using Arguments = std::span<const std::int64_t>;

// One line of the grammar: the word, how many numbers follow it, and the detail they make.
struct Grammar {
    std::string_view word;
    std::size_t argumentCount;
    // Reads its numbers by index without checking, so it may be called only with exactly
    // `argumentCount` of them. Being a plain function pointer, it takes the captureless lambdas
    // and lets the table be constexpr.
    Detail::Value (*make)(Arguments arguments);
};

// A line is picked by word and argument count together, which is why "pause" can stand here twice;
// the order of the lines does not matter while no such pair repeats. The compiler does not ask for
// a line when Value gains a case: without one, the new text is written but not read back.
constexpr std::array<Grammar, 12> grammar{{
    {"pause", 0, [](Arguments) -> Detail::Value { return Detail::Paused{}; }},
    {"pause", 1, [](Arguments numbers) -> Detail::Value { return Detail::Paused{Duration::seconds(numbers[0])}; }},
    {"pause-until-quit", 0, [](Arguments) -> Detail::Value { return Detail::PausedUntilQuit{}; }},
    {"quit-resume", 0, [](Arguments) -> Detail::Value { return Detail::ResumedAfterQuit{}; }},
    {"incognito-on", 0, [](Arguments) -> Detail::Value { return Detail::IncognitoOn{}; }},
    {"resume", 0, [](Arguments) -> Detail::Value { return Detail::ResumedByUser{}; }},
    {"auto-resume", 0, [](Arguments) -> Detail::Value { return Detail::ResumedAutomatically{}; }},
    {"incognito-off", 0, [](Arguments) -> Detail::Value { return Detail::IncognitoOff{}; }},
    {"forget", 2,
     [](Arguments numbers) -> Detail::Value {
         // The window comes first and the count second, as TextOf writes them: "forget:3600:12" is
         // 3600 seconds and 12 clips.
         return Detail::Forgot{Duration::seconds(numbers[0]), numbers[1]};
     }},
    {"retention", 1, [](Arguments numbers) -> Detail::Value { return Detail::Expired{numbers[0]}; }},
    {"wipe-all", 1, [](Arguments numbers) -> Detail::Value { return Detail::WipedAll{numbers[0]}; }},
    {"erase-unprotected", 1, [](Arguments numbers) -> Detail::Value { return Detail::ErasedUnprotected{numbers[0]}; }},
}};

} // namespace

std::optional<PrivacyLedgerDetail> PrivacyLedgerDetail::fromRawValue(std::string_view text)
{
    // Every ":" splits, empty parts included, so "resume:" has an empty argument and fails.
    const std::size_t headEnd = text.find(':');
    // Without a colon `headEnd` is npos: the head is then the whole text and the loop below does
    // not run.
    const std::string_view head = text.substr(0, headEnd);
    std::vector<std::int64_t> numbers;
    for (std::size_t start = headEnd; start != std::string_view::npos;) {
        const std::size_t end = text.find(':', start + 1);
        // In "forget:3600:12" the colons are at 6 and 11, so the first turn reads 4 characters
        // from 7, "3600". On the last turn `end` is npos and the length comes out far too large,
        // which substr cuts to the rest of the text, "12".
        const std::optional<std::int64_t> number = decimalInteger(text.substr(start + 1, end - start - 1));
        // One unreadable argument rejects the whole text.
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        start = end;
    }
    for (const Grammar& line : grammar) {
        // "resume:5" has a known word but one number too many, so no line matches.
        if (line.word == head && line.argumentCount == numbers.size())
            return PrivacyLedgerDetail(line.make(numbers));
    }
    return std::nullopt;
}

std::string PrivacyLedgerDetail::rawValue() const
{
    return std::visit(TextOf{}, value_);
}

LedgerEntry::Kind PrivacyLedgerDetail::kind() const
{
    return std::visit(KindOf{}, value_);
}

} // namespace tavlo
