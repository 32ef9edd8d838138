// The admission of one copy: the ordered checks with what each refusal records and whether the
// copy was read at all, the application a copy names as its source, and copies too large to
// read whole (measured, reported, remembered, kept after all).
#include "TavloCapture/CaptureEngineFixture.h"

#include "TestSupport/StreamRecorder.h"

namespace tavlo {
namespace {

using testing::CaptureEngineTest;
using testing::itemOf;
using testing::textItem;

const CaptureDecision excluded = CaptureDecision::skip(LedgerEntry::Kind::skippedExcludedApp);

struct AdmissionCase {
    std::string name;
    std::function<void(CaptureEngineTest&)> arrange;
    std::vector<PasteboardItemSnapshot> items;
    bool automatic; // found by polling, else captured on demand
    std::vector<std::string> ledger; // "kind detail", in order
    std::optional<std::string> ledgerApp; // of the last entry
    bool read; // the content was read
    std::vector<std::string> stored; // the history afterwards
};

void PrintTo(const AdmissionCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class AdmissionTest : public CaptureEngineTest, public ::testing::WithParamInterface<AdmissionCase> { };

TEST_P(AdmissionTest, EachRuleRefusesOrDropsInItsTurn)
{
    const AdmissionCase& testCase = GetParam();
    start();
    testCase.arrange(*this);
    pasteboard->copy(testCase.items);
    if (testCase.automatic)
        poll();
    else
        run(engine->captureNow());

    EXPECT_EQ(ledgerLines(), testCase.ledger);
    if (testCase.ledgerApp && !ledger->appended().empty()) {
        EXPECT_EQ(ledger->appended().back().appBundleID, testCase.ledgerApp);
    }
    EXPECT_EQ(!pasteboard->readPolicies().empty(), testCase.read);
    EXPECT_EQ(historyTexts(), testCase.stored);
}

void configureWith(CaptureEngineTest& test, const std::function<void(CaptureConfiguration&)>& change)
{
    test.configure(change);
}

const std::string fileURL = "public.file-url";
const std::string remote = "com.apple.is-remote-clipboard";
const std::string source = "org.nspasteboard.source";

INSTANTIATE_TEST_SUITE_P(
    Rules, AdmissionTest,
    ::testing::Values(
        AdmissionCase{"files switched off, polled",
                      [](CaptureEngineTest& test) { configureWith(test, [](auto& c) { c.captureFiles = false; }); },
                      {itemOf({{fileURL, "file:///tmp/a.txt"}})},
                      true,
                      {},
                      {},
                      false,
                      {}},
        AdmissionCase{"files switched off, on demand",
                      [](CaptureEngineTest& test) { configureWith(test, [](auto& c) { c.captureFiles = false; }); },
                      {itemOf({{fileURL, "file:///tmp/a.txt"}})},
                      false,
                      {},
                      {},
                      false,
                      {}},
        AdmissionCase{"remote copies refused",
                      [](CaptureEngineTest& test) { configureWith(test, [](auto& c) { c.captureRemote = false; }); },
                      {itemOf({{"public.utf8-plain-text", "from the phone"}, {remote, ""}})},
                      true,
                      {"skippedExcludedApp rule:remote"},
                      "org.example.Editor",
                      false,
                      {}},
        AdmissionCase{"a remote copy taken on demand",
                      [](CaptureEngineTest& test) { configureWith(test, [](auto& c) { c.captureRemote = false; }); },
                      {itemOf({{"public.utf8-plain-text", "from the phone"}, {remote, ""}})},
                      false,
                      {"captured"},
                      {},
                      true,
                      {"from the phone"}},
        AdmissionCase{
            "an ignored pasteboard type",
            [](CaptureEngineTest& test) { configureWith(test, [](auto& c) { c.ignoredPasteboardTypes = {"com.example.vault"}; }); },
            {itemOf({{"public.utf8-plain-text", "vault entry"}, {"com.example.vault", ""}})},
            true,
            {"skippedExcludedApp rule:type"},
            "org.example.Editor",
            false,
            {}},
        AdmissionCase{"an image with images switched off",
                      [](CaptureEngineTest& test) { configureWith(test, [](auto& c) { c.captureImages = false; }); },
                      {itemOf({{"public.png", "png bytes"}})},
                      true,
                      {},
                      {},
                      false,
                      {}},
        AdmissionCase{"files while the disk is nearly full",
                      [](CaptureEngineTest& test) { test.run(test.engine->setLowOnDisk(true)); },
                      {itemOf({{fileURL, "file:///tmp/a.txt"}})},
                      true,
                      {},
                      {},
                      false,
                      {}},
        AdmissionCase{"a copy naming the program itself as its source",
                      [](CaptureEngineTest&) {},
                      {itemOf({{"public.utf8-plain-text", "ours"}, {source, "com.pemtar.Tavlo"}})},
                      true,
                      {},
                      {},
                      true,
                      {}},
        AdmissionCase{"an ignored window title",
                      [](CaptureEngineTest& test) {
                          test.windows->setContext(testing::editorPID, WindowContext{.windowTitle = "Online Banking"});
                          configureWith(test, [](auto& c) { c.ignoredWindowTitlePatterns = {"banking"}; });
                      },
                      {textItem("account number")},
                      true,
                      {"skippedExcludedApp rule:window"},
                      "org.example.Editor",
                      true,
                      {}},
        AdmissionCase{"an ignored window title, captured on demand",
                      [](CaptureEngineTest& test) {
                          test.windows->setContext(testing::editorPID, WindowContext{.windowTitle = "Online Banking"});
                          configureWith(test, [](auto& c) { c.ignoredWindowTitlePatterns = {"banking"}; });
                      },
                      {textItem("account number")},
                      false,
                      {"captured"},
                      {},
                      true,
                      {"account number"}},
        AdmissionCase{"the front window's title says nothing of a background source",
                      [](CaptureEngineTest& test) {
                          test.windows->setContext(testing::editorPID, WindowContext{.windowTitle = "Online Banking"});
                          configureWith(test, [](auto& c) { c.ignoredWindowTitlePatterns = {"banking"}; });
                      },
                      {itemOf({{"public.utf8-plain-text", "from the helper"}, {source, "org.example.Helper"}})},
                      true,
                      {"captured"},
                      "org.example.Helper",
                      true,
                      {"from the helper"}},
        AdmissionCase{"content matched as copied, before link cleaning",
                      [](CaptureEngineTest& test) {
                          configureWith(test, [](auto& c) {
                              c.ignoredContentPatterns = {"utm_source"};
                              c.cleanLink = [](const std::string& link) { return link.substr(0, link.find('?')); };
                          });
                      },
                      {textItem("https://example.com/a?utm_source=news")},
                      true,
                      {"skippedExcludedApp rule:content"},
                      "org.example.Editor",
                      true,
                      {}},
        AdmissionCase{
            "a PDF from an application whose profile ignores images",
            [](CaptureEngineTest& test) {
                syncWait(test.profiles->saveProfile(AppProfile{"org.example.Editor", false, {}, {}, {}, {}, {CaptureContentType::images}}));
                test.classifier->setDefaultAnswer(testing::classifiedAs(ContentKind::pdf));
            },
            {itemOf({{"com.adobe.pdf", "%PDF-1.7"}})},
            true,
            {"skippedExcludedApp ignore:images"},
            "org.example.Editor",
            true,
            {}},
        AdmissionCase{"an empty copy is no copy",
                      [](CaptureEngineTest&) {},
                      {itemOf({{"public.utf8-plain-text", ""}, {"public.html", ""}})},
                      true,
                      {},
                      {},
                      true,
                      {}},
        AdmissionCase{"a copy of white space only is kept",
                      [](CaptureEngineTest&) {},
                      {textItem(" \n ")},
                      true,
                      {"captured"},
                      "org.example.Editor",
                      true,
                      {" \n "}},
        AdmissionCase{"a background source the policy excludes",
                      [](CaptureEngineTest& test) { test.policy->setDecision("org.example.Helper", excluded); },
                      {itemOf({{"public.utf8-plain-text", "from the helper"}, {source, "org.example.Helper"}})},
                      true,
                      {"skippedExcludedApp"},
                      "org.example.Helper",
                      true,
                      {}}),
    [](const ::testing::TestParamInfo<AdmissionCase>& info) { return "Rule" + std::to_string(info.index); });

TEST_F(CaptureEngineTest, ABackgroundSourceIsRecordedInsteadOfTheFrontApplication)
{
    windows->setContext(testing::editorPID, WindowContext{.windowTitle = "Notes", .display = "HDMI-1"});
    start();
    copy({itemOf({{"public.utf8-plain-text", "from the helper"}, {"org.nspasteboard.source", "org.example.Helper"}})});

    ASSERT_EQ(history().size(), 1u);
    const Provenance provenance = detail(history()[0].id)->provenance;
    EXPECT_EQ(provenance.app, testing::helper);
    EXPECT_EQ(provenance.windowTitle, std::nullopt);
    EXPECT_EQ(provenance.display, std::nullopt);
    EXPECT_EQ(policy->decidedFor(), (std::vector<std::optional<AppIdentity>>{testing::editor, testing::helper}))
        << "the policy is asked again for the source";

    // A source that is no installed application leaves the front one.
    copy({itemOf({{"public.utf8-plain-text", "unknown source"}, {"org.nspasteboard.source", "org.example.Unknown"}})});
    EXPECT_EQ(detail(history()[0].id)->provenance.app, testing::editor);
}

TEST_F(CaptureEngineTest, WhileTheDiskIsNearlyFullOnlyTextIsRead)
{
    start();
    run(engine->setLowOnDisk(true));
    copy({itemOf({{"public.utf8-plain-text", "caption"}, {"public.png", "png bytes"}})});
    EXPECT_TRUE(pasteboard->readPolicies().back().skipTypes.contains("public.png"));
    ASSERT_EQ(history().size(), 1u);
    const std::vector<RepresentationRef> stored = detail(history()[0].id)->representations;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].type, "public.utf8-plain-text");
}

class TooLargeTest : public CaptureEngineTest {
public:
    TooLargeTest()
    {
        configure([](CaptureConfiguration& configuration) {
            configuration.readPolicy.maxBytesPerRepresentation = 64;
            configuration.readPolicy.maxBytesTotal = 256;
        });
        start();
    }

