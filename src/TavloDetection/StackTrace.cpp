// The marker search, the header lines, the frame rules and the vote.
#include "TavloDetection/StackTrace.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDetection/CharacterWalk.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tavlo::StackTrace {

namespace {

constexpr std::size_t stackTraceLinesRead = 400;
constexpr std::int64_t fewestFrames = 2;

// In the order that breaks ties.
constexpr std::array<std::string_view, 8> languages{"python", "go", "rust", "java", "javascript", "ruby", "swift", "native"};

// Searched in the raw text, hence the indentation before "at". A text with none of these is not
// read line by line, so a new header or frame rule needs a marker here that its lines contain.
constexpr std::array<std::string_view, 11> markers{
    "Traceback", "goroutine ", "panicked at", "    at ", "\tat ", "\nat ", "File \"", ".rb:", ".go:", " 0x", ".swift:",
};

// The result indexes the vote counts. A name missing from languages would give languages.size(),
// one past the last count, so each name frameLanguage returns must be listed there.
std::size_t languagePosition(std::string_view language)
{
    return static_cast<std::size_t>(std::ranges::find(languages, language) - languages.begin());
}

bool containsText(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Every character numeric, and at least one.
bool isNumeric(std::string_view text)
{
    if (text.empty())
        return false;
    CharacterWalk walk(text);
    while (std::optional<std::string_view> character = walk.next()) {
        if (!hasNumericType(firstCodePoint(*character)))
            return false;
    }
    return true;
}

// Expects a trimmed line, since the tests look at its very start and end: "goroutine 1 [running]:"
// gives "go".
std::optional<std::string_view> headerLanguage(std::string_view line)
{
    if (line.starts_with("Traceback (most recent call last)"))
        return "python";
    if (line.starts_with("goroutine ") && line.ends_with("]:"))
        return "go";
    if (line.starts_with("thread '") && containsText(line, "' panicked at"))
        return "rust";
    return std::nullopt;
}

// A numbered crash-log frame: frame number, image name, an address of more than 5 characters.
std::optional<std::string> crashLogFrame(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Takes three space-separated words, then the rest of the line as the fourth: "3  libfoo
    // 0x00007fff main + 12" gives "3", "libfoo", "0x00007fff" and "main + 12".
    while (start < line.size() && parts.size() < 4) {
        start = std::min(line.find_first_not_of(' ', start), line.size());
        if (start == line.size())
            break;
        const std::size_t end = parts.size() == 3 ? line.size() : std::min(line.find(' ', start), line.size());
        parts.push_back(line.substr(start, end - start));
        start = end;
    }
    // The count is tested first, which makes the indexing after it valid. "0x1a2b" with 6
    // characters is long enough, "0x1f2" with 5 is not.
    if (parts.size() < 3 || !isNumeric(parts[0]) || !parts[2].starts_with("0x") || characterLength(parts[2]) <= 5)
        return std::nullopt;
    // The whole line is searched, so "swift" in the image name or in the symbol decides alike.
    return ASCIIBytes::lowercased(line).find("swift") != std::string::npos ? "swift" : "native";
}

} // namespace

bool isJavaScriptFrame(std::string_view line)
{
    if (line.ends_with(')'))
        line.remove_suffix(1);
    // "app.js:10:5" splits at its last colon into column "5" and rest "app.js:10", whose part
    // after the remaining colon is line "10". With a single colon the rest itself must be numeric,
    // so "10:5" passes; an empty part fails.
    const std::size_t lastColon = line.rfind(':');
    if (lastColon == std::string_view::npos)
        return false;
    const std::string_view column = line.substr(lastColon + 1);
    const std::string_view rest = line.substr(0, lastColon);
    const std::size_t previousColon = rest.rfind(':');
    const std::string_view lineNumber = previousColon == std::string_view::npos ? rest : rest.substr(previousColon + 1);
    return isNumeric(lineNumber) && isNumeric(column);
}

std::optional<std::string> frameLanguage(std::string_view line)
{
    // Settles the lines that start with "at ": Java needs a closing parenthesis and a source mark,
    // as in "at a.B.c(B.java:12)". What is neither Java nor JavaScript gives none instead of
    // reaching the tests below.
    if (line.starts_with("at ")) {
        if (line.ends_with(')')
            && (containsText(line, ".java:") || containsText(line, ".kt:") || containsText(line, "(Native Method)")
                || containsText(line, "(Unknown Source)")))
            return "java";
        if (isJavaScriptFrame(line))
            return "javascript";
        return std::nullopt;
    }
    if (line.starts_with("File \"") && containsText(line, "\", line "))
        return "python";
    if (containsText(line, ".rb:") && containsText(line, ":in "))
        return "ruby";
    if (containsText(line, ".go:") && containsText(line, " +0x"))
        return "go";
    // Wants a numeric first character, as in "3 run() at /src/main.swift:12".
    if (containsText(line, ".swift:") && !line.empty() && isNumeric(CharacterWalk(line).next().value_or("")) && containsText(line, " at "))
        return "swift";
    return crashLogFrame(line);
}

std::optional<std::string> language(std::string_view text)
{
    if (std::ranges::none_of(markers, [text](std::string_view marker) { return containsText(text, marker); }))
        return std::nullopt;

    std::array<std::int64_t, languages.size()> frames{};
    std::size_t start = 0;
    std::size_t lineCount = 0;
    while (start < text.size() && lineCount < stackTraceLinesRead) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view rawLine = text.substr(start, end - start);
        start = end + 1;
        if (rawLine.empty())
            continue;
        // Empty lines are not counted, but a line of blanks is, because trimming comes after.
        ++lineCount;
        const std::string_view line = trimmed(rawLine, isSpaceOrTab);
        // Ends the search at once, whatever frames earlier lines voted for.
        if (std::optional<std::string_view> header = headerLanguage(line))
            return std::string(*header);
        if (std::optional<std::string> frame = frameLanguage(line))
            ++frames[languagePosition(*frame)];
    }
    // With 1 Swift and 5 native frames Swift gets 6; left apart, native would win by 5 to 1.
    if (frames[languagePosition("swift")] > 0) {
        frames[languagePosition("swift")] += frames[languagePosition("native")];
        frames[languagePosition("native")] = 0;
    }
    // max_element returns the first of equal maxima, so the order of languages breaks ties.
    // Without a single frame it points at a zero, which the next test refuses.
    const auto best = std::ranges::max_element(frames, [](std::int64_t a, std::int64_t b) { return a < b; });
    if (*best < fewestFrames)
        return std::nullopt;
    return std::string(languages[static_cast<std::size_t>(best - frames.begin())]);
}

} // namespace tavlo::StackTrace
