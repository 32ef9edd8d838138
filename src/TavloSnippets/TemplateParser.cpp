// The template parser, in the order the language is read: braces, placeholders, their nodes, and
// included snippets parsed in place into the same nodes and inputs.
//
// Failures carry the byte position of their placeholder's brace in the text being parsed; each
// inclusion replaces it with its own position, and the top-level parse turns the last one into a
// count of characters, so characters are counted once, and only for a failure.
#include "TavloSnippets/TemplateParser.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDomain/TemplateSyntaxError.h"
#include "TavloSnippets/CanonicalText.h"
#include "TavloSnippets/TemplateDateFormat.h"
#include "TavloSnippets/TemplateDateOffset.h"
#include "TavloSnippets/TemplateEngine.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tavlo {

namespace {

using Case = TemplateSyntaxError::Case;

constexpr std::array<std::string_view, 9> placeholderNames{"date",   "time",  "datetime", "clipboard", "clip",
                                                           "cursor", "input", "choice",   "snippet"};

std::string lowercaseName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLowercase);
    return lower;
}

std::string_view trimmedArgument(std::string_view text)
{
    return trimmed(text, isSpaceOrTab);
}

std::vector<std::string> trimmedParts(std::string_view argument, std::size_t maxSplits)
{
    std::vector<std::string> parts = splitUnescaped(argument, "|", maxSplits);
    for (std::string& part : parts)
        part = std::string(trimmedArgument(part));
    return parts;
}

} // namespace

struct TemplateParser::Placeholder {
    std::string_view name; // as written
    std::optional<std::string_view> argument; // raw, between ":" and "}"; none without ":"
    std::string_view text; // from "{" through "}"
    std::size_t end; // just after "}"
};

struct TemplateParser::Failure {
    Case errorCase;
    std::string text;
    std::size_t position; // of the brace, in the text being parsed
};

// Where the argument that starts at each position ends: at the first line break or "}" that no
// backslash escapes, walking code points with an escape flag that starts clear. A line break ends
// the walk even right after a backslash. Built once per text, right to left, the first time an
// argument is scanned, so a text of many unclosed arguments is still read in linear time.
class TemplateParser::ArgumentEnds {
public:
    explicit ArgumentEnds(std::string_view text) : text_(text) { }

    // The position of the "}" or line break that ends the argument starting at `start`; the text's
    // size when it runs to the end.
    std::size_t end(std::size_t start)
    {
        if (stops_.empty())
            build();
        return stops_[start];
    }

private:
    void build()
    {
        const std::size_t size = text_.size();
        stops_.assign(size + 1, size);
        std::size_t after = size; // where the next code point starts
        std::size_t afterNext = size; // where the one after it starts
        bool lineBreakAfter = false; // whether the next code point is a line break
        for (std::size_t position = size; position-- > 0;) {
            if (isUTF8ContinuationByte(text_[position]))
                continue;
            const char32_t codePoint = codePointAt(position);
            const bool lineBreak = isNewline(codePoint);
            if (codePoint == U'}' || lineBreak)
                stops_[position] = position;
            else if (codePoint == U'\\')
                stops_[position] = lineBreakAfter ? after : stops_[afterNext];
            else
                stops_[position] = stops_[after];
            afterNext = after;
            after = position;
            lineBreakAfter = lineBreak;
        }
    }

    char32_t codePointAt(std::size_t position) const
    {
        const auto byte = static_cast<unsigned char>(text_[position]);
        if (byte < 0x80)
            return byte;
        return decodeCodePoint(text_, position).value_or(U'\uFFFD');
    }

    std::string_view text_;
    std::vector<std::size_t> stops_;
};

Template TemplateParser::parse(std::string_view text, const SnippetResolver* resolver)
{
    const std::string valid = repairedUTF8(text);
    TemplateParser parser;
    try {
        parser.parseNodes(valid, {}, resolver);
    } catch (const Failure& failure) {
        const auto offset = static_cast<std::int64_t>(characterCount(std::string_view(valid).substr(0, failure.position)));
        throw TemplateSyntaxError(failure.errorCase, failure.text, offset);
    }
    parser.flushLiteral();
    return Template{std::move(parser.nodes_), std::move(parser.inputs_)};
}

void TemplateParser::parseNodes(std::string_view text, const std::vector<std::string>& chain, const SnippetResolver* resolver)
{
    ArgumentEnds ends(text);
    std::size_t literalStart = 0;
    for (std::size_t brace = text.find('{'); brace != std::string_view::npos; brace = text.find('{', brace + 1)) {
        appendLiteral(text.substr(literalStart, brace - literalStart));
        literalStart = brace;
        if (brace + 1 < text.size() && text[brace + 1] == '{') {
            // The second brace is not looked at again: "{{{date}" is "{" and a date.
            appendLiteral("{");
            literalStart = ++brace + 1;
            continue;
        }
        const std::optional<Placeholder> placeholder = scanPlaceholder(text, brace, ends);
        if (!placeholder)
            continue;
        nodesFor(*placeholder, brace, chain, resolver);
        literalStart = placeholder->end;
        brace = placeholder->end - 1;
    }
    appendLiteral(text.substr(literalStart));
}

