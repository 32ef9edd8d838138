// The clips, pinboards and transforms actions exchange, over a real library: how each is shown,
// what the pickers find and in which order, and that only the clip query asks for access.
#include "AutomationLibrary.h"

#include "Platform/Text/CaseMapping.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ClipEntityQuery.h"
#include "TavloAutomation/PasteShapeOption.h"
#include "TavloAutomation/PinboardEntityQuery.h"
#include "TavloAutomation/TransformEntityQuery.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::failureOf;

// The title is the first of three that is there and not empty: the clip's title, the start of its
// text, then a fixed name, "Sensitive Clip" for a sensitive clip and "Clip" for the rest. The
// subtitle joins source app and kind with a middle dot, or is the kind alone when no app is known.
TEST(ClipEntity, DisplayFallsFromTitleToTextToFixedNames)
{
    // The limit counts characters, not bytes. The 119 letters and the two-byte "é" make 120
    // characters in 121 bytes, so a cut at byte 120 would split the "é", and a cut one character
    // late would let in a "b".
    const std::string long200 = std::string(119, 'a') + "\xC3\xA9" + std::string(80, 'b'); // "é" is the 120th
    struct Case {
        const char* label;
        std::optional<std::string> title;
        std::optional<std::string> text;
        bool isSensitive;
        std::optional<std::string> sourceApp;
        const char* kind;
        EntityDisplay display;
    };
    const Case cases[] = {
        {"title wins", "Invoice", "body", false, "Mail", "text", {"Invoice", "Mail \u00B7 text"}},
        {"empty title gives way", "", "body", false, std::nullopt, "text", {"body", "text"}},
        {"120 characters of text", std::nullopt, long200, false, std::nullopt, "text", {std::string(119, 'a') + "\xC3\xA9", "text"}},
        {"leading line break kept", std::nullopt, "\nabc", false, std::nullopt, "text", {"\nabc", "text"}},
        {"sensitive with text shows it", std::nullopt, "secret", true, std::nullopt, "text", {"secret", "text"}},
        {"sensitive without text", std::nullopt, std::nullopt, true, std::nullopt, "text", {"Sensitive Clip", "text"}},
        {"image", std::nullopt, std::nullopt, false, "Preview", "image", {"Clip", "Preview \u00B7 image"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // The entity takes its text before its title, while Case lists the title first. Both are
        // optional strings, so the compiler would accept them swapped.
        const ClipEntity entity{UUID(), testCase.text, testCase.title, testCase.kind, testCase.sourceApp, 0, false, testCase.isSensitive};
        EXPECT_EQ(entity.display(), testCase.display);
    }

    // Building an entity from a stored summary turns milliseconds into seconds, so
    // 1'700'000'000'123 becomes 1'700'000'000.123, reduces the app's identity to its name, and
    // counts a one-time code as sensitive.
    ClipSummary summary = testing::summary(1, "x", 1'700'000'000'123);
    summary.sourceApp = AppIdentity{"org.example.mail", "Mail"};
    summary.sensitivity = Sensitivity::oneTimeCode;
    const ClipEntity entity = ClipEntity::of(summary, std::nullopt);
    EXPECT_DOUBLE_EQ(entity.createdAt, 1'700'000'000.123);
    EXPECT_EQ(entity.sourceApp, "Mail");
    EXPECT_TRUE(entity.isSensitive);
    EXPECT_EQ(ClipEntity::typeName(), "Clip");
}

// The three queries share one host, so a lock set on it is seen by each. The library stays
// declared first: members are built in order of declaration, and the queries take its host.
class EntityQueryTest : public ::testing::Test {
protected:
    testing::AutomationLibrary library;
    ClipEntityQuery clips{library.host};
    PinboardEntityQuery pinboards{library.host};
    TransformEntityQuery transforms{library.host};
};

TEST_F(EntityQueryTest, ClipsResolveInOrderWithoutGoneClipsOrSensitiveTexts)
{
    const ClipID first = library.addText("first");
    const ClipID gone = library.addText("gone");
    const ClipID secret = library.addText("secret", Sensitivity::sensitive);
    const ClipID last = library.addText("last");
    // The deletion goes straight to the repository, not through the host, so it leaves no entry
    // among the ledger details compared below.
    syncWait(library.repository->delete_({gone}));

    // An empty request finds nothing but still passes the access check, which gives the ledger its
    // "count:0" entry.
    EXPECT_TRUE(syncWait(clips.entitiesFor({})).empty());
    // The answer follows the order of the request, not of creation, and a deleted clip is left out
    // without an error: four ids give three entities. The ledger still says "count:4", the number
    // asked for.
    const std::vector<ClipEntity> resolved = syncWait(clips.entitiesFor({last.uuid(), gone.uuid(), secret.uuid(), first.uuid()}));
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolved[0].text, "last");
    EXPECT_EQ(resolved[1].id, secret.uuid());
    // A sensitive clip asked for by id is still returned, but its text is withheld, so its display
    // falls through to the fixed name.
    EXPECT_EQ(resolved[1].text, std::nullopt);
    EXPECT_EQ(resolved[1].display().title, "Sensitive Clip");
    EXPECT_EQ(resolved[2].text, "first");

    // Suggestions come newest first and leave the sensitive clip out altogether, so "last" and
    // "first" remain of the three live clips.
    const std::vector<ClipEntity> suggested = syncWait(clips.suggestedEntities());
    ASSERT_EQ(suggested.size(), 2u);
    EXPECT_EQ(suggested[0].id, last.uuid());
    EXPECT_EQ(syncWait(clips.entitiesMatching("first")).size(), 1u);
    // A line break in the search text is refused, yet this call accounts for the second
    // "findClips" below: access is recorded before the argument is judged.
    EXPECT_EQ(failureOf(clips.entitiesMatching("a\nb")), AutomationError::Case::invalidArgument);
    EXPECT_EQ(library.ledgerDetails(),
              (std::vector<std::string>{"shortcuts:resolveClips count:0", "shortcuts:resolveClips count:4", "shortcuts:suggestClips",
                                        "shortcuts:findClips", "shortcuts:findClips"}));
}

TEST_F(EntityQueryTest, LockStopsClipQueriesButNotPinboardOrTransformPickers)
{
    library.addText("one");
    library.addPinboard("Work", 1);
    library.host->setLocked(true);
    // Locking refuses even an empty request, so the check does not depend on there being clips to
    // return.
    EXPECT_EQ(failureOf(clips.entitiesFor({})), AutomationError::Case::locked);
    EXPECT_EQ(failureOf(clips.entitiesMatching("one")), AutomationError::Case::locked);
    EXPECT_EQ(failureOf(clips.suggestedEntities()), AutomationError::Case::locked);
    // The watched store notes a recent read before it does anything else, so an empty list shows
    // that the refused suggestion stopped before reading recent clips.
    EXPECT_EQ(library.clips->takeRecentReads(), std::vector<std::int64_t>{});
    EXPECT_EQ(syncWait(pinboards.suggestedEntities()).size(), 1u);
    EXPECT_FALSE(syncWait(transforms.suggestedEntities()).empty());
    // The three refused clip queries are in the ledger, because the host writes the entry before
    // it looks at the lock. The two pickers that worked added none.
    EXPECT_EQ(library.ledgerDetails().size(), 3u);
}

TEST_F(EntityQueryTest, PinboardsComeInStoreOrderAndMatchLoosely)
{
    // The board with the higher sort order is saved first, so a result in order of saving would
    // differ from the expected one.
    const Pinboard later = library.addPinboard("Work", 2);
    const Pinboard earlier = library.addPinboard("Café Notes", 1, SmartRule::kind(ContentKind::text));
    auto names = [](const std::vector<PinboardEntity>& entities) {
        std::vector<std::string> result;
        for (const PinboardEntity& entity : entities)
            result.push_back(entity.name);
        return result;
    };
    // Unlike clips, boards come back in store order whatever the order of the request, and an id
    // given twice yields one board.
    EXPECT_EQ(names(syncWait(pinboards.entitiesFor({later.id.uuid(), earlier.id.uuid(), later.id.uuid()}))),
              (std::vector<std::string>{"Café Notes", "Work"}));
    EXPECT_TRUE(syncWait(pinboards.entitiesFor({testing::numberedUUID(5)})).empty());
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // Matching ignores case and accents and accepts any part of a name. Empty text matches both
    // boards, but a single space is not trimmed away: it matches "Café Notes", which has one, and
    // not "Work".
    const Case cases[] = {
        {"WORK", {"Work"}}, {"ork", {"Work"}}, {"cafe", {"Café Notes"}}, {"", {"Café Notes", "Work"}}, {" ", {"Café Notes"}},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(names(syncWait(pinboards.entitiesMatching(testCase.text))), testCase.names) << testCase.text;

    // The first suggestion is the board with sort order 1, which was saved with a rule; that rule
    // is what makes it smart.
    const PinboardEntity smart = syncWait(pinboards.suggestedEntities()).front();
    EXPECT_TRUE(smart.isSmart);
    EXPECT_EQ(smart.display(), (EntityDisplay{"Café Notes", std::nullopt}));
}

TEST_F(EntityQueryTest, TransformsListTheCatalogueBeforeChainsAndResolveExactly)
{
    // The chain's number reappears below in its entity id, as "chain:" followed by the UUID in
    // capitals.
    const TransformChain chain{TransformChainID(testing::numberedUUID(0xBEEF)), "Tidy", {{"text.trim"}}};
    syncWait(library.profiles->saveChain(chain));
    const std::vector<TransformEntity> all = syncWait(transforms.suggestedEntities());
    ASSERT_GT(all.size(), 1u);
    EXPECT_EQ(all.back(), (TransformEntity{"chain:A0000000-0000-0000-0000-00000000BEEF", "Tidy", true}));
    EXPECT_EQ(all.back().display(), (EntityDisplay{"Tidy", "Transform Chain"}));
    EXPECT_FALSE(all.front().isChain);
    EXPECT_EQ(all.front().display().subtitle, std::nullopt);

    // The ids go in as last, first, last and come out as first, last: the list's own order
    // decides, and a repeated id counts once.
    EXPECT_EQ(syncWait(transforms.entitiesFor({all.back().id, all.front().id, all.back().id})),
              (std::vector<TransformEntity>{all.front(), all.back()}));
    // Ids are compared exactly, so the lower-case form of a valid chain id finds nothing, while
    // the name search on the next line does ignore case.
    EXPECT_TRUE(syncWait(transforms.entitiesFor({lowercased(all.back().id)})).empty());
    EXPECT_EQ(syncWait(transforms.entitiesMatching("tidy")), std::vector<TransformEntity>{all.back()});
}

TEST(PasteShapeOption, EveryShapeByItsExactRawValueWithItsTitle)
{
    EXPECT_EQ(PasteShapeOption::fromRawValue("markdown"), PasteShape::markdown);
    EXPECT_EQ(PasteShapeOption::fromRawValue("Markdown"), std::nullopt);
    std::vector<std::string> titles;
    // Each shape must survive the trip through its raw value. The titles gather in the order of
    // the enumeration, so a shape added, removed or moved makes the comparison below fail until
    // the list is changed too.
    for (PasteShape shape : allCases<PasteShape>()) {
        EXPECT_EQ(PasteShapeOption::fromRawValue(rawValue(shape)), shape);
        titles.push_back(PasteShapeOption::title(shape));
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Original", "Plain Text", "Markdown", "HTML", "Code Block", "Quote", "Titled Link", "File"}));
    EXPECT_EQ(PasteShapeOption::typeName(), "Paste Shape");
}

} // namespace
} // namespace tavlo
