// The parser of the snippet template language: a snippet's text to the nodes a render walks and
// the inputs its fill-in form asks for.
//
// A placeholder is "{", a name of ASCII letters in any case, then "}" or ":", an argument and "}":
// {date}, {time:short}, {datetime:+1d iso}, {clipboard}, {clip:2}, {cursor}, {input:Name|Default},
// {choice:Size|S|M|L}, {snippet:Signature}. The argument runs to the first "}" that no backslash
// escapes and never crosses a line break; inside it a backslash takes the next character
// literally. "{{" is one literal "{"; any other brace that starts no placeholder of the nine names
// is ordinary text, except a known name that never closes (unclosedPlaceholder) and an unknown
// name that closes like a placeholder (unknownPlaceholder). {snippet:...} includes another
// snippet's body, parsed in place through the resolver, three levels deep at most.
//
// Included bodies come from the user's snippets and from imported archives, so what inclusion may
// add to one parse is capped (TemplateEngine::maximumExpandedSnippets bodies and
// maximumExpandedBytes of body text): a hundred inclusions on each of three levels would otherwise
// copy a body a million times. The parse is linear in the text: the end of every argument is
// looked up in a table made once per text, not walked again from every brace.
#pragma once

#include "TavloDomain/Template.h"
#include "TavloDomain/TemplateRendering.h"
#include "TavloSnippets/TemplateDateFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavlo {

class TemplateParser {
public:
    using SnippetResolver = TemplateRendering::SnippetResolver;

    // The template of the text. Without a resolver every {snippet:...} is an unknown snippet.
    // Throws TemplateSyntaxError, its offset counted in characters of `text` (a failure inside an
    // included snippet points at the inclusion in `text`). Ill-formed UTF-8 reads as U+FFFD.
    static Template parse(std::string_view text, const SnippetResolver* resolver);

private:
    struct Placeholder;
    struct Failure;
    class ArgumentEnds;

    TemplateParser() = default;

    void parseNodes(std::string_view text, const std::vector<std::string>& chain, const SnippetResolver* resolver);
    static std::optional<Placeholder> scanPlaceholder(std::string_view text, std::size_t brace, ArgumentEnds& ends);
    void nodesFor(const Placeholder& placeholder, std::size_t position, const std::vector<std::string>& chain,
                  const SnippetResolver* resolver);
    static Failure invalidArgument(const Placeholder& placeholder, std::size_t position);
    static TemplateNode dateNode(TemplateDateKind kind, std::optional<std::string_view> argument, std::size_t position);
    static TemplateNode clipboardNode(const Placeholder& placeholder, std::int64_t defaultIndex, std::size_t position);
    TemplateNode inputNode(const Placeholder& placeholder, std::size_t position);
    TemplateNode choiceNode(const Placeholder& placeholder, std::size_t position);
    static std::string argumentName(const Placeholder& placeholder, std::size_t position);
    void expandSnippet(const std::string& name, std::size_t position, const std::vector<std::string>& chain,
                       const SnippetResolver* resolver);
    void addInput(const std::string& name, std::optional<std::vector<std::string>> options, std::optional<std::string> defaultValue);
    void appendLiteral(std::string_view text);
    void appendNode(TemplateNode node);
    void flushLiteral();

    std::vector<TemplateNode> nodes_;
    std::vector<TemplateInput> inputs_;
    std::unordered_set<std::string> inputNames_; // canonical forms
    std::string pendingLiteral_;
    std::size_t expandedSnippets_ = 0;
    std::size_t expandedBytes_ = 0;
};

// The parts of an argument between unescaped separators, at most `maxSplits` + 1 of them: a
// backslash adds the character after it literally (a trailing one stays), separators after the
// last split are ordinary, and empty parts stay ("a|" gives "a" and "").
std::vector<std::string> splitUnescaped(std::string_view text, std::string_view separator, std::size_t maxSplits);

// The argument with every escaping backslash removed.
std::string unescaped(std::string_view text);

} // namespace tavlo