std::optional<TemplateParser::Placeholder> TemplateParser::scanPlaceholder(std::string_view text, std::size_t brace, ArgumentEnds& ends)
{
    std::size_t nameEnd = brace + 1;
    while (nameEnd < text.size() && ASCIIBytes::isLetter(text[nameEnd]))
        ++nameEnd;
    if (nameEnd == brace + 1)
        return std::nullopt;
    const std::string_view name = text.substr(brace + 1, nameEnd - brace - 1);
    const std::string lower = lowercaseName(name);
    const bool known = std::find(placeholderNames.begin(), placeholderNames.end(), lower) != placeholderNames.end();
    const auto unclosed = [&]() -> std::optional<Placeholder> {
        if (known)
            throw Failure{Case::unclosedPlaceholder, {}, brace};
        return std::nullopt;
    };

    if (nameEnd == text.size())
        return unclosed();
    if (text[nameEnd] == '}')
        return Placeholder{name, std::nullopt, text.substr(brace, nameEnd + 1 - brace), nameEnd + 1};
    if (text[nameEnd] != ':')
        return unclosed();
    const std::size_t argumentStart = nameEnd + 1;
    const std::size_t close = ends.end(argumentStart);
    if (close == text.size() || text[close] != '}')
        return unclosed();
    return Placeholder{name, text.substr(argumentStart, close - argumentStart), text.substr(brace, close + 1 - brace), close + 1};
}

void TemplateParser::nodesFor(const Placeholder& placeholder, std::size_t position, const std::vector<std::string>& chain,
                              const SnippetResolver* resolver)
{
    const std::string name = lowercaseName(placeholder.name);
    if (name == "date")
        appendNode(dateNode(TemplateDateKind::date, placeholder.argument, position));
    else if (name == "time")
        appendNode(dateNode(TemplateDateKind::time, placeholder.argument, position));
    else if (name == "datetime")
        appendNode(dateNode(TemplateDateKind::dateTime, placeholder.argument, position));
    else if (name == "clipboard" || name == "clip")
        appendNode(clipboardNode(placeholder, name == "clip" ? 1 : 0, position));
    else if (name == "cursor" && (!placeholder.argument || trimmedArgument(*placeholder.argument).empty()))
        appendNode({TemplateNode::Cursor{}});
    else if (name == "input" && placeholder.argument)
        appendNode(inputNode(placeholder, position));
    else if (name == "choice" && placeholder.argument)
        appendNode(choiceNode(placeholder, position));
    else if (name == "snippet" && placeholder.argument)
        expandSnippet(argumentName(placeholder, position), position, chain, resolver);
    else if (name == "cursor" || name == "input" || name == "choice" || name == "snippet")
        throw invalidArgument(placeholder, position);
    else
        throw Failure{Case::unknownPlaceholder, std::string(placeholder.name), position};
}

TemplateParser::Failure TemplateParser::invalidArgument(const Placeholder& placeholder, std::size_t position)
{
    return Failure{Case::invalidArgument, std::string(placeholder.text), position};
}

// An optional offset after any leading spaces, up to a ":" or white space; then the format, after
// that ":" or the white space, unescaped: {date:+1w:yyyy-MM-dd}, {date: +1w yyyy-MM-dd}.
TemplateNode TemplateParser::dateNode(TemplateDateKind kind, std::optional<std::string_view> argument, std::size_t position)
{
    std::string_view rest = argument.value_or("");
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::optional<DateComponents> offset;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        std::size_t offsetEnd = 0;
        while (offsetEnd < rest.size()) {
            std::size_t next = offsetEnd;
            const std::optional<char32_t> codePoint = decodeCodePoint(rest, next);
            if (codePoint == U':' || (codePoint && isWhiteSpace(*codePoint)))
                break;
            offsetEnd = next;
        }
        const std::string_view offsetText = rest.substr(0, offsetEnd);
        offset = parseDateOffset(offsetText);
        if (!offset)
            throw Failure{Case::invalidDateOffset, std::string(offsetText), position};
        rest.remove_prefix(offsetEnd);
        if (rest.starts_with(':'))
            rest.remove_prefix(1);
    }
    const std::string format = unescaped(rest);
    return {TemplateNode::Date{TemplateDateFormat::forPlaceholder(kind, trimmedArgument(format)).encoded(), offset}};
}

// The index the argument names (ASCII digits up to 999, leading zeros allowed), or the name's own.
TemplateNode TemplateParser::clipboardNode(const Placeholder& placeholder, std::int64_t defaultIndex, std::size_t position)
{
    if (!placeholder.argument)
        return {TemplateNode::Clipboard{defaultIndex}};
    const std::string_view digits = trimmedArgument(*placeholder.argument);
    if (digits.empty())
        throw invalidArgument(placeholder, position);
    std::int64_t index = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            throw invalidArgument(placeholder, position);
        index = index * 10 + (digit - '0');
        if (index > TemplateEngine::maximumClipboardIndex)
            throw invalidArgument(placeholder, position);
    }
    return {TemplateNode::Clipboard{index}};
}

