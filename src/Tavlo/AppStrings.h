// The application's own texts, the "app.*" keys, compiled in with their English and Turkish
// wording until the application has a string catalogue of its own.
//
// The keys live in several tables, one per source file that needs its texts (the launch and the
// shell's windows and dialogs); a lookup walks a fixed list of them. The language is the one every
// catalogue speaks (MessageLanguage.h), chosen once per process. A key no table holds reads as the
// key itself, so a missing text shows up plainly instead of as an empty label.
//
// Safe to use from any thread.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tavlo {

struct AppString {
    std::string_view key;
    std::string_view english;
    std::string_view turkish;
};

namespace AppStrings {

// The language texts are shown in, one of MessageLanguage::available().
const std::string& language();
// The text of `key` in the chosen language.
std::string text(std::string_view key);
// The text of `key` with each "%@" replaced, in order, by the next argument.
std::string format(std::string_view key, std::initializer_list<std::string_view> arguments);

// The tables, one per file; AppStrings.cpp walks them in this order.
std::span<const AppString> launchTable();
std::span<const AppString> shellTable();

} // namespace AppStrings

} // namespace tavlo
