// The captures on demand: what is on the pasteboard now, and a given text as if copied.
#include "TavloCapture/CaptureEngineFixture.h"

namespace tavlo {
namespace {

using testing::CaptureEngineTest;
using testing::itemOf;
using testing::textItem;

// The policy is set to skip everything, yet a capture on demand goes through. Markers in the copy
// still count: our own writes and transient copies are left alone, and a concealed copy is stored
// without being returned.
TEST_F(CaptureEngineTest, CaptureNowHonoursTheMarkersButNotThePolicy)
{
    struct Case {
        std::string name;
        std::vector<PasteboardItemSnapshot> items;
        bool returnsClip;
        std::vector<std::string> ledger;
        std::size_t clipsAdded;
    };
    // The last row shows that a missing result does not mean nothing was stored: the secret adds a
    // clip and two ledger entries, but the caller gets no clip back.
    const std::vector<Case> cases{
        {"an empty pasteboard", {}, false, {}, 0},
        {"our own write", {itemOf({{"public.utf8-plain-text", "ours"}, {"com.pemtar.Tavlo.own", ""}})}, false, {}, 0},
        {"a transient copy",
         {itemOf({{"public.utf8-plain-text", "one-off"}, {"org.nspasteboard.TransientType", ""}})},
         false,
         {"skippedTransient"},
         0},
        {"a copy while paused", {textItem("wanted anyway")}, true, {"captured"}, 1},
        {"a concealed copy stored as a clip",
         {itemOf({{"public.utf8-plain-text", "secret"}, {"org.nspasteboard.ConcealedType", ""}})},
         false,
         {"captured", "masked"},
         1},
    };
    policy->setDecision(CaptureDecision::skip(LedgerEntry::Kind::skippedPaused));
    configure([](CaptureConfiguration& configuration) {
        configuration.storeConcealed = true;
        configuration.keepConcealedInMemory = Duration::seconds(30);
    });
    // With access still to be asked for, the ordinary copy step cannot take the content, so
    // whatever is stored below comes from the capture on demand.
    pasteboard->setAccessState(PasteboardAccessState::ask);
    start();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        copy(testCase.items); // without access: only counted as missed
        // The counts are taken after the copy and before the capture, so the differences belong to
        // the capture alone.
        const std::size_t entries = ledger->appended().size();
        const std::size_t clipCount = history().size();

        EXPECT_EQ(run(engine->captureNow()).has_value(), testCase.returnsClip);
        const std::vector<std::string> lines = ledgerLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(entries), lines.end()), testCase.ledger);
        if (!testCase.ledger.empty()) {
            EXPECT_EQ(ledger->appended().back().appBundleID, testing::editor.bundleID);
        }
        EXPECT_EQ(history().size(), clipCount + testCase.clipsAdded);
        EXPECT_EQ(run(engine->missedCopies()).count, 0) << "a capture on demand clears the missed copies";
    }
    // The policy was not overruled but never asked, in any of the rows.
    EXPECT_TRUE(policy->decidedFor().empty());

    // The change taken on demand is not taken again by the next poll.
    pasteboard->setAccessState(PasteboardAccessState::allowed);
    pasteboard->copy({textItem("taken on demand")});
    run(engine->captureNow());
    // A second capture of the same change would put another question to the classifier, so an
    // unchanged count shows that the poll left it alone.
    const std::size_t questions = classifier->questions().size();
    run(engine->pollNow());
    EXPECT_EQ(classifier->questions().size(), questions);
}

TEST_F(CaptureEngineTest, CaptureTextStoresTheTextAsOneRepresentation)
{
    // An empty text yields no result. The single ledger entry and the single question checked at
    // the end show that it left no trace there either.
    EXPECT_EQ(run(engine->captureText("", testing::editor)), std::nullopt);

    // The engine is not started in this test: capturing a given text does not depend on its
    // polling. The application named by the caller is credited.
    const std::optional<IngestResult> stored = run(engine->captureText("abc", testing::helper));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->resultCase, IngestResult::Case::inserted);
    const ClipDetail clip = *detail(stored->summary.id);
    ASSERT_EQ(clip.representations.size(), 1u);
    EXPECT_EQ(clip.representations[0].type, "public.utf8-plain-text");
    EXPECT_EQ(clip.representations[0].byteSize, 3);
    EXPECT_EQ(clip.provenance.app, testing::helper);
    EXPECT_EQ(clip.provenance.capturedAt, startTime);
    EXPECT_EQ(ledgerLines(), std::vector<std::string>{"captured"});
    ASSERT_EQ(classifier->questions().size(), 1u);
    // No pasteboard change stands behind a given text, and the snapshot put to the classifier says
    // so with a change count of -1.
    EXPECT_EQ(classifier->questions()[0].snapshot->changeCount, -1);
}

} // namespace
} // namespace tavlo
