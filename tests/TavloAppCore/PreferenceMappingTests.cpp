// The user's settings as the services' configuration: detection rules, capture configuration, paste
// preferences, the link cleaner's exceptions and the retention policy, and which settings make which.
#include "TavloAppCore/PreferenceMapping.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// The base provides the values no setting covers, such as the maximum text length, while the set
// of disabled detectors is built from the preferences alone.
TEST(PreferenceMapping, DetectionSwitchesDecideTheDisabledSetAlone)
{
    auto preferences = Preferences::inMemory();
    DetectionRules base = DetectionRules::default_();
    // Fresh preferences switch nothing off, so the expected set is empty. If the base's set were
    // merged in, email and emoji would show up in it.
    base.disabledDetectors = {Detector::email, Detector::emoji};
    EXPECT_EQ(PreferenceMapping::detectionConfiguration(*preferences, base).disabledDetectors, std::set<Detector>{})
        << "the base's own switches are dropped";

    // One switch can stand for several detectors: turning off code disables the code, shell
    // command and stack trace detectors. The one-time code detector has a switch of its own, so
    // these two changes give a set of four.
    preferences->enabledDetections.modify([](auto& enabled) { enabled.erase(DetectableType::code); });
    preferences->detectOneTimeCodes.set(false);
    preferences->hexValuesAsColors.set(false);
    preferences->oneTimeCodeLifetime.set(OneTimeCodeLifetime::tenMinutes);
    DetectionRules rules = PreferenceMapping::detectionConfiguration(*preferences, base);
    EXPECT_EQ(rules.disabledDetectors,
              (std::set<Detector>{Detector::code, Detector::shellCommand, Detector::stackTrace, Detector::oneTimeCode}));
    EXPECT_FALSE(rules.treatHexAsColor);
    EXPECT_EQ(rules.oneTimeCodeLifetime, Duration::seconds(600));
    // No setting changed here covers this value, so it has to come through from the base
    // untouched.
    EXPECT_EQ(rules.maxTextLengthForDeepDetection, base.maxTextLengthForDeepDetection);

    // Secrets: every kind ticked hides all; with hiding off every secret detector is off.
    preferences->secretKinds.modify([](auto& kinds) { kinds.erase(SecretKind::bankAccountNumbers); });
    // Unticking one kind turns off the detector for that kind and leaves the others running, as
    // the passwords detector shows.
    rules = PreferenceMapping::detectionConfiguration(*preferences, base);
    EXPECT_TRUE(rules.disabledDetectors.contains(Detector::bankAccounts));
    EXPECT_FALSE(rules.disabledDetectors.contains(Detector::passwords));
    preferences->hideSecrets.set(false);
    // All kinds are ticked again before the last check, so the detectors can only be off because
    // hiding is off, and not because a kind is still unticked from the step above.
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
    // A setting of 500 bytes still allows 1,000,000, so small limits are raised to a floor.
    // Unlimited becomes a finite 500,000,000, the same as the row above it, so readers of the
    // policy always get a number. In each row the total equals the limit for one representation,
    // which means several representations of a copy share one budget.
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
        // The time allowed for a read stays at two seconds whatever the size limit is.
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
    // The minimum interval is the active cadence itself and a lower bound for the recent one. With
    // one second, recent rises to 1 s and idle stays at 3 s; with the 100 ms set further down,
    // active follows to 100 ms while recent stops at its own 750 ms.
    EXPECT_EQ(configuration.cadence.active, Duration::seconds(1));
    EXPECT_EQ(configuration.cadence.recent, Duration::seconds(1));
    EXPECT_EQ(configuration.cadence.idle, Duration::seconds(3));
    EXPECT_FALSE(configuration.captureImages);
    EXPECT_FALSE(configuration.capturePDFs);
    EXPECT_FALSE(configuration.captureRemote);
    EXPECT_TRUE(configuration.captureText);
    // This follows from the finished onboarding: until then, a pasteboard whose access is
    // undetermined is left unread.
    EXPECT_TRUE(configuration.readWhenAccessUndetermined);
    EXPECT_TRUE(configuration.storeConcealed);
    EXPECT_FALSE(configuration.textOnly);
    EXPECT_EQ(configuration.keepConcealedInMemory, Duration::seconds(30));
    EXPECT_EQ(configuration.ignoredPasteboardTypes, (std::set<std::string>{"a.type", "b.type"}));
    // The ignored types go to two places, the capture configuration and the read policy, and the
    // two sets have to stay equal.
    EXPECT_EQ(configuration.readPolicy.skipTypes, configuration.ignoredPasteboardTypes);
    EXPECT_EQ(configuration.ignoredContentPatterns, std::vector<std::string>{"secret"});
    EXPECT_TRUE(configuration.doubleCopyAppends);
    // The cleaner is a callable that may be empty. It is set while link cleaning is on and empty
    // when it is off, so code that uses it has to test it before calling.
    ASSERT_TRUE(configuration.cleanLink);

    // The same preferences are mapped a second time, since a configuration is a value made at the
    // time of the call and does not follow later changes by itself.
    preferences->minimumPollInterval.set(Duration::milliseconds(100));
    preferences->cleanTrackingFromLinks.set(false);
    configuration = PreferenceMapping::captureConfiguration(*preferences);
    EXPECT_EQ(configuration.cadence.active, Duration::milliseconds(100));
    EXPECT_EQ(configuration.cadence.recent, Duration::milliseconds(750));
    EXPECT_FALSE(configuration.cleanLink) << "links are stored unchanged";
}