    testing::StreamRecorder<SkippedCopy> skippedCopies{executor, engine->skippedCopies()};
};

TEST_F(TooLargeTest, ACopyWithNothingReadableIsMeasuredReportedAndRemembered)
{
    copy({itemOf({{"public.utf8-plain-text", std::string(100, 't')}, {"public.png", std::string(200, 'p')}})});

    EXPECT_EQ(ledgerLines(), std::vector<std::string>{"skippedTooLarge bytes:300 limit:64"});
    EXPECT_EQ(ledger->appended()[0].clip, std::nullopt);
    EXPECT_TRUE(history().empty());
    settle();
    ASSERT_EQ(skippedCopies.values().size(), 1u);
    const SkippedCopy skipped = skippedCopies.values()[0];
    EXPECT_EQ(skipped.kind, ContentKind::image);
    EXPECT_EQ(skipped.byteSize, 300);
    EXPECT_EQ(skipped.limit, 64);
    EXPECT_EQ(skipped.app, testing::editor);
    EXPECT_FALSE(skipped.wasPartlySaved);

    // Kept after all, it is read whole.
    ASSERT_TRUE(run(engine->keepSkippedCopy(skipped.id)).has_value());
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(detail(history()[0].id)->representations.size(), 2u);
}

TEST_F(TooLargeTest, TheReadablePartIsStoredAndTheWholeReplacesItWhenKept)
{
    struct Case {
        std::string name;
        ContentKind kind; // what the classifier says of the copy
        bool partReplaced; // the whole is a new clip and the part goes
    };
    const std::vector<Case> cases{
        {"an image with a caption", ContentKind::image, true},
        // Text-like: the whole has the part's text and lifts the part itself, which stays.
        {"text with a picture", ContentKind::text, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        classifier->answer(testCase.name, testing::classifiedAs(testCase.kind));
        const std::size_t entries = ledger->appended().size();
        copy({itemOf({{"public.utf8-plain-text", testCase.name}, {"public.png", std::string(200, 'p')}})});

        const ClipSummary part = history().front();
        const std::vector<LedgerEntry> all = ledger->appended();
        const std::vector<LedgerEntry> appended(all.begin() + static_cast<std::ptrdiff_t>(entries), all.end());
        ASSERT_EQ(appended.size(), 2u);
        EXPECT_EQ(appended[0].kind, LedgerEntry::Kind::captured);
        EXPECT_EQ(appended[1].kind, LedgerEntry::Kind::skippedTooLarge);
        EXPECT_EQ(appended[1].clip, part.id);
        EXPECT_EQ(appended[1].detail, "bytes:" + std::to_string(testCase.name.size() + 200) + " limit:64 partial");
        settle();
        ASSERT_FALSE(skippedCopies.values().empty());
        EXPECT_TRUE(skippedCopies.last().wasPartlySaved);

        const std::optional<IngestResult> kept = run(engine->keepSkippedCopy(skippedCopies.last().id));
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->summary.id != part.id, testCase.partReplaced);
        EXPECT_EQ(isLive(part.id), !testCase.partReplaced);
        EXPECT_EQ(detail(kept->summary.id)->representations.size(), 2u);
    }
}

TEST_F(TooLargeTest, OnlyTheFourNewestSkippedCopiesCanBeKept)
{
    for (int number = 1; number <= 5; ++number)
        copy({itemOf({{"public.png", std::string(100 + number, 'p')}})});
    settle();
    ASSERT_EQ(skippedCopies.values().size(), 5u);

    EXPECT_EQ(run(engine->keepSkippedCopy(skippedCopies.values()[0].id)), std::nullopt) << "pushed out";
    EXPECT_EQ(run(engine->keepSkippedCopy(skippedCopies.values()[3].id)), std::nullopt) << "no longer on the pasteboard";
    EXPECT_EQ(run(engine->keepSkippedCopy(UUID::random())), std::nullopt) << "never skipped";
    EXPECT_TRUE(run(engine->keepSkippedCopy(skippedCopies.values()[4].id)).has_value());
    EXPECT_EQ(run(engine->keepSkippedCopy(skippedCopies.values()[4].id)), std::nullopt) << "kept once only";
    EXPECT_EQ(history().size(), 1u);
}

} // namespace
} // namespace tavlo
