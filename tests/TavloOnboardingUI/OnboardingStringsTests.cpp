// The onboarding's text lookup on a test catalogue of German and English: the language folder
// chosen for a locale, plurals, whole numbers per locale, positional arguments, and a catalogue
// that is missing.
#include "TavloOnboardingUI/OnboardingLocalizer.h"

#include "Platform/Text/ResourceBundle.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/CurrentLocale.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The static is built on the first call and lives until the process ends, so the pointer that
// sample() hands to each localizer stays valid across tests.
const ResourceBundle& sampleBundle()
{
    static const ResourceBundle bundle(testing::fixturesFolder() / "onboarding-strings" / "TavloKit_TavloOnboardingUI.bundle");
    return bundle;
}

OnboardingLocalizer sample(const char* locale)
{
    return {Locale(locale), &sampleBundle()};
}

TEST(OnboardingStrings, TheLanguageFolderFollowsTheLocale)
{
    // The process locale differs from the German cases below: a localizer that asked it instead of
    // its own locale would give "en" for de_CH and fail.
    const testing::CurrentLocale current("tr_TR.UTF-8");
    testing::ScopedEnvironment environment;
    environment.set("LANGUAGE", std::nullopt);
    struct Case {
        const char* locale;
        const char* folder;
        const char* greeting;
    };
    // de_CH expects the plain "de" folder, so the region is dropped; fr_FR and tr_TR expect the
    // English fallback.
    for (const Case& test :
         {Case{"de_CH", "de", "Hallo"}, Case{"de", "de", "Hallo"}, Case{"fr_FR", "en", "Hello"}, Case{"tr_TR", "en", "Hello"}}) {
        SCOPED_TRACE(test.locale);
        EXPECT_EQ(sample(test.locale).localization(), test.folder);
        EXPECT_EQ(sample(test.locale).text("sample.greeting"), test.greeting);
    }
    // LANGUAGE has been weighed already in the locale the views are given (one rule for every
    // catalogue); the localizer asks its locale alone, so no window picks a language of its own.
    environment.set("LANGUAGE", "fr:de");
    // The list names de, which has a folder, so a localizer that read LANGUAGE would answer "de"
    // here.
    EXPECT_EQ(sample("tr_TR").localization(), "en");
}

TEST(OnboardingStrings, PluralsNumbersAndPositions)
{
    const OnboardingLocalizer german = sample("de_DE");
    struct Case {
        std::int64_t count;
        const char* text;
    };
    for (const Case& test : {Case{0, "0 Clips"}, Case{1, "1 Clip"}, Case{2, "2 Clips"}, Case{1234, "1.234 Clips"}}) {
        SCOPED_TRACE(test.count);
        // The count goes in twice: first to choose the plural form, then as the argument printed
        // in the text, where 1234 becomes "1.234" in German.
        EXPECT_EQ(german.plural("sample.clips", test.count, {test.count}), test.text);
    }
    EXPECT_EQ(OnboardingCopy{german}.format("sample.clips", {std::int64_t{1234}}), "1234 Clips") << "the copy's format does not group";
    EXPECT_EQ(sample("en_US").plural("sample.clips", 1234, {std::int64_t{1234}}), "1,234 clips");
    // The number is passed second but printed first, so the catalogue text picks its arguments by
    // position, not by order of appearance.
    EXPECT_EQ(german.format(german.text("sample.second"), {std::string("Liste"), std::int64_t{2}}), "2 von Liste");
    EXPECT_EQ(german.text("sample.onlyEnglish"), "Only in English") << "a key the folder lacks comes from English";
    // A key found in neither German nor English comes back as itself.
    EXPECT_EQ(german.text("sample.absent"), "sample.absent");
}

TEST(OnboardingStrings, AMissingCatalogueShowsKeysAfterOneLogLine)
{
    // Capturing starts before the bundle is opened, so a line logged by any later step is counted.
    const testing::CapturedLog log;
    const ResourceBundle absent("/nonexistent/TavloKit_TavloOnboardingUI.bundle");
    const OnboardingLocalizer localizer{Locale("en_US"), OnboardingLocalizer::usable(absent)};
    EXPECT_EQ(localizer.bundle, nullptr);
    EXPECT_EQ(localizer.text("onboarding.window.title"), "onboarding.window.title");
    // Without a catalogue the plural lookup also returns the bare key, and the count is not shown.
    EXPECT_EQ(localizer.plural("sample.clips", 2, {std::int64_t{2}}), "sample.clips");
    // Two lookups still leave one line. ASSERT stops the test here on an empty list, because
    // front() below needs an element.
    ASSERT_EQ(log.messages("ui").size(), 1u);
    EXPECT_NE(log.messages("ui").front().find("show text keys"), std::string::npos);
}

TEST(OnboardingStrings, TheShippedCatalogueHasItsSampleInEnglishAndTurkish)
{
    struct Case {
        const char* locale;
        const char* sample;
    };
    for (const Case& test :
         {Case{"en_US.UTF-8", "The onboarding catalogue is in English."}, Case{"tr_TR.UTF-8", "Tanıtım kataloğu Türkçe."}}) {
        // selftestSample() takes no locale, so the language has to come from the process
        // surroundings, set afresh for each case.
        const testing::CurrentLocale current(test.locale);
        testing::ScopedEnvironment environment;
        environment.set("LANGUAGE", std::nullopt);
        EXPECT_EQ(OnboardingUIStrings::selftestSample(), test.sample);
    }
}

} // namespace
} // namespace tavlo