TEST(PreferenceMapping, ExceptedHostsAndTheirSubdomainsKeepTheirTracking)
{
    // Exceptions are trimmed and compared without regard to case, so "  Example.COM\t" means
    // example.com. The two blank entries have to be dropped and must not turn into an exception
    // for other hosts, which the cleaned links below confirm.
    const auto clean = PreferenceMapping::linkCleaner({"  Example.COM\t", "", " \t"});
    struct Case {
        const char* link;
        const char* expected;
    };
    // A subdomain matches at a dot: news.Example.com ends in ".example.com", whereas
    // notexample.com merely ends in the same letters and is cleaned. An excepted link comes back
    // character for character, capitals included. In a cleaned link only the tracking parameter
    // goes: "?utm_source=x&id=3" becomes "?id=3", so the parameter that stays moves up behind the
    // question mark.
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
    // The stored policy says false while the protection setting says true, and the mapping has to
    // answer true. The setting therefore overrides the flag inside the stored policy, and is not
    // combined with it.
    stored.keepTagged = false;
    preferences->retention.set(stored);
    preferences->protectTaggedClips.set(true);
    EXPECT_TRUE(PreferenceMapping::retentionPolicy(*preferences).keepTagged);
    preferences->protectTaggedClips.set(false);
    EXPECT_FALSE(PreferenceMapping::retentionPolicy(*preferences).keepTagged);
}

