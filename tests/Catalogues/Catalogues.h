// Every string catalogue the build installs, with the English of each of its keys: the rows the
// modules build their English into and the "en" tables they ship (all of onboarding's and
// Settings' English), gathered for the suites that hold translations to it.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::testing {

// A key's English: the forms that say which arguments it takes (the one form for every count, or
// the forms for exactly 1 and for the other counts), and every English wording it shows.
struct EnglishText {
    std::vector<std::string> forms;
    bool choosesByCount = false;
    std::vector<std::string> wordings;
};

// One string table of one bundle, with the English of each of its keys.
struct Catalogue {
    std::string bundle;
    std::string table;
    std::map<std::string, EnglishText> texts;
};

using Catalogues = std::map<std::pair<std::string, std::string>, Catalogue>;

Catalogues everyCatalogue();
// The bundles whose English the walk reads; a bundle it does not know may build English into code
// the walk never sees.
const std::set<std::string>& knownBundles();
// A table file's JSON; an empty object for a missing file, a discarded value for one that is not
// JSON.
nlohmann::json tableFile(const std::filesystem::path& file);
// The keys a table file holds more than once, in any of its objects: a JSON reader keeps one of
// them, so a merge that left both shows whichever text the reader happens to keep.
std::vector<std::string> repeatedKeys(const std::filesystem::path& file);

// Whether a text reads the same in every language: every word of it, placeholders aside, is a
// name, unit or keycap that no language translates ("Tavlo, %@, %@", "Emoji…") or a value with
// digits ("#3478F6").
bool readsTheSameEverywhere(const std::string& text);

// The English texts without arguments of every catalogue that no text of `language` reads as: on a
// screen in that language, any of them is English left over.
std::set<std::string> englishOnlyTexts(const std::string& language);

} // namespace tavlo::testing
