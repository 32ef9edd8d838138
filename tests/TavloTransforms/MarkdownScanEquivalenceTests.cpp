// The Markdown reader's scans are written to be linear; here each is compared with a slow, direct
// reading of its rules on 100,000 random short lines: the inline parser with a transcription
// that rescans from every opener, and the line scanners with the ICU regular expressions they
// stand for.
#include "RichTextTesting.h"

#include "TavloTransforms/MarkdownParser.h"
#include "TavloTransforms/MarkdownPatterns.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>

#include <cctype>
#include <memory>
#include <random>

namespace tavlo {
namespace {

constexpr int linesCompared = 100'000;
// A fixed seed makes each run draw the same lines, so a failure repeats. The other two tests add 1
// and 2 to it to get streams of their own.
constexpr std::uint32_t seed = 20240611;

// The inline parser read word for word: every scan restarts at its opener. Lines are ASCII, so
// every byte is a character.
class ReferenceInlineParser {
public:
    // The depth is 0 for a whole line and grows by one for each link label or emphasis content
    // parsed inside it.
    ReferenceInlineParser(std::string characters, int depth) : c_(std::move(characters)), depth_(depth) { }

    // Reads one construct per turn and gathers plain characters in pending_ until another element
    // or the end flushes them. Every branch moves position forward, so the loop ends. Call it once
    // per object, because output_ isn't cleared and a second call would add the same elements
    // again.
    std::vector<RichInline> parse()
    {
        std::size_t position = 0;
        while (position < c_.size()) {
            const char character = c_[position];
            if (character == '\\') {
                // Only punctuation can be escaped: "\*" gives a bare star, while "\a" keeps its
                // backslash and the letter is read on the next turn.
                if (position + 1 < c_.size() && std::ispunct(static_cast<unsigned char>(c_[position + 1]))) {
                    pending_ += c_[position + 1];
                    position += 2;
                } else {
                    pending_ += '\\';
                    position += 1;
                }
            } else if (character == '`') {
                if (auto span = codeSpan(position)) {
                    append(RichInline::code(span->first));
                    position = span->second;
                } else {
                    // A run without a partner becomes text as a whole. If only one backtick were
                    // passed, the second one in "``a`" would open a shorter span and pair with the
                    // last.
                    const std::size_t run = runLength(position);
                    pending_ += c_.substr(position, run);
                    position += run;
                }
            } else if (character == '<') {
                if (auto content = autolink(position)) {
                    // An at sign without a colon marks an address, which gets the mailto scheme.
                    // Content with a colon already names its scheme.
                    const bool address = content->find('@') != std::string::npos && content->find(':') == std::string::npos;
                    append(RichInline::link((address ? "mailto:" : "") + *content, {RichInline::text(*content)}));
                    position += content->size() + 2;
                } else {
                    pending_ += '<';
                    position += 1;
                }
            } else if (character == '!' && position + 1 < c_.size() && c_[position + 1] == '[') {
                // The label starts at the bracket after the exclamation mark. Its parsed inlines
                // are reduced to plain text, as an image keeps only a string. On failure just the
                // mark becomes text, and the bracket is then tried as an ordinary link.
                if (auto found = link(position + 1)) {
                    std::string alt;
                    for (const RichInline& element : found->label)
                        appendPlainText(element, alt);
                    append(RichInline::image(found->destination, alt));
                    position = found->end;
                } else {
                    pending_ += '!';
                    position += 1;
                }
            } else if (character == '[') {
                if (auto found = link(position)) {
                    append(RichInline::link(found->destination, found->label));
                    position = found->end;
                } else {
                    pending_ += '[';
                    position += 1;
                }
            } else if (character == '*' || character == '_' || character == '~') {
                if (auto span = emphasis(position)) {
                    append(span->first);
                    position = span->second;
                } else {
                    const std::size_t run = runLength(position);
                    pending_ += c_.substr(position, run);
                    position += run;
                }
            } else {
                pending_ += character;
                position += 1;
            }
        }
        flush();
        return output_;
    }

private:
    struct Link {
        std::vector<RichInline> label;
        std::string destination;
        std::size_t end;
    };

