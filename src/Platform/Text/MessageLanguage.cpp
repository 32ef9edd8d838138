/*
 * Works out the language that messages are worded in. The whole rule sits in choose, which depends
 * on its arguments and the fixed language list alone; current feeds it a copy of the stored
 * override and four environment variables, and locale turns the outcome into a Locale. The
 * override is the shared mutable state, guarded by its mutex, and a change shows at the next call
 * because no outcome is cached.
 */
#include "Platform/Text/MessageLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tavlo::MessageLanguage {

namespace {

// The first entry is also the fallback of choose, so the order matters.
constexpr std::array<std::string_view, 2> languages{"en", "tr"};

std::mutex overrideMutex;
std::optional<std::string> userOverride;

// The language a locale name ("tr_TR.UTF-8", "tr-TR", "tr") starts with, when we have it.
std::optional<std::string> availableLanguage(std::string_view name)
{
    // Without a separator the search gives npos and the whole name is the code; "C.UTF-8" gives
    // "C", which is not listed.
    const std::string_view code = name.substr(0, name.find_first_of("_-.@"));
    if (std::ranges::find(languages, code) == languages.end())
        return std::nullopt;
    return std::string(code);
}

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::span<const std::string_view> available()
{
    return languages;
}

void setOverride(std::optional<std::string> language)
{
    const std::lock_guard lock(overrideMutex);
    userOverride = std::move(language);
}

std::string choose(const std::optional<std::string>& override, std::span<const std::string> variables)
{
    // An override naming an unlisted language is passed over, and the variables decide.
    if (override)
        if (auto language = availableLanguage(*override))
            return *language;
    for (const std::string& value : variables) {
        if (value.empty())
            continue;
        std::string_view rest = value;
        // With "de:tr", "de" is not listed, so the rest becomes "tr", which is returned.
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            if (auto language = availableLanguage(rest.substr(0, colon)))
                return *language;
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
        // LANGUAGE's list may hold nothing we have and leave the choice to the locale; of the
        // locale variables, the first that is set decides.
        if (&value != &variables.front())
            break;
    }
    return std::string(languages.front());
}

std::string current()
{
    std::optional<std::string> override;
    {
        // Held for the copy alone; the environment is read after it is released.
        const std::lock_guard lock(overrideMutex);
        override = userOverride;
    }
    const std::vector<std::string> variables{variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
    return choose(override, variables);
}

Locale locale()
{
    const std::string language = current();
    Locale formatting = Locale::current();
    if (formatting.language() == language)
        return formatting;
    return Locale(language);
}

} // namespace tavlo::MessageLanguage
