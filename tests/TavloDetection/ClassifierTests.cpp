// The classifier: the pasteboard types that decide alone, image captions, file copies, one-time
// codes, the concealed floor, secrets in copied text and the secret fold on hand-made matches,
// and input that is not text.
#include "TavloDetection/Classifier.h"
#include "TavloDetection/ReplaceableClassifier.h"
#include "TavloDetection/ScriptedDataDetector.h"
#include "TestSupport/ManualTimeSource.h"

#include "Platform/Concurrency/Spawn.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

#include <thread>

namespace tavlo {
namespace {

using Case = SensitiveMatch::Kind::Case;

using testing::moments::noon;
const AppIdentity smsMessages{"com.apple.MobileSMS", "Messages"};

PasteboardRepresentation representation(std::string type, std::string_view data = {})
{
    return PasteboardRepresentation{std::move(type), std::vector<std::uint8_t>(data.begin(), data.end())};
}

// One item with a representation of each type.
PasteboardSnapshot snapshotOf(std::vector<std::string> types)
{
    PasteboardItemSnapshot item;
    for (std::string& type : types)
        item.representations.push_back(representation(std::move(type)));
    return PasteboardSnapshot{1, {std::move(item)}, {}};
}

class ClassifierTest : public ::testing::Test {
protected:
    Classification classify(const PasteboardSnapshot& snapshot, std::optional<std::string_view> text,
                            std::optional<AppIdentity> app = std::nullopt, DetectionRules rules = DetectionRules::default_())
    {
        const Classifier classifier(std::move(rules), time, dataDetection, "tr-TR");
        return classifier.classify(snapshot, text, app, noon);
    }

    static DetectionRules without(Detector detector)
    {
        DetectionRules rules = DetectionRules::default_();
        rules.disabledDetectors.insert(detector);
        return rules;
    }

