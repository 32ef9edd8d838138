/*
 * Turns a placeholder token into editable texts and back. The function of splits the token's
 * argument into the texts, the setters change the argument directly, and result joins the texts
 * again through composed and refuses a token whose text form would not survive reading. Label,
 * default and options stay raw until result is asked for, so half-typed text is kept.
 */
#include "TavloPanelUI/Lifts/PlaceholderOptions.h"

#include "Platform/Text/Trimming.h"

#include <algorithm>

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;

std::optional<PlaceholderToken> composed(const PlaceholderOptions& form)
{
    switch (form.token.kind) {
    case TokenKind::snippet:
        return form.token.argument ? std::optional(form.token) : std::nullopt;
    case TokenKind::choice: {
        // A temporary token lends its splitting rules: " a | | b" gives a and b, which are written
        // back as a|b.
        const std::vector<std::string> options = PlaceholderToken{TokenKind::choice, form.options}.choiceOptions();
        if (options.empty())
            return std::nullopt;
        std::string argument;
        for (const std::string& option : options)
            argument += (argument.empty() ? "" : "|") + option;
        return PlaceholderToken{TokenKind::choice, std::move(argument)};
    }
    case TokenKind::input: {
        std::string name(trimmed(form.label, isSpaceOrTab));
        // inputParts splits at the first bar, so a bar left in the label would push the rest of it
        // into the default. The default may keep its own bars.
        std::erase(name, '|');
        if (name.empty())
            return std::nullopt;
        const std::string_view defaultValue = trimmed(form.defaultValue, isSpaceOrTab);
        if (!defaultValue.empty())
            name += "|" + std::string(defaultValue);
        return PlaceholderToken{TokenKind::input, std::move(name)};
    }
    case TokenKind::date:
    case TokenKind::time:
    case TokenKind::datetime:
    case TokenKind::clip:
    case TokenKind::clipboard:
    case TokenKind::cursor:
        return form.token;
    }
    return std::nullopt;
}

} // namespace

PlaceholderOptions PlaceholderOptions::of(PlaceholderToken token)
{
    const PlaceholderToken::InputParts parts = token.inputParts();
    std::string options;
    for (const std::string& option : token.choiceOptions())
        options += (options.empty() ? "" : " | ") + option;
    // The parts and the options are read before this move empties the token.
    return {std::move(token), parts.name, parts.defaultValue.value_or(""), std::move(options)};
}

std::optional<PlaceholderToken> PlaceholderOptions::result() const
{
    std::optional<PlaceholderToken> token = composed(*this);
    if (token && !token->readsBackAsItself())
        return std::nullopt;
    return token;
}

void PlaceholderOptions::setFormat(std::string format)
{
    // An empty argument would be written {date:}, which parse refuses.
    token.argument = format.empty() ? std::nullopt : std::optional(std::move(format));
}

void PlaceholderOptions::setClipNumber(std::int64_t number)
{
    token.argument = std::to_string(number);
}

void PlaceholderOptions::pickSnippet(std::string title)
{
    token.argument = std::move(title);
}

} // namespace tavlo