// "Name" or "Name|Default"; bars after the first stay in the default.
TemplateNode TemplateParser::inputNode(const Placeholder& placeholder, std::size_t position)
{
    std::vector<std::string> parts = trimmedParts(*placeholder.argument, 1);
    if (parts.front().empty())
        throw invalidArgument(placeholder, position);
    std::optional<std::string> defaultValue;
    if (parts.size() > 1 && !parts[1].empty())
        defaultValue = std::move(parts[1]);
    addInput(parts.front(), std::nullopt, std::move(defaultValue));
    return {TemplateNode::Input{parts.front()}};
}

// "Name|Option|Option...": empty and repeated options left out, the first one the default.
TemplateNode TemplateParser::choiceNode(const Placeholder& placeholder, std::size_t position)
{
    const std::vector<std::string> parts = trimmedParts(*placeholder.argument, std::numeric_limits<std::size_t>::max());
    std::vector<std::string> options;
    std::unordered_set<std::string> seen;
    for (std::size_t index = 1; index < parts.size(); ++index) {
        if (!parts[index].empty() && seen.insert(canonicalForm(parts[index])).second)
            options.push_back(parts[index]);
    }
    if (parts.front().empty() || options.empty())
        throw invalidArgument(placeholder, position);
    addInput(parts.front(), options, options.front());
    return {TemplateNode::Choice{parts.front(), std::move(options)}};
}

// The name of a snippet placeholder's argument, unescaped and trimmed.
std::string TemplateParser::argumentName(const Placeholder& placeholder, std::size_t position)
{
    std::string name(trimmedArgument(unescaped(*placeholder.argument)));
    if (name.empty())
        throw invalidArgument(placeholder, position);
    return name;
}

void TemplateParser::expandSnippet(const std::string& name, std::size_t position, const std::vector<std::string>& chain,
                                   const SnippetResolver* resolver)
{
    const std::string key = canonicalForm(name);
    if (std::find(chain.begin(), chain.end(), key) != chain.end())
        throw Failure{Case::snippetCycle, name, position};
    if (chain.size() >= static_cast<std::size_t>(TemplateEngine::maximumSnippetDepth))
        throw Failure{Case::snippetNestingTooDeep, name, position};
    const std::optional<std::string> body = resolver ? (*resolver)(name) : std::nullopt;
    if (!body)
        throw Failure{Case::unknownSnippet, name, position};
    expandedBytes_ += body->size();
    if (++expandedSnippets_ > TemplateEngine::maximumExpandedSnippets || expandedBytes_ > TemplateEngine::maximumExpandedBytes)
        throw Failure{Case::invalidSnippet, name, position};

    std::vector<std::string> innerChain = chain;
    innerChain.push_back(key);
    try {
        parseNodes(repairedUTF8(*body), innerChain, resolver);
    } catch (const Failure& failure) {
        // Nesting failures keep their case and name; any other names the snippet included here.
        const bool nesting = failure.errorCase == Case::unknownSnippet || failure.errorCase == Case::snippetCycle
            || failure.errorCase == Case::snippetNestingTooDeep;
        throw Failure{nesting ? failure.errorCase : Case::invalidSnippet, nesting ? failure.text : name, position};
    }
}

void TemplateParser::addInput(const std::string& name, std::optional<std::vector<std::string>> options,
                              std::optional<std::string> defaultValue)
{
    if (inputNames_.insert(canonicalForm(name)).second)
        inputs_.push_back(TemplateInput{name, std::move(options), std::move(defaultValue)});
}

void TemplateParser::appendLiteral(std::string_view text)
{
    pendingLiteral_ += text;
}

void TemplateParser::appendNode(TemplateNode node)
{
    flushLiteral();
    nodes_.push_back(std::move(node));
}

void TemplateParser::flushLiteral()
{
    if (pendingLiteral_.empty())
        return;
    nodes_.push_back({TemplateNode::Literal{std::move(pendingLiteral_)}});
    pendingLiteral_.clear();
}

std::vector<std::string> splitUnescaped(std::string_view text, std::string_view separator, std::size_t maxSplits)
{
    std::vector<std::string> parts(1);
    CharacterIterator characters(text);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (*character == "\\") {
            const std::optional<std::string_view> escaped = characters.next();
            parts.back() += escaped.value_or("\\");
            continue;
        }
        if (*character == separator && parts.size() <= maxSplits) {
            parts.emplace_back();
            continue;
        }
        parts.back() += *character;
    }
    return parts;
}

std::string unescaped(std::string_view text)
{
    const std::vector<std::string> parts = splitUnescaped(text, "|", std::numeric_limits<std::size_t>::max());
    std::string result = parts.front();
    for (std::size_t index = 1; index < parts.size(); ++index)
        result += "|" + parts[index];
    return result;
}

} // namespace tavlo
