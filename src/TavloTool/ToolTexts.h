// The `tavlo` tool's own texts (its help, its usage errors and what went wrong on the way), compiled
// in with their English and Turkish: reading a string catalogue would cost every call more than the
// call itself. The application's answers come already worded in the user's language.
//
// The language is the one the application's catalogues speak for the same environment
// (MessageLanguage.h), chosen once, when the first text is read: a call that succeeds reads none.
// A key no entry holds reads as the key itself, so a missing text shows up plainly.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tavlo {

struct ToolText {
    std::string_view key;
    std::string_view english;
    std::string_view turkish;
};

namespace ToolTexts {

std::span<const ToolText> table();
// The text of `key` in the chosen language.
std::string_view text(std::string_view key);
// The text of `key` with each "%@" replaced, in order, by the next argument.
std::string format(std::string_view key, std::initializer_list<std::string_view> arguments);

} // namespace ToolTexts

} // namespace tavlo