    testing::ManualTimeSource time{noon};
    std::shared_ptr<const DataDetection> dataDetection =
        std::make_shared<DataDetection>(std::make_shared<testing::ScriptedDataDetector>(), Calendar("Europe/Istanbul", "tr-TR"));
};

TEST_F(ClassifierTest, TypesDecideTheKindOfACopyWithoutText)
{
    const std::tuple<std::vector<std::string>, std::optional<std::string_view>, ContentKind> cases[] = {
        {{"public.png", "public.rtf"}, std::nullopt, ContentKind::image},
        {{"com.adobe.pdf", "public.html"}, std::nullopt, ContentKind::pdf},
        {{"public.html"}, "  ", ContentKind::richText},
        {{"NSColor pasteboard type"}, std::nullopt, ContentKind::color},
        {{"org.example.private"}, std::nullopt, ContentKind::other},
        {{}, std::nullopt, ContentKind::other},
        {{"org.example.private"}, " \n \n", ContentKind::text},
        {{"public.utf8-plain-text"}, "", ContentKind::text},
    };
    for (const auto& [types, text, kind] : cases) {
        SCOPED_TRACE(rawValue(kind));
        EXPECT_EQ(classify(snapshotOf(types), text), (Classification{kind, {}, Sensitivity::none, std::nullopt, std::nullopt}));
    }
    EXPECT_EQ(classify(PasteboardSnapshot{0, {}, {"public.tiff"}}, std::nullopt).kind, ContentKind::image);
}

TEST_F(ClassifierTest, AFileCopyKeepsItsFirstSixteenPaths)
{
    PasteboardSnapshot files{1, {}, {}};
    for (int index = 0; index < 20; ++index) {
        const std::string url = " file:///home/ada/File%20" + std::to_string(index) + ".txt\n";
        files.items.push_back({{representation("public.file-url", url), representation("public.png")}});
    }
    files.items.insert(files.items.begin() + 1,
                       {{representation("public.file-url", "https://example.com/x"), representation("public.file-url", "file:///bad/\xFF"),
                         representation("public.file-url", std::string("file:///a\0b", 11))}});
    const Classification copied = classify(files, "a caption that is ignored");
    EXPECT_EQ(copied.kind, ContentKind::file);
    ASSERT_EQ(copied.facets.size(), 16u);
    EXPECT_EQ(copied.facets[0], (Facet{FacetKind::filePath, "/home/ada/File 0.txt"}));
    EXPECT_EQ(copied.facets[1], (Facet{FacetKind::filePath, "/ab"})); // NUL characters are removed
    EXPECT_EQ(copied.facets[15], (Facet{FacetKind::filePath, "/home/ada/File 14.txt"}));

    EXPECT_EQ(classify(files, std::nullopt, std::nullopt, without(Detector::filePath)),
              (Classification{ContentKind::file, {}, Sensitivity::none, std::nullopt, std::nullopt}));
    EXPECT_EQ(classify(snapshotOf({"NSFilenamesPboardType"}), std::nullopt).facets, std::vector<Facet>{});
}

TEST_F(ClassifierTest, AnImageWithAShortCaptionStaysAnImage)
{
    const PasteboardSnapshot image = snapshotOf({"public.png", "public.utf8-plain-text"});
    EXPECT_EQ(classify(image, " HTTPS://Example.com/cat.png \n"),
              (Classification{
                  ContentKind::image, {{FacetKind::link, "https://example.com/cat.png"}}, Sensitivity::none, std::nullopt, std::nullopt}));
    EXPECT_EQ(classify(image, "https://example.com/cat.png", std::nullopt, without(Detector::link)).facets, std::vector<Facet>{});
    EXPECT_EQ(classify(image, "one two three four five six").kind, ContentKind::image);
    EXPECT_EQ(classify(snapshotOf({"com.adobe.pdf"}), "Annual report").kind, ContentKind::pdf);

    // A longer caption is classified by its text, whatever else the pasteboard holds.
    EXPECT_EQ(classify(image, "one two three four five six seven").kind, ContentKind::text);
    EXPECT_EQ(classify(image, "ada@example.com\nsecond line").kind, ContentKind::text);
    const std::string longest = "https://example.com/" + std::string(2028, 'a');
    EXPECT_EQ(classify(image, longest).kind, ContentKind::image);
    EXPECT_EQ(classify(image, longest + "a").kind, ContentKind::text);
}

TEST_F(ClassifierTest, TextCopiesGoThroughTheAnalyser)
{
    const PasteboardSnapshot html = snapshotOf({"public.html", "public.utf8-plain-text"});
    EXPECT_EQ(classify(html, "Plain prose from a document.").kind, ContentKind::richText);
    EXPECT_EQ(classify(html, "https://example.com").kind, ContentKind::link);
    EXPECT_EQ(classify(snapshotOf({"public.utf8-plain-text"}), "15.03.2024 14:30").facets,
              (std::vector<Facet>{{FacetKind::date, "2024-03-15T14:30"}}));
}

TEST_F(ClassifierTest, SlashDatesReadMonthFirstOnlyInTheUnitedStates)
{
    const std::pair<std::string_view, std::string> cases[] = {
        {"en-US", "2024-04-03"}, {"en_US_POSIX", "2024-04-03"}, {"en-GB", "2024-03-04"}, {"tr", "2024-03-04"}};
    for (const auto& [locale, date] : cases) {
        SCOPED_TRACE(locale);
        const Classifier classifier(DetectionRules::default_(), time, dataDetection, locale);
        EXPECT_EQ(classifier.classify(snapshotOf({}), "04/03/2024", std::nullopt, noon).facets,
                  (std::vector<Facet>{{FacetKind::date, date}}));
    }
}

TEST_F(ClassifierTest, AOneTimeCodeExpiresWithItsLifetime)
{
    const PasteboardSnapshot text = snapshotOf({"public.utf8-plain-text"});
    const Classification code{ContentKind::text, {}, Sensitivity::oneTimeCode, std::nullopt, Duration::seconds(300)};
    EXPECT_EQ(classify(text, "Here it is: 482913", smsMessages), code);
    EXPECT_EQ(classify(text, "Here it is: 482913", std::nullopt).sensitivity, Sensitivity::none);
    EXPECT_EQ(classify(text, "Here it is: 482913", smsMessages, without(Detector::oneTimeCode)).sensitivity, Sensitivity::none);
    // A concealed copy that carries a code keeps the code's sensitivity and lifetime.
    EXPECT_EQ(classify(snapshotOf({"public.utf8-plain-text", "org.nspasteboard.ConcealedType"}), "482913", smsMessages), code);

    // This desktop's mail clients are trusted as the design's mail is, under their desktop-file ids.
    for (const AppIdentity& mail : {AppIdentity{"org.gnome.Evolution", "Evolution"}, AppIdentity{"thunderbird", "Thunderbird"}}) {
        SCOPED_TRACE(mail.bundleID);
        EXPECT_EQ(classify(text, "Code: 4829", mail), code);
    }
    EXPECT_EQ(classify(text, "Code: 4829", AppIdentity{"org.gnome.TextEditor", "Text Editor"}).sensitivity, Sensitivity::none);
}

// The user's "never treated as sensitive" patterns keep a matching copy plain, secret or code, but
// never lower what the source itself says (a concealed copy stays concealed).
TEST_F(ClassifierTest, TextMatchingANotSensitivePatternStaysPlain)
{
    const PasteboardSnapshot text = snapshotOf({"public.utf8-plain-text"});
    DetectionRules rules = DetectionRules::default_();
    rules.notSensitivePatterns = {"  ", "^test card", "build [0-9]+"};
    struct Case {
        const char* copied;
        Sensitivity expected;
    };
    const Case cases[] = {
        {"Test card 4111 1111 1111 1111", Sensitivity::none},
        {"Kart: 4111 1111 1111 1111", Sensitivity::sensitive},
        {"Your code from build 482913", Sensitivity::none},
        {"Here it is: 482913", Sensitivity::oneTimeCode},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.copied);
        const Classification classification = classify(text, testCase.copied, smsMessages, rules);
        EXPECT_EQ(classification.sensitivity, testCase.expected);
        if (testCase.expected == Sensitivity::none) {
            EXPECT_EQ(classification.secret, std::nullopt);
        }
    }
    PasteboardSnapshot concealed = text;
    concealed.declaredTypes = {"org.nspasteboard.ConcealedType"};
    EXPECT_EQ(classify(concealed, "Test card 4111 1111 1111 1111", std::nullopt, rules).sensitivity, Sensitivity::concealed);
}

// Capture keeps one classifier for its lifetime; a change of the detection settings replaces the
// one it forwards to, so the next copy is judged by the new rules.
TEST_F(ClassifierTest, AReplaceableClassifierJudgesByTheLatestRules)
{
    DetectionRules exempt = DetectionRules::default_();
    exempt.notSensitivePatterns = {"test card"};
    ReplaceableClassifier classifier(std::make_shared<Classifier>(DetectionRules::default_(), time, dataDetection, "tr-TR"));
    const auto sensitivity = [&] {
        return syncWait(classifier.classify(std::make_shared<const PasteboardSnapshot>(snapshotOf({"public.utf8-plain-text"})),
                                            std::string("Test card 4111 1111 1111 1111"), std::nullopt))
            .sensitivity;
    };
    EXPECT_EQ(sensitivity(), Sensitivity::sensitive);
    classifier.replace(std::make_shared<Classifier>(exempt, time, dataDetection, "tr-TR"));
    EXPECT_EQ(sensitivity(), Sensitivity::none);
}

TEST_F(ClassifierTest, AConcealedCopyShowsNothing)
{
    PasteboardSnapshot concealed = snapshotOf({"public.utf8-plain-text"});
    concealed.declaredTypes = {"org.nspasteboard.ConcealedType"};
    EXPECT_EQ(classify(concealed, "https://example.com/reset?token=abc"),
              (Classification{ContentKind::link, {}, Sensitivity::concealed, std::nullopt, std::nullopt}));
    EXPECT_EQ(classify(concealed, std::nullopt).sensitivity, Sensitivity::concealed);
}

TEST(ClassifierSecrets, TheBestSurvivingMatchIsDescribed)
{
    const std::string text = "key ghp_abcdefghij pass hunter2 card 4111 1111 1111 1111 iban TR330006100519786457841326";
    const SensitiveMatch apiKey{SensitiveMatch::Kind::apiKey("GitHub"), 4, 18};
    const SensitiveMatch password{{Case::password, ""}, 24, 31};
    const SensitiveMatch card{{Case::creditCard, ""}, 37, 56};
    const SensitiveMatch iban{{Case::iban, ""}, 62, 88};
    const DetectionRules rules = DetectionRules::default_();

    EXPECT_EQ(Classifier::secretDescription({password, apiKey}, text, rules),
              (SecretDescription{SecretDescription::Kind::apiKey, "GitHub"}));
    EXPECT_EQ(Classifier::secretDescription({card}, text, rules), (SecretDescription{SecretDescription::Kind::creditCard, "1111"}));
    EXPECT_EQ(Classifier::secretDescription({iban}, text, rules), (SecretDescription{SecretDescription::Kind::iban, "1326"}));
    EXPECT_EQ(Classifier::secretDescription({SensitiveMatch{{Case::creditCard, ""}, 37, 45}}, text, rules),
              (SecretDescription{SecretDescription::Kind::creditCard, std::nullopt})); // seven digits
    EXPECT_EQ(Classifier::secretDescription({SensitiveMatch{SensitiveMatch::Kind::apiKey(""), 4, 18}}, text, rules),
              (SecretDescription{SecretDescription::Kind::apiKey, std::nullopt}));
    EXPECT_EQ(Classifier::secretDescription({SensitiveMatch{SensitiveMatch::Kind::nationalID("TR"), 0, 3}}, text, rules),
              (SecretDescription{SecretDescription::Kind::nationalID, "TR"}));

    // Equal priority: the longer match, then the first.
    const SensitiveMatch shortPassword{{Case::password, ""}, 0, 3};
    const SensitiveMatch longEntropy{{Case::highEntropySecret, ""}, 4, 18};
    EXPECT_EQ(Classifier::secretDescription({shortPassword, password}, text, rules)->kind, SecretDescription::Kind::password);
    EXPECT_EQ(Classifier::secretDescription({SensitiveMatch{{Case::password, ""}, 0, 7}, longEntropy}, text, rules)->kind,
              SecretDescription::Kind::password);

    DetectionRules noCards = rules;
    noCards.disabledDetectors = {Detector::cardNumbers, Detector::apiKeys};
    EXPECT_EQ(Classifier::secretDescription({card, apiKey}, text, noCards), std::nullopt);
    EXPECT_EQ(Classifier::secretDescription({card, password}, text, noCards)->kind, SecretDescription::Kind::password);
}

TEST_F(ClassifierTest, SecretsInCopiedTextMakeTheClipSensitive)
{
    using Kind = SecretDescription::Kind;
    const PasteboardSnapshot text = snapshotOf({"public.utf8-plain-text"});
    const std::string key = "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIB4DIHJlVf9QLt5RUQ9DG1xbeWmqFoq7A8LkXWFXTrhR\n"
                            "-----END PRIVATE KEY-----";
    const std::pair<std::string, SecretDescription> cases[] = {
        {"Kart: 4111 1111 1111 1111, son kullanma 12/27", {Kind::creditCard, "1111"}},
        {"GITHUB_TOKEN=ghp_xKqPzRmTbWnVcLdFgHjYsQaEuIoPtRwZxCvB12\npassword = hunter22", {Kind::apiKey, "GitHub"}},
        {"IBAN: TR33 0006 1005 1978 6457 8413 26", {Kind::iban, "1326"}},
        {"TC kimlik: 17291716060", {Kind::nationalID, "TR"}},
        {"the server key\n" + key, {Kind::privateKey, std::nullopt}},
        {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", {Kind::seedPhrase, std::nullopt}},
        {"db password: s3cr3t-Value", {Kind::password, std::nullopt}},
    };
    for (const auto& [copied, secret] : cases) {
        SCOPED_TRACE(copied);
        const Classification classification = classify(text, copied);
        EXPECT_EQ(classification.sensitivity, Sensitivity::sensitive);
        EXPECT_EQ(classification.secret, secret);
        EXPECT_EQ(classification.facets, std::vector<Facet>{secret.facet()});
    }

    // A switched-off kind is no secret: the next best is described, or the analyser's facets stay.
    const std::string cardAndLink = "Kart 4111 1111 1111 1111 https://example.com/pay";
    const Classification withoutCards = classify(text, cardAndLink, std::nullopt, without(Detector::cardNumbers));
    EXPECT_EQ(withoutCards.sensitivity, Sensitivity::none);
    EXPECT_EQ(withoutCards.facets, (std::vector<Facet>{{FacetKind::link, "https://example.com/pay"}}));
    EXPECT_EQ(classify(text, cases[1].first, std::nullopt, without(Detector::apiKeys)).secret,
              (SecretDescription{Kind::password, std::nullopt}));
    EXPECT_EQ(classify(text, "db password: s3cr3t-Value", std::nullopt, without(Detector::passwords)).sensitivity, Sensitivity::none);
}

TEST(ClassifierSecrets, SettlingCleansUpForTheSensitivity)
{
    const std::vector<Facet> facets{{FacetKind::link, "https://example.com"}};
    const SecretDescription card{SecretDescription::Kind::creditCard, "1111"};
    const Classification sensitive{ContentKind::text, facets, Sensitivity::sensitive, card, std::nullopt};
    EXPECT_EQ(Classifier::settled(sensitive, Sensitivity::none),
              (Classification{ContentKind::text, {{FacetKind::secret, "creditCard:1111"}}, Sensitivity::sensitive, card, std::nullopt}));
    EXPECT_EQ(Classifier::settled(sensitive, Sensitivity::concealed),
              (Classification{ContentKind::text, {}, Sensitivity::concealed, std::nullopt, std::nullopt}));
    EXPECT_EQ(
        Classifier::settled({ContentKind::text, facets, Sensitivity::sensitive, std::nullopt, std::nullopt}, Sensitivity::none).facets,
        std::vector<Facet>{});
    EXPECT_EQ(Classifier::settled({ContentKind::link, facets, Sensitivity::none, card, std::nullopt}, Sensitivity::none),
              (Classification{ContentKind::link, facets, Sensitivity::none, std::nullopt, std::nullopt}));
}

TEST_F(ClassifierTest, InputThatIsNoTextIsClassifiedWithoutFailing)
{
    const PasteboardSnapshot text = snapshotOf({"public.utf8-plain-text"});
    EXPECT_EQ(classify(text, "Visit https://example.com \xFF\xFE\xC3 today").facets,
              (std::vector<Facet>{{FacetKind::link, "https://example.com"}}));
    EXPECT_EQ(classify(text, "\xF0\x9F\x98").kind, ContentKind::text);
    EXPECT_EQ(classify(text, std::string_view("ada@example.com\0\0", 17)).kind, ContentKind::text);
    EXPECT_EQ(classify(PasteboardSnapshot{-1, {}, {}}, std::nullopt),
              (Classification{ContentKind::other, {}, Sensitivity::none, std::nullopt, std::nullopt}));

    std::string huge(64 << 20, 'a');
    huge.replace(0, 2, "{\xC3");
    huge.back() = '}';
    EXPECT_EQ(classify(text, huge).facets, (std::vector<Facet>{{FacetKind::json, "object"}}));
    huge[1000] = '\0';
    huge.back() = '\xFF';
    EXPECT_EQ(classify(text, huge).kind, ContentKind::text);
}

TEST_F(ClassifierTest, ThePortClassifiesAtTheTimeSourcesNow)
{
    Classifier classifier(DetectionRules::default_(), time, "Europe/Istanbul", "tr-TR");
    time.set(Timestamp(noon.milliseconds + 86'400'000));
    const Classification tomorrow = syncWait(classifier.classify(
        std::make_shared<const PasteboardSnapshot>(snapshotOf({"public.utf8-plain-text"})), std::string("yarın 10:00"), std::nullopt));
    EXPECT_EQ(tomorrow.facets, (std::vector<Facet>{{FacetKind::date, "2024-03-17T10:00"}}));

    // A zone the text layer does not know reads as UTC.
    Classifier unknownZone(DetectionRules::default_(), time, "Mars/Olympus_Mons", "tr-TR");
    EXPECT_EQ(unknownZone.classify(snapshotOf({}), "yarın 10:00", std::nullopt, noon).facets,
              (std::vector<Facet>{{FacetKind::date, "2024-03-16T10:00"}}));
}

TEST_F(ClassifierTest, ClassificationsMayRunOnManyThreadsAtOnce)
{
    const Classifier classifier(DetectionRules::default_(), time, "America/New_York", "en-US");
    const std::vector<std::string> texts{"Meeting on March 15, 2024 at 2:30 PM, call (650) 253-0000",
                                         "Due 3/15/24, 9:05 AM at 1600 Pennsylvania Avenue NW Washington DC 20500", "https://example.com",
                                         "tomorrow at 10am"};
    std::vector<Classification> expected;
    for (const std::string& text : texts)
        expected.push_back(classifier.classify(snapshotOf({}), text, std::nullopt, noon));

    std::vector<std::jthread> threads;
    std::atomic<int> mismatches = 0;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < 10; ++round) {
                for (std::size_t index = 0; index < texts.size(); ++index) {
                    if (classifier.classify(snapshotOf({}), texts[index], std::nullopt, noon) != expected[index])
                        ++mismatches;
                }
            }
        });
    }
    threads.clear();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace tavlo