    static bool isLetterOrNumber(char character) { return std::isalnum(static_cast<unsigned char>(character)) != 0; }
    static bool isWhite(char character) { return std::isspace(static_cast<unsigned char>(character)) != 0; }

    std::size_t runLength(std::size_t position) const
    {
        std::size_t end = position;
        while (end < c_.size() && c_[end] == c_[position])
            ++end;
        return end - position;
    }

    // Makes one text element of everything gathered so far and none when nothing was. The
    // comparison sees element boundaries, so text split in two would count as a difference.
    void flush()
    {
        if (!pending_.empty())
            output_.push_back(RichInline::text(pending_));
        pending_.clear();
    }

    void append(RichInline element)
    {
        flush();
        output_.push_back(std::move(element));
    }

    // The closing run must be exactly as long as the opening one; other runs are passed whole and
    // belong to the code. In "``a`b``" the single backtick at 3 is skipped, the pair at 5 closes,
    // and the result is "a`b" with 7 as the next position.
    std::optional<std::pair<std::string, std::size_t>> codeSpan(std::size_t at) const
    {
        const std::size_t length = runLength(at);
        const std::size_t start = at + length;
        if (start >= c_.size())
            return std::nullopt;
        std::size_t position = start;
        while (position < c_.size()) {
            if (c_[position] != '`') {
                ++position;
                continue;
            }
            const std::size_t run = runLength(position);
            if (run == length) {
                std::string code = c_.substr(start, position - start);
                std::replace(code.begin(), code.end(), '\n', ' ');
                // One space goes from each side, and only if both sides have one, so "  a "
                // becomes " a". Code made of spaces alone keeps them all.
                if (code.size() >= 2 && code.front() == ' ' && code.back() == ' ' && code.find_first_not_of(' ') != std::string::npos)
                    code = code.substr(1, code.size() - 2);
                return std::pair{code, position + length};
            }
            position += run;
        }
        return std::nullopt;
    }

    // The search accepts a match anywhere, so covering the text is left to the anchors in each
    // pattern. A pattern that fails to compile counts as no match.
    static bool fullyMatches(const char* pattern, const std::string& text)
    {
        UErrorCode status = U_ZERO_ERROR;
        // The matcher reads the subject in place, so it must outlive the search.
        const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(text);
        icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), subject, 0, status);
        return U_SUCCESS(status) && matcher.find(status);
    }

    // The content ends at the first closing angle bracket and may hold neither a space nor another
    // opening one. A scheme needs 2 to 32 characters before its colon, so "ab:c" is a link and
    // "a:b" isn't. Returns the content without its brackets.
    std::optional<std::string> autolink(std::size_t at) const
    {
        std::size_t position = at + 1;
        while (position < c_.size() && c_[position] != '>') {
            if (c_[position] == '<' || c_[position] == ' ')
                return std::nullopt;
            ++position;
        }
        if (position >= c_.size())
            return std::nullopt;
        const std::string content = c_.substr(at + 1, position - at - 1);
        if (fullyMatches("^[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\\s]*$", content) || fullyMatches("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$", content))
            return content;
        return std::nullopt;
    }

