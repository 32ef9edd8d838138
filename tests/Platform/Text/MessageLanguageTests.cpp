// Which language messages are worded in: the user's choice in Settings, then LANGUAGE's list, then
// the first locale variable that is set, else English; and the locale messages are looked up in,
// which keeps the formatting locale's region only when it speaks that language.
#include "Platform/Text/MessageLanguage.h"

#include "TestSupport/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(MessageLanguage, TheOverrideThenLanguageThenTheFirstSetVariableChoose)
{
    struct Case {
        const char* name;
        std::optional<std::string> override;
        std::vector<std::string> variables; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* expected;
    };
    const Case cases[] = {
        {"nothing set", std::nullopt, {"", "", "", ""}, "en"},
        {"the override wins", "tr", {"en", "en_US.UTF-8", "", ""}, "tr"},
        {"an override we lack falls to the variables", "de", {"", "", "", "tr_TR.UTF-8"}, "tr"},
        {"LANGUAGE is a list of choices", std::nullopt, {"de:tr:en", "", "", "en_US.UTF-8"}, "tr"},
        {"LANGUAGE without a language we have falls to the locale", std::nullopt, {"de", "", "", "tr_TR"}, "tr"},
        {"the first locale variable that is set decides", std::nullopt, {"", "de_DE.UTF-8", "", "tr_TR.UTF-8"}, "en"},
        {"LC_MESSAGES before LANG", std::nullopt, {"", "", "tr_TR@euro", "en_GB"}, "tr"},
        {"the POSIX locale reads as English", std::nullopt, {"", "C", "", "tr_TR"}, "en"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(MessageLanguage::choose(testCase.override, testCase.variables), testCase.expected);
    }
}

TEST(MessageLanguage, MessagesFollowTheChoiceWhileFormattingKeepsTheLocaleVariables)
{
    struct Case {
        const char* name;
        std::optional<std::string> override;
        std::optional<std::string> language; // LANGUAGE
        const char* lang; // LANG
        const char* messages; // the locale of messages
    };
    const Case cases[] = {
        {"the override over an English locale", "tr", std::nullopt, "en_US.UTF-8", "tr"},
        {"LANGUAGE over an English locale", std::nullopt, "tr", "en_US.UTF-8", "tr"},
        {"a Turkish locale keeps its region", std::nullopt, std::nullopt, "tr_TR.UTF-8", "tr_TR"},
        {"an English override over a Turkish locale", "en", std::nullopt, "tr_TR.UTF-8", "en"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testing::ScopedEnvironment environment;
        environment.set("LC_ALL", std::nullopt);
        environment.set("LC_MESSAGES", std::nullopt);
        environment.set("LANGUAGE", testCase.language);
        environment.set("LANG", testCase.lang);
        MessageLanguage::setOverride(testCase.override);
        EXPECT_EQ(MessageLanguage::locale().identifier(), testCase.messages);
        EXPECT_EQ(Locale::current(), Locale(testCase.lang));
    }
    MessageLanguage::setOverride(std::nullopt);
}

} // namespace
} // namespace tavlo
