// Locale names and the current locale from the environment variables of the POSIX precedence.
#include "Platform/Text/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo {
namespace {

TEST(Locale, NamesAreCanonicalAndKnowTheirLanguageAndDirection)
{
    struct Case {
        const char* given;
        const char* identifier;
        const char* language;
        bool rightToLeft;
    };
    // The encoding after the dot and the modifier after the at sign are dropped, hyphens become
    // underscores, and "C" and "POSIX" both map to en_US_POSIX.
    const Case cases[] = {
        {"en_US", "en_US", "en", false},       {"en-US", "en_US", "en", false},
        {"tr_TR.UTF-8", "tr_TR", "tr", false}, {"de_DE.utf8@euro", "de_DE", "de", false},
        {"ar_EG.UTF-8", "ar_EG", "ar", true},  {"he", "he", "he", true},
        {"C", "en_US_POSIX", "en", false},     {"POSIX.UTF-8", "en_US_POSIX", "en", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.given);
        Locale locale(testCase.given);
        EXPECT_EQ(locale.identifier(), testCase.identifier);
        EXPECT_EQ(locale.language(), testCase.language);
        EXPECT_EQ(locale.isRightToLeft(), testCase.rightToLeft);
    }
    // Equality holds across spellings that share a canonical name.
    EXPECT_EQ(Locale("en-US"), Locale("en_US.UTF-8"));
}

// Sets the three variables for the scope of one case and puts the old values back.
class LocaleVariables {
public:
    // A null argument unsets its variable, while an empty string leaves it set but empty.
    LocaleVariables(const char* all, const char* messages, const char* language)
    {
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", language);
    }
    // Each name was saved once, so the order of restoring does not matter. A variable that was
    // unset before is removed again, not left empty.
    ~LocaleVariables()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // Saves the old value before changing the variable, and as a copy, since the pointer from
    // getenv need not survive setenv.
    void set(const std::string& name, const char* value)
    {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

    // Variable names with their earlier values; nullopt stands for a variable that was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Locale, TheCurrentOneIsTheFirstOfLcAllLcMessagesAndLangThatIsSet)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* language;
        const char* current;
    };
    // The third case shows that a variable set to an empty string is passed over like an unset
    // one, so LANG decides. With none set the result is the same as for the name "C".
    const Case cases[] = {
        {"tr_TR.UTF-8", "he_IL.UTF-8", "de_DE.UTF-8", "tr_TR"},
        {nullptr, "he_IL.UTF-8", "de_DE.UTF-8", "he_IL"},
        {"", "", "de_DE.UTF-8", "de_DE"},
        {nullptr, nullptr, nullptr, "en_US_POSIX"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.current);
        // Has to be a named object: a temporary would restore the variables before
        // Locale::current() reads them. It is destroyed at the end of each round, so the next case
        // starts from the original environment.
        LocaleVariables variables(testCase.all, testCase.messages, testCase.language);
        EXPECT_EQ(Locale::current().identifier(), testCase.current);
    }
}

} // namespace
} // namespace tavlo
