// The user's settings as the services' configuration: detection rules, capture configuration,
// the link cleaner's exceptions and the retention policy.
#include "TavloAppCore/PreferenceMapping.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(PreferenceMapping, DetectionSwitchesDecideTheDisabledSetAlone)
{
    auto preferences = Preferences::inMemory();
    DetectionRules base = DetectionRules::default_();
    base.disabledDetectors = {Detector::email, Detector::emoji};
    EXPECT_EQ(PreferenceMapping::detectionConfiguration(*preferences, base).disabledDetectors, std::set<Detector>{})
        << "the base's own switches are dropped";

    preferences->enabledDetections.modify([](auto& enabled) { enabled.erase(DetectableType::code); });
    preferences->detectOneTimeCodes.set(false);
    preferences->hexValuesAsColors.set(false);
    preferences->oneTimeCodeLifetime.set(OneTimeCodeLifetime::tenMinutes);
    DetectionRules rules = PreferenceMapping::detectionConfiguration(*preferences, base);
    EXPECT_EQ(rules.disabledDetectors,
              (std::set<Detector>{Detector::code, Detector::shellCommand, Detector::stackTrace, Detector::oneTimeCode}));
    EXPECT_FALSE(rules.treatHexAsColor);
    EXPECT_EQ(rules.oneTimeCodeLifetime, Duration::seconds(600));
    EXPECT_EQ(rules.maxTextLengthForDeepDetection, base.maxTextLengthForDeepDetection);

    // Secrets: every kind ticked hides all; with hiding off every secret detector is off.
    preferences->secretKinds.modify([](auto& kinds) { kinds.erase(SecretKind::bankAccountNumbers); });
    rules = PreferenceMapping::detectionConfiguration(*preferences, base);
    EXPECT_TRUE(rules.disabledDetectors.contains(Detector::bankAccounts));
    EXPECT_FALSE(rules.disabledDetectors.contains(Detector::passwords));
    preferences->hideSecrets.set(false);
    constexpr auto allKinds = allCases<SecretKind>();
    preferences->secretKinds.set(std::set<SecretKind>(allKinds.begin(), allKinds.end()));
    rules = PreferenceMapping::detectionConfiguration(*preferences, base);
    for (const Detector detector : secretDetectors())
        EXPECT_TRUE(rules.disabledDetectors.contains(detector)) << rawValue(detector);
}

// The setting is the limit a copy meets, per representation as in all: a 100 MB text under the
// default fits; "unlimited" never keeps less than the largest byte limit.
TEST(PreferenceMapping, ReadLimitsAreTheClipSizeSetting)
{
    struct Case {
        ClipSizeLimit limit;
        std::int64_t perRepresentation;
        std::int64_t total;
    };
    const std::vector<Case> cases{
        {ClipSizeLimit::bytes(500), 1'000'000, 1'000'000},
        {ClipSizeLimit::bytes(100'000'000), 100'000'000, 100'000'000},
        {ClipSizeLimit::bytes(500'000'000), 500'000'000, 500'000'000},
        {ClipSizeLimit::unlimited(), 500'000'000, 500'000'000},
    };
    auto preferences = Preferences::inMemory();
    for (const Case& test : cases) {
        preferences->maxClipSize.set(test.limit);
        const ReadPolicy policy = PreferenceMapping::captureConfiguration(*preferences).readPolicy;
        SCOPED_TRACE(test.total);
        EXPECT_EQ(policy.maxBytesPerRepresentation, test.perRepresentation);
        EXPECT_EQ(policy.maxBytesTotal, test.total);
        EXPECT_EQ(policy.timeout, Duration::seconds(2));
    }
}