    // Expects the opening bracket at this position and returns the position just after the closing
    // parenthesis. The label's end is found first, then the destination, then an optional title.
    std::optional<Link> link(std::size_t at) const
    {
        int count = 0;
        std::size_t position = at;
        std::optional<std::size_t> close;
        while (position < c_.size()) {
            const char character = c_[position];
            if (character == '\\') {
                // The escaped character is passed unseen, so an escaped bracket doesn't count. At
                // the end of the line this steps one past the size, which the loop condition
                // allows for.
                position += 2;
                continue;
            }
            if (character == '`') {
                const auto span = codeSpan(position);
                // Brackets inside code don't count. Without a span only one backtick is passed,
                // not the whole run as in parse(), so the rest of the run is tried again as a
                // shorter opener.
                position = span ? span->second : position + 1;
                continue;
            }
            if (character == '[')
                ++count;
            // The count is 1 after the opening bracket, so nested pairs balance out: in "[a[b]c]"
            // the first closing bracket brings it from 2 to 1 and the second to 0.
            if (character == ']' && --count == 0) {
                close = position;
                break;
            }
            ++position;
        }
        if (!close || *close + 1 >= c_.size() || c_[*close + 1] != '(')
            return std::nullopt;
        position = *close + 2;
        while (position < c_.size() && c_[position] == ' ')
            ++position;
        std::string destination;
        // In the angle form everything up to the next closing angle bracket is taken as it stands,
        // spaces and backslashes included.
        if (position < c_.size() && c_[position] == '<') {
            const std::size_t end = c_.find('>', position + 1);
            if (end == std::string::npos)
                return std::nullopt;
            destination = c_.substr(position + 1, end - position - 1);
            position = end + 1;
        } else {
            // A bare destination ends at a space or at a closing parenthesis that has no partner
            // in it. For "(a(b))" the inner closing one finds a count of 1 and is kept, the outer
            // finds 0 and stops, leaving "a(b)".
            int parentheses = 0;
            while (position < c_.size() && c_[position] != ' ') {
                const char character = c_[position];
                // Here a backslash yields to any character after it, not just punctuation as in
                // running text. As the last character it stands for itself.
                if (character == '\\') {
                    destination += position + 1 < c_.size() ? c_[position + 1] : '\\';
                    position += 2;
                    continue;
                }
                if (character == '(')
                    ++parentheses;
                if (character == ')' && parentheses-- == 0)
                    break;
                destination += character;
                ++position;
            }
            position = std::min(position, c_.size());
        }
        while (position < c_.size() && c_[position] == ' ')
            ++position;
        // A title must close with the quote that opened it. It is checked for form only, since
        // Link has no place for it.
        if (position < c_.size() && (c_[position] == '"' || c_[position] == '\'')) {
            const std::size_t end = c_.find(c_[position], position + 1);
            if (end == std::string::npos)
                return std::nullopt;
            position = end + 1;
            while (position < c_.size() && c_[position] == ' ')
                ++position;
        }
        // An empty destination passes: in "[a]()" the bare loop stops at once and this test finds
        // the parenthesis.
        if (position >= c_.size() || c_[position] != ')')
            return std::nullopt;
        const std::string label = c_.substr(at + 1, *close - at - 1);
        // Labels are parsed down to depth 15; below that a label stays one piece of raw text,
        // which bounds the recursion.
        std::vector<RichInline> inlines =
            depth_ + 1 <= 15 ? ReferenceInlineParser(label, depth_ + 1).parse() : std::vector<RichInline>{RichInline::text(label)};
        return Link{inlines, destination, position + 1};
    }