// Each setting a service's configuration is made from, changed alone, reaches the field it names
// and no other, and makes that service's configuration anew and leaves the others' alone; a
// setting no service reads makes none anew. Most of capture's are switches of one type, which a
// mapping by position would take in any order without a compiler's word. Rows change the settings
// one after another, so a row never depends on a setting that a later row turns off (the secret
// kinds count only while secrets are hidden, the exceptions only while links are cleaned).
TEST(PreferenceMapping, EachServiceSettingReachesTheFieldItNamesAndItsServiceAlone)
{
    enum class Service { capture, paste, detection };
    using Field = std::function<std::string(const ServiceConfigurations&)>;
    const auto ofCapture = [](auto read) -> Field {
        // Fields of many types are turned into text so that one map can hold and compare them all.
        // The reader is captured by value because the returned function is kept in the map after
        // this call has ended.
        return [read](const ServiceConfigurations& made) { return ::testing::PrintToString(read(*made.capture.get())); };
    };
    // Taking an optional lets the same helper serve plain durations and ones that may be unset.
    // "none" differs from every number, so going from unset to 30 seconds, which reads "30000",
    // counts as a change.
    const auto milliseconds = [](const std::optional<Duration>& duration) {
        return duration ? std::to_string(duration->wholeMilliseconds()) : std::string("none");
    };
    // The keys have to be spelled as in the rows' field column, since the final comparison goes by
    // name. A configuration field without an entry here is not compared at all, so a new field
    // needs one as well as a row for its setting.
    const std::map<std::string, Field> fields{
        {"readPolicy", ofCapture([](const CaptureConfiguration& c) {
             // One setting decides both limits, so they are read as a pair and count as one field.
             return std::pair(c.readPolicy.maxBytesPerRepresentation, c.readPolicy.maxBytesTotal);
         })},
        {"ignoredPasteboardTypes", ofCapture([](const CaptureConfiguration& c) { return c.ignoredPasteboardTypes; })},
        {"cadence", ofCapture([&](const CaptureConfiguration& c) { return milliseconds(c.cadence.active); })},
        {"captureImages", ofCapture([](const CaptureConfiguration& c) { return c.captureImages; })},
        {"captureFiles", ofCapture([](const CaptureConfiguration& c) { return c.captureFiles; })},
        {"captureRichText", ofCapture([](const CaptureConfiguration& c) { return c.captureRichText; })},
        {"captureText", ofCapture([](const CaptureConfiguration& c) { return c.captureText; })},
        {"capturePDFs", ofCapture([](const CaptureConfiguration& c) { return c.capturePDFs; })},
        {"captureOtherFormats", ofCapture([](const CaptureConfiguration& c) { return c.captureOtherFormats; })},
        {"captureRemote", ofCapture([](const CaptureConfiguration& c) { return c.captureRemote; })},
        {"keepConcealedInMemory", ofCapture([&](const CaptureConfiguration& c) { return milliseconds(c.keepConcealedInMemory); })},
        {"readWhenAccessUndetermined", ofCapture([](const CaptureConfiguration& c) { return c.readWhenAccessUndetermined; })},
        {"ignoredContentPatterns", ofCapture([](const CaptureConfiguration& c) { return c.ignoredContentPatterns; })},
        {"ignoredWindowTitlePatterns", ofCapture([](const CaptureConfiguration& c) { return c.ignoredWindowTitlePatterns; })},
        {"cleanLink", ofCapture([](const CaptureConfiguration& c) {
             // Functions cannot be compared, so the cleaner is run on a sample link. It gives the
             // link without its tracking parameter at first, the unchanged link once example.com
             // is excepted, and "not cleaned" when there is no cleaner. As the three texts differ,
             // the row for the exceptions and the row for the switch each show up as a change.
             return c.cleanLink ? c.cleanLink("https://example.com/a?utm_source=x") : std::string("not cleaned");
         })},
        {"doubleCopyAppends", ofCapture([](const CaptureConfiguration& c) { return c.doubleCopyAppends; })},
        {"pasteDelay", [&](const ServiceConfigurations& made) { return milliseconds(made.paste.get().pasteDelay); }},
        {"movesToTopAfterPaste",
         [](const ServiceConfigurations& made) { return ::testing::PrintToString(made.paste.get().movesToTopAfterPaste); }},
        {"disabledDetectors",
         [](const ServiceConfigurations& made) {
             // The detectors are held in an ordered set, so equal sets give equal text and a
             // difference means that a detector was added or removed.
             std::string names;
             for (const Detector detector : made.detection.get().disabledDetectors)
                 names += std::string(rawValue(detector)) + " ";
             return names;
         }},
        {"treatHexAsColor",
         [](const ServiceConfigurations& made) { return ::testing::PrintToString(made.detection.get().treatHexAsColor); }},
        {"notSensitivePatterns",
         [](const ServiceConfigurations& made) { return ::testing::PrintToString(made.detection.get().notSensitivePatterns); }},
        {"oneTimeCodeLifetime", [&](const ServiceConfigurations& made) { return milliseconds(made.detection.get().oneTimeCodeLifetime); }},
    };
    // Service and field belong together: a row has both, or has neither when no service reads its
    // setting. In the second case nothing may be announced and no field may change.
    struct Case {
        const char* setting;
        std::optional<Service> service;
        const char* field;
        std::function<void(Preferences&)> change;
    };
    // Flipping the current value makes sure that the setting really changes, whatever its default
    // is. Rows that set a fixed value need one that differs from the value in force at that point.
    const auto toggle = [](Setting<bool>& setting) { setting.set(!setting.get()); };
    // Several rows may share a field as long as each still alters it. Four of them act on
    // disabledDetectors: one drops the emails, one the API keys, one hiding as a whole and one the
    // one-time codes. Each has to switch off a detector that is still on when its turn comes, or
    // the row would fail for want of a change.
    const std::vector<Case> cases{
        {"maxClipSize", Service::capture, "readPolicy", [](Preferences& p) { p.maxClipSize.set(ClipSizeLimit::bytes(2'000'000)); }},
        {"ignoredPasteboardTypes", Service::capture, "ignoredPasteboardTypes",
         [](Preferences& p) { p.ignoredPasteboardTypes.set({"a.type"}); }},
        {"minimumPollInterval", Service::capture, "cadence", [](Preferences& p) { p.minimumPollInterval.set(Duration::seconds(1)); }},
        {"captureImages", Service::capture, "captureImages", [&](Preferences& p) { toggle(p.captureImages); }},
        {"captureFiles", Service::capture, "captureFiles", [&](Preferences& p) { toggle(p.captureFiles); }},
        {"captureRichText", Service::capture, "captureRichText", [&](Preferences& p) { toggle(p.captureRichText); }},
        {"captureText", Service::capture, "captureText", [&](Preferences& p) { toggle(p.captureText); }},
        {"capturePDFs", Service::capture, "capturePDFs", [&](Preferences& p) { toggle(p.capturePDFs); }},
        {"captureOtherFormats", Service::capture, "captureOtherFormats", [&](Preferences& p) { toggle(p.captureOtherFormats); }},
        {"captureUniversalClipboard", Service::capture, "captureRemote", [&](Preferences& p) { toggle(p.captureUniversalClipboard); }},
        {"keepConcealedInMemorySeconds", Service::capture, "keepConcealedInMemory",
         [](Preferences& p) { p.keepConcealedInMemorySeconds.set(30); }},
        {"hasFinishedOnboarding", Service::capture, "readWhenAccessUndetermined", [&](Preferences& p) { toggle(p.hasFinishedOnboarding); }},
        {"ignoredContentPatterns", Service::capture, "ignoredContentPatterns",
         [](Preferences& p) { p.ignoredContentPatterns.set({"^secret"}); }},
        {"ignoredWindowTitlePatterns", Service::capture, "ignoredWindowTitlePatterns",
         [](Preferences& p) { p.ignoredWindowTitlePatterns.set({"Private"}); }},
        {"linkCleaningExceptions", Service::capture, "cleanLink", [](Preferences& p) { p.linkCleaningExceptions.set({"example.com"}); }},
        {"cleanTrackingFromLinks", Service::capture, "cleanLink", [&](Preferences& p) { toggle(p.cleanTrackingFromLinks); }},
        {"doubleCopyAppends", Service::capture, "doubleCopyAppends", [&](Preferences& p) { toggle(p.doubleCopyAppends); }},
        {"pasteDelay", Service::paste, "pasteDelay",
         [](Preferences& p) { p.pasteDelay.set(PasteDelay::fixed(Duration::milliseconds(200))); }},
        {"moveToTopAfterPaste", Service::paste, "movesToTopAfterPaste", [&](Preferences& p) { toggle(p.moveToTopAfterPaste); }},
        {"enabledDetections", Service::detection, "disabledDetectors",
         [](Preferences& p) { p.enabledDetections.modify([](auto& enabled) { enabled.erase(DetectableType::emails); }); }},
        {"hexValuesAsColors", Service::detection, "treatHexAsColor", [&](Preferences& p) { toggle(p.hexValuesAsColors); }},
        {"secretKinds", Service::detection, "disabledDetectors",
         [](Preferences& p) { p.secretKinds.modify([](auto& kinds) { kinds.erase(SecretKind::apiKeys); }); }},
        {"hideSecrets", Service::detection, "disabledDetectors", [&](Preferences& p) { toggle(p.hideSecrets); }},
        {"notSensitivePatterns", Service::detection, "notSensitivePatterns",
         [](Preferences& p) { p.notSensitivePatterns.set({"^TICKET-"}); }},
        {"detectOneTimeCodes", Service::detection, "disabledDetectors", [&](Preferences& p) { toggle(p.detectOneTimeCodes); }},
        {"oneTimeCodeLifetime", Service::detection, "oneTimeCodeLifetime",
         [](Preferences& p) { p.oneTimeCodeLifetime.set(OneTimeCodeLifetime::oneMinute); }},
        {"soundsEnabled", std::nullopt, nullptr, [&](Preferences& p) { toggle(p.soundsEnabled); }},
        {"pasteMode", std::nullopt, nullptr, [](Preferences& p) { p.pasteMode.set(PasteRequest::Mode::copyOnly); }},
    };
    auto preferences = Preferences::inMemory();
    // The configurations are built once and follow the preferences from then on. The rows change
    // only the preferences and never touch this object.
    ServiceConfigurations configurations(preferences);
    std::vector<Service> heard;
    // The subscriptions are kept in locals to hold the observers attached while the rows run. They
    // write to heard, which is declared before them and so is destroyed after them.
    const Subscription capture = configurations.capture.observe([&](const auto&) { heard.push_back(Service::capture); });
    const Subscription paste = configurations.paste.observe([&](const auto&) { heard.push_back(Service::paste); });
    const Subscription detection = configurations.detection.observe([&](const auto&) { heard.push_back(Service::detection); });
    // Takes a copy of all fields as text, so that the values from before a change can still be
    // compared after it.
    const auto read = [&] {
        std::map<std::string, std::string> values;
        for (const auto& [name, field] : fields)
            values[name] = field(configurations);
        return values;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.setting);
        // The values are read anew for each row, so a row is measured against what the earlier
        // rows left and not against the defaults.
        const std::map<std::string, std::string> before = read();
        heard.clear();
        test.change(*preferences);
        // The comparison covers the number of announcements too: a service heard twice for one
        // change would fail. No queue is run between the change and this line, so the
        // configurations have to announce themselves during the set call.
        EXPECT_EQ(heard, test.service ? std::vector{*test.service} : std::vector<Service>{});
        const std::map<std::string, std::string> after = read();
        // All fields are checked, not just the expected one: the named field must differ and the
        // others must not. The null check has to come first, because comparing a string with a
        // null pointer is undefined.
        for (const auto& [name, value] : after)
            EXPECT_EQ(value != before.at(name), test.field != nullptr && name == test.field) << name << ": " << value;
    }
}

} // namespace
} // namespace tavlo
