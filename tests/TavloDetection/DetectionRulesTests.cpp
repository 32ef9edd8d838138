// The detection rules: the defaults, the detector switches by raw value, equality and hashing.
#include "TavloDetection/DetectionRules.h"
#include "TavloDetection/SensitiveMatch.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

TEST(DetectionRules, DefaultsEnableEveryDetector)
{
    const DetectionRules rules = DetectionRules::default_();
    EXPECT_EQ(rules.maxTextLengthForDeepDetection, 32768);
    EXPECT_EQ(rules.maxTextLengthForSecretScan, 262144);
    // Pins the relation as well as the two numbers, so neither limit can be changed alone without
    // this test noticing.
    EXPECT_EQ(rules.maxTextLengthForSecretScan, 8 * rules.maxTextLengthForDeepDetection);
    EXPECT_EQ(rules.entropyThresholdBitsPerChar, 4.0);
    EXPECT_EQ(rules.oneTimeCodeLifetime, Duration::seconds(300));
    EXPECT_TRUE(rules.treatHexAsColor);
    // Walking all the cases means that a newly added detector is covered too and must be on by
    // default.
    for (Detector detector : allCases<Detector>())
        EXPECT_TRUE(rules.isEnabled(detector)) << rawValue(detector);
}

// This desktop's applications are trusted by their own ids or through the design's identifiers.
TEST(DetectionRules, TrustsThisDesktopsMailMessagesBrowsersAndAuthenticatorsWithOneTimeCodes)
{
    const DetectionRules rules = DetectionRules::default_();
    // The list mixes ids of this desktop's applications with two of the design's own identifiers,
    // and both sorts must be accepted.
    for (const char* trusted :
         {"org.gnome.Evolution", "thunderbird", "org.mozilla.Thunderbird", "org.gnome.Geary", "org.kde.kmail2", "org.kde.kdeconnect.sms",
          "firefox-esr", "chromium", "org.gnome.Epiphany", "com.belmoussaoui.Authenticator", "com.apple.mail", "com.apple.MobileSMS"})
        EXPECT_TRUE(rules.trustsWithOneTimeCodes(trusted)) << trusted;
    // Ids are compared with their case: "Thunderbird" and "org.gnome.evolution" fail although
    // "thunderbird" and "org.gnome.Evolution" are trusted. An empty id is never a trusted source.
    for (const char* untrusted : {"org.gnome.TextEditor", "org.gnome.Terminal", "Thunderbird", "org.gnome.evolution", ""})
        EXPECT_FALSE(rules.trustsWithOneTimeCodes(untrusted)) << untrusted;

    // With the set cut down to one mail identifier, Geary is still trusted, so it is reached
    // through "com.apple.mail" and needs no entry of its own. The browser loses its trust because
    // nothing left in the set stands for it.
    DetectionRules onlyMail = rules;
    onlyMail.oneTimeCodeSourceApps = {"com.apple.mail"};
    EXPECT_TRUE(onlyMail.trustsWithOneTimeCodes("org.gnome.Geary"));
    EXPECT_FALSE(onlyMail.trustsWithOneTimeCodes("firefox-esr"));
}

TEST(DetectionRules, DetectorsAreNamedByTheirExactRawValue)
{
    const auto cases = allCases<Detector>();
    // Asserted first, because front() and back() need a list that is not empty.
    ASSERT_EQ(cases.size(), 22u);
    EXPECT_EQ(rawValue(cases.front()), "link");
    EXPECT_EQ(rawValue(cases.back()), "idNumbers");
    EXPECT_EQ(fromRawValue<Detector>("structuredData"), Detector::structuredData);
    // The numeric values are pinned too. They count from 0, so 21 is the last of the 22 cases, and
    // a case inserted before one of these two would shift it and fail here.
    EXPECT_EQ(static_cast<int>(*fromRawValue<Detector>("structuredData")), 7);
    EXPECT_EQ(static_cast<int>(*fromRawValue<Detector>("idNumbers")), 21);
    // An unknown name gives an empty optional; neither a plural nor another capital is forgiven.
    EXPECT_FALSE(fromRawValue<Detector>("links"));
    EXPECT_FALSE(fromRawValue<Detector>("Link"));
    EXPECT_EQ(secretDetectors().size(), 7u);
    // A one-time code has its own switch but does not count among the secrets.
    EXPECT_FALSE(secretDetectors().contains(Detector::oneTimeCode));
}

// Objects that compare equal must have equal hashes, or a hashed container could miss an entry it
// holds. The sets are therefore filled in different orders, and neither comparison nor hash may
// depend on that.
TEST(DetectionRules, SetsFilledInAnyOrderCompareAndHashAlike)
{
    DetectionRules first = DetectionRules::default_();
    first.disabledDetectors = {Detector::email, Detector::link, Detector::passwords};
    first.oneTimeCodeSourceApps = {"b.app", "a.app"};
    DetectionRules second = DetectionRules::default_();
    second.disabledDetectors.insert(Detector::passwords);
    second.disabledDetectors.insert(Detector::link);
    second.disabledDetectors.insert(Detector::email);
    second.oneTimeCodeSourceApps = {"a.app", "b.app"};
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<DetectionRules>{}(first), std::hash<DetectionRules>{}(second));
    EXPECT_FALSE(first.isEnabled(Detector::link));

    // 0.0 and -0.0 compare equal but differ in their sign bit, so a hash taken from the raw bits
    // would break the rule above.
    DetectionRules negativeZero = first;
    negativeZero.entropyThresholdBitsPerChar = -0.0;
    first.entropyThresholdBitsPerChar = 0.0;
    EXPECT_EQ(first, negativeZero);
    EXPECT_EQ(std::hash<DetectionRules>{}(first), std::hash<DetectionRules>{}(negativeZero));

    second.oneTimeCodeLifetime = Duration::seconds(301);
    EXPECT_NE(first, second);
}

TEST(DetectionRules, EachSecretKindIsGovernedByItsSwitch)
{
    using Case = SensitiveMatch::Kind::Case;
    // The nine kinds lead to seven different detectors, as many as secretDetectors() holds, so no
    // secret switch is left without a kind. API keys and passwords each govern two kinds.
    const std::pair<SensitiveMatch::Kind, Detector> cases[] = {
        {SensitiveMatch::Kind::apiKey("GitHub"), Detector::apiKeys},
        {{Case::jwt, ""}, Detector::apiKeys},
        {SensitiveMatch::Kind::nationalID("TR"), Detector::idNumbers},
        {{Case::privateKey, ""}, Detector::privateKeys},
        {{Case::creditCard, ""}, Detector::cardNumbers},
        {{Case::iban, ""}, Detector::bankAccounts},
        {{Case::seedPhrase, ""}, Detector::recoveryPhrases},
        {{Case::password, ""}, Detector::passwords},
        {{Case::highEntropySecret, ""}, Detector::passwords},
    };
    for (const auto& [kind, detector] : cases) {
        EXPECT_EQ(kind.detector(), detector) << rawValue(detector);
        // A kind whose switch lay outside this set would not be treated as a secret by code that
        // goes by the set.
        EXPECT_TRUE(secretDetectors().contains(detector));
    }
}

} // namespace
} // namespace tavlo