    std::optional<std::pair<RichInline, std::size_t>> emphasis(std::size_t at) const
    {
        // Emphasis found at depth 15 still opens, and its content is parsed at depth 16, where
        // this test leaves every further mark as text.
        if (depth_ > 15)
            return std::nullopt;
        const char delimiter = c_[at];
        const std::size_t run = runLength(at);
        // Two delimiters are taken as soon as there are two, so "***a***" opens with a pair and
        // closes at the first pair after the letter. The result is strong text "*a" followed by a
        // plain star.
        std::size_t width = run >= 2 ? 2 : 1;
        if (delimiter == '~') {
            // Strikethrough needs exactly two tildes; one, or three and more, stay text.
            if (run != 2)
                return std::nullopt;
            width = 2;
        }
        const std::size_t start = at + width;
        if (start >= c_.size() || isWhite(c_[start]))
            return std::nullopt;
        // An underscore after a letter or digit doesn't open, so names like "a_b_c" stay whole.
        if (delimiter == '_' && at > 0 && isLetterOrNumber(c_[at - 1]))
            return std::nullopt;
        const std::string closing(width, delimiter);
        // Starting one past the first character keeps the content from being empty: "****" finds
        // no closing pair and becomes text.
        std::size_t position = start + 1;
        while (position < c_.size()) {
            if (c_[position] == '`') {
                if (const auto span = codeSpan(position)) {
                    position = span->second;
                    continue;
                }
            }
            if (c_[position] == '\\') {
                position += 2;
                continue;
            }
            if (c_.compare(position, width, closing) == 0 && !isWhite(c_[position - 1])) {
                const std::size_t after = position + width;
                // An underscore closes only at the end of a word, and a single delimiter doesn't
                // close while another follows it. In "*a**" the star at 2 is passed, the one at 3
                // closes, and the content is "a*".
                if (after < c_.size()
                    && ((delimiter == '_' && isLetterOrNumber(c_[after])) || (width == 1 && c_[after] == delimiter && delimiter != '~'))) {
                    position = after;
                    continue;
                }
                // The content is parsed as a line of its own, so its first character has no
                // neighbour on the left for the underscore rule to look at.
                const std::vector<RichInline> content = ReferenceInlineParser(c_.substr(start, position - start), depth_ + 1).parse();
                const RichInline::Kind kind = delimiter == '~' ? RichInline::Kind::strike
                    : width == 2                               ? RichInline::Kind::strong
                                                               : RichInline::Kind::emphasis;
                return std::pair{RichInline::mark(kind, content), after};
            }
            ++position;
        }
        return std::nullopt;
    }

    std::string c_;
    int depth_;
    std::string pending_;
    std::vector<RichInline> output_;
};

// The length counts alphabet entries, from 0 up to and including the longest; an entry may be
// several bytes. The engine's numbers are used directly because the standard fixes them, but not
// what its distributions make of them.
std::string randomLine(std::mt19937& random, const std::vector<std::string>& alphabet, std::size_t longest)
{
    std::string line;
    const std::size_t length = random() % (longest + 1);
    for (std::size_t index = 0; index < length; ++index)
        line += alphabet[random() % alphabet.size()];
    return line;
}

TEST(MarkdownScanEquivalence, InlineParserAnswersAsItsRulesReadDirectly)
{
    // The star, the backtick and both square brackets are listed twice, so each is drawn 2 times
    // in 24 and more constructs get a chance to close.
    const std::vector<std::string> alphabet{"*", "_", "~", "[", "]", "(", ")", "<",  ">", "!", "\\", "`",
                                            " ", "a", "b", ":", "@", ".", "'", "\"", "*", "`", "[",  "]"};
    std::mt19937 random(seed);
    std::cout << "seed " << seed << "\n";
    for (int count = 0; count < linesCompared; ++count) {
        const std::string line = randomLine(random, alphabet, 80);
        const SegmentedText segmented(line);
        const std::vector<RichInline> fast = MarkdownParser::parseInlines(CharacterView(segmented), 0);
        const std::vector<RichInline> direct = ReferenceInlineParser(line, 0).parse();
        ASSERT_EQ(fast, direct) << "line: " << line << "\nfast: " << described(fast) << "\ndirect: " << described(direct);
    }
}

TEST(MarkdownScanEquivalence, InlineParserAnswersAlikeOnceItKeepsAnswers)
{
    // Long lines dense in openers make the walks long enough that the parser starts keeping
    // their answers part way through; the answers must not change.
    const std::vector<std::string> openers{"[", "[", "*", "*", "_", "(", ")", "]", "`", "``", "\\", " ", "a", "<", ">"};
    constexpr std::uint32_t openersSeed = seed + 2;
    std::mt19937 random(openersSeed);
    std::cout << "seed " << openersSeed << "\n";
    // Far fewer lines than above, since the reference rescans from every opener and its cost
    // climbs steeply with length.
    for (int count = 0; count < 300; ++count) {
        const std::string line = randomLine(random, openers, 300);
        const SegmentedText segmented(line);
        const std::vector<RichInline> fast = MarkdownParser::parseInlines(CharacterView(segmented), 0);
        const std::vector<RichInline> direct = ReferenceInlineParser(line, 0).parse();
        ASSERT_EQ(fast, direct) << "line: " << line;
    }
}

