// Which language the application's texts are shown in: the user's override when it names one we
// have, else the first locale variable that is set, and English otherwise; and the formatting of a
// text with its arguments.
#include "Tavlo/AppStrings.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(AppStrings, TheOverrideThenTheFirstSetVariableChooseTheLanguage)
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
        EXPECT_EQ(AppStrings::chooseLanguage(testCase.override, testCase.variables), testCase.expected);
    }
}

TEST(AppStrings, AMissingKeyReadsAsItselfAndArgumentsFillTheirPlaces)
{
    EXPECT_EQ(AppStrings::text("app.no.such.key"), "app.no.such.key");
    const std::string message = AppStrings::format("app.restore.confirm.message %@", {"14 Nov 2023 22:13"});
    EXPECT_NE(message.find("14 Nov 2023 22:13"), std::string::npos) << message;
    EXPECT_EQ(message.find("%@"), std::string::npos);
}

} // namespace
} // namespace tavlo
