// The design texts against the bundle the module ships: English defaults and Turkish translations.
#include "TavloDesign/DesignStrings.h"
#include "TestSupport/CurrentLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// Checks the design texts against literal strings, first for locales passed in and then for the
// process's current locale. German stands for a language without translations, which falls back to
// the English defaults, and tr_TR must reach the same texts as plain tr.
const Locale americanEnglish("en_US");
const Locale german("de_DE");
const Locale turkish("tr");
const Locale turkishTurkey("tr_TR");

using testing::CurrentLocale;

TEST(DesignStrings, EnglishDefaultsFillInTheirArguments)
{
    for (const Locale& locale : {americanEnglish, german}) {
        SCOPED_TRACE(locale.identifier());
        EXPECT_EQ(DesignStrings::fromDevice("iPhone", locale), "From iPhone");
        EXPECT_EQ(DesignStrings::droppedFrom("Files", locale), "Dropped from Files");
        EXPECT_EQ(DesignStrings::negatedFilter("App: Slack", locale), "Not App: Slack");
        EXPECT_EQ(DesignStrings::queueProgress(2, 5, locale), "2 of 5");
        EXPECT_EQ(DesignStrings::close(locale), "Close");
        EXPECT_EQ(DesignStrings::removeFilter(locale), "Remove");
        EXPECT_EQ(DesignStrings::unknownApp(locale), "Unknown app");
        EXPECT_EQ(DesignStrings::pinboardColorName(TavloPinboardColor::graphite, locale), "Graphite");
        // Empty arguments keep the fixed part.
        EXPECT_EQ(DesignStrings::fromDevice("", locale), "From ");
        EXPECT_EQ(DesignStrings::droppedFrom("", locale), "Dropped from ");
        EXPECT_EQ(DesignStrings::negatedFilter("", locale), "Not ");
        // An argument is text, never a format: its own specifiers stay as typed.
        EXPECT_EQ(DesignStrings::negatedFilter("100% %@", locale), "Not 100% %@");
    }
}

TEST(DesignStrings, TurkishTranslatesEveryText)
{
    using Text = std::function<std::string(const Locale&)>;
    // Each entry fixes its arguments and leaves the locale open, so the loop below can ask for the
    // same text in several languages.
    std::vector<Text> texts{
        [](const Locale& locale) { return DesignStrings::fromDevice("iPhone", locale); },
        [](const Locale& locale) { return DesignStrings::droppedFrom("Files", locale); },
        [](const Locale& locale) { return DesignStrings::close(locale); },
        [](const Locale& locale) { return DesignStrings::negatedFilter("App: Slack", locale); },
        [](const Locale& locale) { return DesignStrings::removeFilter(locale); },
        [](const Locale& locale) { return DesignStrings::queueProgress(2, 5, locale); },
        [](const Locale& locale) { return DesignStrings::unknownApp(locale); },
    };
    // The colour is captured by value because the function is called after this loop variable is
    // gone.
    for (TavloPinboardColor color : allCases<TavloPinboardColor>())
        texts.push_back([color](const Locale& locale) { return DesignStrings::pinboardColorName(color, locale); });
    for (const Text& text : texts) {
        SCOPED_TRACE(text(americanEnglish));
        // A text missing from the Turkish translations would come back in English and so equal the
        // default, which this line catches.
        EXPECT_NE(text(turkish), text(americanEnglish));
        EXPECT_EQ(text(turkishTurkey), text(turkish));
    }
    EXPECT_EQ(DesignStrings::close(turkishTurkey), "Kapat");
    EXPECT_EQ(DesignStrings::fromDevice("iPhone", turkish), "iPhone aygıtından");
    // Turkish names the total first: the arguments 2 and 5 come out as "5 içinden 2", so a
    // translation must be able to reorder them.
    EXPECT_EQ(DesignStrings::queueProgress(2, 5, turkish), "5 içinden 2");
    // An empty argument keeps the fixed part here too, including its leading space.
    EXPECT_EQ(DesignStrings::fromDevice("", turkish), " aygıtından");
}

TEST(DesignStrings, CurrentLocaleNamesPinboardColoursAndTheSelfTestSample)
{
    {
        // The inner block ends this object before the "C" one is made, so the two locale settings
        // do not overlap. The calls inside pass no locale and depend on the current one.
        const CurrentLocale locale("tr_TR.UTF-8");
        EXPECT_EQ(localizedName(TavloPinboardColor::red), "Kırmızı");
        EXPECT_EQ(DesignStrings::selfTestSample(), "Tasarım kataloğu Türkçe.");
    }
    // "C" names no language, so the English defaults are expected.
    const CurrentLocale locale("C");
    EXPECT_EQ(localizedName(TavloPinboardColor::red), "Red");
    EXPECT_EQ(DesignStrings::selfTestSample(), "The design catalogue is in English.");
}

} // namespace
} // namespace tavlo