TEST(PreferenceMapping, CaptureConfigurationFollowsTheSettings)
{
    auto preferences = Preferences::inMemory();
    preferences->minimumPollInterval.set(Duration::seconds(1));
    preferences->captureImages.set(false);
    preferences->capturePDFs.set(false);
    preferences->captureUniversalClipboard.set(false);
    preferences->hasFinishedOnboarding.set(true);
    preferences->keepConcealedInMemorySeconds.set(30);
    preferences->ignoredPasteboardTypes.set({"a.type", "b.type"});
    preferences->ignoredContentPatterns.set({"secret"});
    preferences->doubleCopyAppends.set(true);
    CaptureConfiguration configuration = PreferenceMapping::captureConfiguration(*preferences);
    EXPECT_EQ(configuration.cadence.active, Duration::seconds(1));
    EXPECT_EQ(configuration.cadence.recent, Duration::seconds(1));
    EXPECT_EQ(configuration.cadence.idle, Duration::seconds(3));
    EXPECT_FALSE(configuration.captureImages);
    EXPECT_FALSE(configuration.capturePDFs);
    EXPECT_FALSE(configuration.captureRemote);
    EXPECT_TRUE(configuration.captureText);
    EXPECT_TRUE(configuration.readWhenAccessUndetermined);
    EXPECT_TRUE(configuration.storeConcealed);
    EXPECT_FALSE(configuration.textOnly);
    EXPECT_EQ(configuration.keepConcealedInMemory, Duration::seconds(30));
    EXPECT_EQ(configuration.ignoredPasteboardTypes, (std::set<std::string>{"a.type", "b.type"}));
    EXPECT_EQ(configuration.readPolicy.skipTypes, configuration.ignoredPasteboardTypes);
    EXPECT_EQ(configuration.ignoredContentPatterns, std::vector<std::string>{"secret"});
    EXPECT_TRUE(configuration.doubleCopyAppends);
    ASSERT_TRUE(configuration.cleanLink);

    preferences->minimumPollInterval.set(Duration::milliseconds(100));
    preferences->cleanTrackingFromLinks.set(false);
    configuration = PreferenceMapping::captureConfiguration(*preferences);
    EXPECT_EQ(configuration.cadence.active, Duration::milliseconds(100));
    EXPECT_EQ(configuration.cadence.recent, Duration::milliseconds(750));
    EXPECT_FALSE(configuration.cleanLink) << "links are stored unchanged";
}

TEST(PreferenceMapping, ExceptedHostsAndTheirSubdomainsKeepTheirTracking)
{
    const auto clean = PreferenceMapping::linkCleaner({"  Example.COM\t", "", " \t"});
    struct Case {
        const char* link;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"https://example.com/a?utm_source=x", "https://example.com/a?utm_source=x"},
        {"https://news.Example.com/a?utm_source=x", "https://news.Example.com/a?utm_source=x"},
        {"https://notexample.com/a?utm_source=x", "https://notexample.com/a"},
        {"https://other.org/a?utm_source=x&id=3", "https://other.org/a?id=3"},
        // No URL, so no host an exception could match: the text is cleaned.
        {"see https://example.com/a?utm_source=x", "see https://example.com/a"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.link);
        EXPECT_EQ(clean(test.link), test.expected);
    }
}

TEST(PreferenceMapping, RetentionKeepsTaggedClipsAsTheProtectionSettingSays)
{
    auto preferences = Preferences::inMemory();
    RetentionPolicy stored = preferences->retention.get();
    stored.keepTagged = false;
    preferences->retention.set(stored);
    preferences->protectTaggedClips.set(true);
    EXPECT_TRUE(PreferenceMapping::retentionPolicy(*preferences).keepTagged);
    preferences->protectTaggedClips.set(false);
    EXPECT_FALSE(PreferenceMapping::retentionPolicy(*preferences).keepTagged);
}

TEST(PreferenceMapping, OnlyTheCaptureSettingsAreObserved)
{
    auto preferences = Preferences::inMemory();
    int changes = 0;
    auto subscriptions = PreferenceMapping::observeCaptureInputs(*preferences, [&changes] { ++changes; });
    preferences->soundsEnabled.set(!preferences->soundsEnabled.get());
    preferences->hideSecrets.set(!preferences->hideSecrets.get());
    EXPECT_EQ(changes, 0);
    preferences->captureImages.set(false);
    preferences->linkCleaningExceptions.set({"example.com"});
    preferences->minimumPollInterval.set(Duration::seconds(1));
    EXPECT_EQ(changes, 3);
    subscriptions.clear();
    preferences->captureImages.set(true);
    EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace tavlo
