// The language the program's messages are worded in: one rule for every string catalogue (the
// modules' bundles and the application's own tables), so that no window speaks another language
// than the rest.
//
// The language is the first of these that names a language the catalogues are written in:
//   1. the user's choice for this application (Settings' language), which the application hands
//      over with `setOverride` at start, before any text is read;
//   2. each entry of LANGUAGE, a list of choices separated by colons;
//   3. the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (only that one: a later
//      variable never overrides an earlier one, as the C library's message lookup does);
// and English otherwise. The POSIX locale reads as English.
//
// Only the wording follows this rule: dates, numbers and collation keep following the locale
// variables (Locale::current()). The variables are read at each call, so a test or a child that
// sets them sees its own choice. Safe to use from any thread.
#pragma once

#include "Platform/Text/Locale.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavlo::MessageLanguage {

// The languages the catalogues are written in, in order: "en", then "tr"; Settings offers these.
// A language is listed only once every text of every catalogue has it (the string catalogues'
// test holds each one listed to that).
std::span<const std::string_view> available();

// The user's choice for this application alone; none follows the desktop's languages.
void setOverride(std::optional<std::string> language);

// The language for an override and the variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG (in that
// order, unset ones empty); one of `available()`.
std::string choose(const std::optional<std::string>& override, std::span<const std::string> variables);

// The language chosen now, from the override and the environment.
std::string current();

// The locale messages are looked up and their counts written in: the formatting locale when it
// speaks the chosen language (so "tr_TR" keeps its region), else the chosen language alone.
Locale locale();

} // namespace tavlo::MessageLanguage
