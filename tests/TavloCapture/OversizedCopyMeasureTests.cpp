// Measuring a copy too large to read: which declared types a capped read left out, what they
// weigh, which cap is reported, and when the measure gives nothing. Caps are bytes here where
// the application's are mebibytes.
#include "CaptureTesting.h"
#include "Platform/Concurrency/Spawn.h"
#include "SystemFakes/FakePasteboard.h"
#include "TavloCapture/CaptureTypes.h"
#include "TavloCapture/OversizedCopyMeasure.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using TypeSet = std::set<std::string>;

PasteboardRepresentation sized(std::string type, std::size_t size)
{
    return {std::move(type), std::vector<std::uint8_t>(size, 1)};
}

const ReadPolicy capped{64, 256, {}, Duration::seconds(1)};

TEST(OversizedCopyMeasureTest, MissingTypesLeaveOutWhatWasReadSkippedOrNeverContent)
{
    struct Case {
        const char* name;
        std::vector<std::string> declared;
        std::vector<PasteboardItemSnapshot> items;
        TypeSet skipping;
        TypeSet missing;
    };
    const std::vector<Case> cases{
        {"read, skipped, metadata, dynamic and aliased types are not missing",
         {"public.utf8-plain-text", "public.png", "org.nspasteboard.source", "dyn.ah62d4rv4gu8y", "NSStringPboardType"},
         {{{sized("public.utf8-plain-text", 3)}}},
         {"public.png"},
         {}},
        {"a legacy name whose modern twin is not declared is missing", {"NSStringPboardType"}, {{}}, {}, {"NSStringPboardType"}},
        {"a type the read did not deliver is missing",
         {"public.utf8-plain-text", "public.png"},
         {{{sized("public.utf8-plain-text", 3)}}},
         {},
         {"public.png"}},
        {"an item past the read's last item misses every content type",
         {"public.png", "org.nspasteboard.TransientType"},
         {},
         {},
         {"public.png"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(CaptureTypes::missingTypes(0, testCase.declared, testCase.items, testCase.skipping), testCase.missing);
    }
    EXPECT_EQ(CaptureTypes::missingTypesPerItem({}, {}, {}), std::vector<TypeSet>{});
}

TEST(OversizedCopyMeasureTest, AddsTheMissingBytesAndReportsTheCapThatBroke)
{
    struct Case {
        const char* name;
        std::vector<PasteboardRepresentation> onPasteboard;
        std::vector<PasteboardRepresentation> read;
        OversizedCopySize expected;
    };
    const std::vector<Case> cases{
        {"one representation over the per-representation cap",
         {sized("public.utf8-plain-text", 10), sized("public.png", 100), sized("org.nspasteboard.source", 5)},
         {sized("public.utf8-plain-text", 10), sized("org.nspasteboard.source", 5)},
         {115, 64}},
        {"several each over the per-representation cap",
         {sized("public.utf8-plain-text", 10), sized("public.png", 90), sized("public.tiff", 90), sized("public.jpeg", 90)},
         {sized("public.utf8-plain-text", 10)},
         {280, 64}},
        {"one that fits its cap but not the total",
         {sized("a", 60), sized("b", 60), sized("c", 60), sized("d", 60), sized("e", 60)},
         {sized("a", 60), sized("b", 60), sized("c", 60), sized("d", 60)},
         {300, 256}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto pasteboard = std::make_shared<testing::FakePasteboard>();
        pasteboard->copy({{testCase.onPasteboard}});
        std::vector<std::string> declared;
        for (const PasteboardRepresentation& representation : testCase.onPasteboard)
            declared.push_back(representation.type);

        EXPECT_EQ(syncWait(measureOversizedCopy(pasteboard, {declared}, pasteboard->currentChangeCount(), {{testCase.read}}, capped)),
                  testCase.expected);
        TypeSet readTypes;
        for (const PasteboardRepresentation& representation : testCase.read)
            readTypes.insert(representation.type);
        ASSERT_EQ(pasteboard->measurePolicies().size(), 1u);
        EXPECT_EQ(pasteboard->measurePolicies()[0].skipTypes, readTypes) << "only the missing types are counted again";
    }
}

TEST(OversizedCopyMeasureTest, GivesNothingWhenThereIsNothingToMeasure)
{
    const std::vector<PasteboardRepresentation> content{sized("public.utf8-plain-text", 10), sized("public.png", 100)};
    const std::vector<std::vector<std::string>> declared{{"public.utf8-plain-text", "public.png"}};
    const std::vector<PasteboardItemSnapshot> read{{{sized("public.utf8-plain-text", 10)}}};
    const auto nothingMeanwhile = [](testing::FakePasteboard&) {};
    struct Case {
        const char* name;
        std::vector<PasteboardRepresentation> onPasteboard;
        std::vector<std::vector<std::string>> declared;
        std::function<void(testing::FakePasteboard&)> meanwhile;
        bool countsAgain;
    };
    const std::vector<Case> cases{
        {"nothing is missing", content, {{"public.utf8-plain-text"}}, nothingMeanwhile, false},
        {"the user copied something else", content, declared, [](testing::FakePasteboard& board) { board.copy({}); }, true},
        {"the count fails", content, declared,
         [](testing::FakePasteboard& board) { board.setReadError(PasteboardError::readTimedOut({})); }, true},
        {"the missing type weighs nothing", {sized("public.utf8-plain-text", 10)}, declared, nothingMeanwhile, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto pasteboard = std::make_shared<testing::FakePasteboard>();
        pasteboard->copy({{testCase.onPasteboard}});
        const std::int64_t changeCount = pasteboard->currentChangeCount();
        testCase.meanwhile(*pasteboard);
        EXPECT_EQ(syncWait(measureOversizedCopy(pasteboard, testCase.declared, changeCount, read, capped)), std::nullopt);
        EXPECT_EQ(pasteboard->measurePolicies().size(), testCase.countsAgain ? 1u : 0u);
    }
}

TEST(OversizedCopyMeasureTest, TheDetailNamesBytesLimitAndAPartialSave)
{
    EXPECT_EQ(sizeDetail(300, 200, false), "bytes:300 limit:200");
    EXPECT_EQ(sizeDetail(300, 200, true), "bytes:300 limit:200 partial");
}

} // namespace
} // namespace tavlo
