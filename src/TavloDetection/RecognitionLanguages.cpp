/*
 * Turns each preferred locale identifier into the engine's language name, gathers the installed
 * names of that language and picks one by script. The results keep the order of the preferences,
 * and a set of the languages already served stops a second entry for the same one. Preferences
 * without a three-letter code or an installed match are passed over.
 */
#include "TavloDetection/RecognitionLanguages.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/LanguageCode.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace tavlo {
namespace {

// The engine's name of a language where it is not the ISO 639-3 code.
std::string engineLanguage(const std::string& threeLetterCode)
{
    if (threeLetterCode == "zho")
        return "chi";
    if (threeLetterCode == "nob")
        return "nor";
    return threeLetterCode;
}

// The suffix of the engine's script variants ("srp_latn", "chi_sim").
std::string scriptSuffix(const std::string& script)
{
    if (script == "Hans")
        return "sim";
    if (script == "Hant")
        return "tra";
    std::string suffix = script;
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), asciiLowercase);
    return suffix;
}

} // namespace

std::vector<std::string> resolveRecognitionLanguages(const std::vector<std::string>& preferred, const std::vector<std::string>& installed)
{
    std::vector<std::string> resolved;
    std::set<std::string> languagesTaken;
    for (const std::string& identifier : preferred) {
        const LanguageCode code = languageCode(identifier);
        if (code.threeLetter.empty())
            continue;
        const std::string language = engineLanguage(code.threeLetter);
        std::vector<std::string> candidates;
        // The underscore in the prefix test keeps out a longer name that merely begins with the
        // same letters: "deu" accepts "deu" and "deu_x" but not "deux".
        std::copy_if(installed.begin(), installed.end(), std::back_inserter(candidates),
                     [&](const std::string& name) { return name == language || name.starts_with(language + "_"); });
        if (candidates.empty() || languagesTaken.contains(language))
            continue;
        // With "srp" and "srp_latn" installed, script "Latn" gives "srp_latn" and is found; "Cyrl"
        // gives "srp_cyrl", which is absent, so plain "srp" is taken.
        const std::string ofScript = language + "_" + scriptSuffix(code.script);
        std::string chosen = candidates.front();
        if (std::find(candidates.begin(), candidates.end(), ofScript) != candidates.end())
            chosen = ofScript;
        else if (std::find(candidates.begin(), candidates.end(), language) != candidates.end())
            chosen = language;
        languagesTaken.insert(language);
        resolved.push_back(std::move(chosen));
    }
    if (resolved.empty())
        return defaultRecognitionLanguages;
    return resolved;
}

} // namespace tavlo