// A compiled ICU pattern used as the reference of one scanner.
class Pattern {
public:
    // Compiles once for all lines. The check is an EXPECT because the fatal assertions return from
    // the function, which a constructor doesn't allow.
    explicit Pattern(const char* pattern)
    {
        UErrorCode status = U_ZERO_ERROR;
        pattern_.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, status));
        EXPECT_TRUE(U_SUCCESS(status)) << pattern;
    }

    bool found(const std::string& text) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(text);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(subject, status));
        return matcher->find(status);
    }

    // Removes the first match and returns text without one unchanged. With the closing hashes
    // pattern "a # #" becomes "a #", because the match must reach the end of the line.
    std::string withoutFirstMatch(const std::string& text) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(text);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(subject, status));
        std::string result;
        matcher->replaceFirst("", status).toUTF8String(result);
        return result;
    }

private:
    std::unique_ptr<icu::RegexPattern> pattern_;
};

TEST(MarkdownScanEquivalence, LineScannersAnswerAsTheirRegularExpressions)
{
    using namespace MarkdownPatterns;
    // ICU's classes reach beyond ASCII: the no-break space counts as white space, U+0663 as a
    // digit, and U+2028 and U+0085 end a line for the dot and the dollar sign. A scanner that knew
    // only the ASCII forms would differ here.
    const std::vector<std::string> alphabet{"#", "#",      " ", " ", "\t", "\u00A0",   "\u2028", "\v", "\u0085", "\r", "\f",
                                            "|", "-",      ":", "*", "_",  "[",        "]",      "(",  ")",      "a",  "Z",
                                            "1", "\u0663", ".", "+", "@",  "\xC3\xA7", "*",      "_",  "]",      "("};
    const struct {
        const char* pattern;
        bool (*scanner)(std::string_view);
    } finders[] = {
        {"^:?-+:?$", isAlignmentCell},
        {"^[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\\s]*$", isSchemeAutolink},
        {"^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$", isAddressAutolink},
        {"^#{1,6} \\S", startsLikeHeading},
        {"^([-*+]|\\d{1,3}[.)]) \\S", startsLikeListItem},
        {"^\\|.*\\|$", isPipeRow},
        {"\\[[^\\]]+\\]\\([^)\\s]+\\)", containsLink},
        {"(\\*\\*|__)\\S.*?\\S?(\\*\\*|__)", containsStrong},
    };
    // Kept in the order of finders, as one index picks both the scanner and its pattern.
    std::vector<Pattern> patterns;
    for (const auto& finder : finders)
        patterns.emplace_back(finder.pattern);
    const Pattern closingHashes("\\s+#+$");
    std::mt19937 random(seed + 1);
    std::cout << "seed " << seed + 1 << "\n";
    for (int count = 0; count < linesCompared; ++count) {
        // Short lines let the anchored patterns match now and then; a long random line would
        // hardly ever fit them.
        const std::string line = randomLine(random, alphabet, 12);
        // PrintToString escapes control characters, which would otherwise be invisible in the
        // message.
        ASSERT_EQ(withoutClosingHashes(line), closingHashes.withoutFirstMatch(line)) << "line: " << ::testing::PrintToString(line);
        for (std::size_t index = 0; index < patterns.size(); ++index)
            ASSERT_EQ(finders[index].scanner(line), patterns[index].found(line))
                << finders[index].pattern << " on " << ::testing::PrintToString(line);
    }
}

} // namespace
} // namespace tavlo
