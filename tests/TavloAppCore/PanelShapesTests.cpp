/*
 * Checks which paste shape the panel settles on for the focused clip and where that answer comes
 * from. Opening the panel looks up the target's profile and the shape remembered for the clip's
 * kind; resolution then walks from the user's pick through these to the curated table and the
 * global preference. Refining a clip replaces the built-in list of its kind with the shapes the
 * transform service offers, which can make a skipped answer usable. Lookups finish only when the
 * main queue runs, so tests drain it before they check a result. The last test covers the curated
 * table on its own.
 */
#include "DomainFakes/SampleApps.h"
#include "PanelModelTesting.h"

#include "TavloAppCore/CuratedShape.h"
#include "TavloAppCore/PanelModelShapes.h"

namespace tavlo::testing {
namespace {

using Reason = ShapeResolution::Reason;

// A summary with the given kind, whose text serves as the preview and, through openOver, as the
// stored content.
ClipSummary clipOfKind(std::uint32_t number, ContentKind kind, std::string text = "text")
{
    ClipSummary clip = summary(number, std::move(text));
    clip.kind = kind;
    return clip;
}

class PanelShapesTest : public PanelModelTest {
protected:
    void TearDown() override
    {
        model.reset();
        PanelModelTest::TearDown();
    }

    // Opens a model over the clips, newest first, pasting into the target.
    void openOver(std::vector<ClipSummary> recent, std::optional<AppIdentity> target)
    {
        // The list is newest first, so it is walked backwards to add the oldest clip first. This
        // has to happen before the list is moved into the model.
        for (auto clip = recent.rbegin(); clip != recent.rend(); ++clip) {
            clips->add(*clip);
            clips->setContent(clip->id, plainTextContent(clip->previewText));
        }
        model = makeModel(std::move(recent), std::move(target));
        model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        // Lets the profile and remembered shape lookups finish, so tests start from a settled
        // resolution.
        main.runUntilIdle();
    }

    std::shared_ptr<PanelModel> model;
};

const AppIdentity obsidian{"obsidian", "Obsidian"};
using testing::apps::editor;
const TransformChainID chain{numberedUUID(77)};

TEST_F(PanelShapesTest, ResolutionTakesTheFirstUsableAnswerOfTheChain)
{
    // The steps run in this order: picked, remembered, profile default, curated, preference. A
    // shape missing from the clip's current list is passed over, and original is the last resort.
    struct Case {
        const char* name;
        ContentKind kind;
        std::optional<AppIdentity> target;
        std::optional<PasteShape> picked;
        std::optional<PasteShape> remembered;
        // An outer value with nothing inside is a profile that sets no default shape.
        std::optional<std::optional<PasteShape>> profileDefault; // none: no profile at all
        std::optional<std::vector<PasteShape>> refined;
        PasteShape preference;
        ShapeResolution expected;
    };
    using enum PasteShape;
    // The chain in the expected result comes from the profile and is there whenever a profile
    // exists, even if another step gave the shape. In the chosen quote case the profile has no
    // default, yet its chain is still reported.
    const std::vector<Case> cases{
        {"no target: the usable preference",
         ContentKind::text,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         quote,
         {quote, Reason::global(), std::nullopt}},
        {"no target: an unusable preference gives the original",
         ContentKind::text,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         markdown,
         {original, Reason::global(), std::nullopt}},
        {"a chosen quote beats the remembered shape",
         ContentKind::text,
         editor,
         quote,
         codeBlock,
         std::optional<PasteShape>(),
         std::nullopt,
         original,
         {quote, Reason::chosen(), chain}},
        {"a remembered shape outside the clip's list is skipped",
         ContentKind::text,
         editor,
         std::nullopt,
         markdown,
         codeBlock,
         std::nullopt,
         original,
         {codeBlock, Reason::appDefault(editor), chain}},
        {"the remembered shape before the profile",
         ContentKind::text,
         editor,
         std::nullopt,
         quote,
         codeBlock,
         std::nullopt,
         original,
         {quote, Reason::remembered(editor), chain}},
        {"a curated titled link is unusable before refinement",
         ContentKind::link,
         obsidian,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         plainText,
         {plainText, Reason::global(), std::nullopt}},
        {"a curated titled link once the clip offers it",
         ContentKind::link,
         obsidian,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::vector<PasteShape>{original, titledLink},
         plainText,
         {titledLink, Reason::curated(obsidian), std::nullopt}},
        {"the profile's original always wins its step",
         ContentKind::link,
         obsidian,
         std::nullopt,
         std::nullopt,
         original,
         std::vector<PasteShape>{original, titledLink},
         plainText,
         {original, Reason::appDefault(obsidian), chain}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // New stores for each case, or a remembered shape or profile would carry over to the next
        // one. The preferences are shared, so each case sets the default shape again.
        profiles = std::make_shared<FakeProfileStore>();
        clips = std::make_shared<FakeClipStore>();
        transforms = std::make_shared<FakeTransforming>();
        preferences->defaultShape.set(item.preference);
        // Cases with a remembered shape or a profile must name a target, because its bundle
        // identifier is the key.
        if (item.remembered)
            run(profiles->rememberShape(*item.remembered, item.kind, item.target->bundleID));
        if (item.profileDefault)
            run(profiles->saveProfile(AppProfile{item.target->bundleID, false, *item.profileDefault, chain, {}, {}, {}}));
        if (item.refined)
            transforms->shapes[item.kind] = *item.refined;
        openOver({clipOfKind(1, item.kind)}, item.target);
        // Needs the open model, as it works on a row of the results. It swaps the built-in list
        // for the one set above, which is what lets titledLink win.
        if (item.refined)
            run(model->shapes().refine(model->results.get().front()));
        if (item.picked)
            model->setActiveShape(item.picked);
        EXPECT_EQ(model->shapeResolution.get(), item.expected);
    }
}

TEST_F(PanelShapesTest, AProfileAnswerForAnEarlierTargetIsDropped)
{
    run(profiles->saveProfile(AppProfile{editor.bundleID, false, PasteShape::codeBlock, std::nullopt, {}, {}, {}}));
    // Closed before the panel opens, so the lookup for the editor starts but cannot finish while
    // openOver drains the queue.
    profiles->lookups.close();
    openOver({clipOfKind(1, ContentKind::text)}, editor);
    ASSERT_EQ(profiles->profileLookups(), 1);

    // The target changes while the first answer is still held back. When it arrives, its codeBlock
    // belongs to the editor and must not be applied to the new target.
    model->frontmostChanged(obsidian);
    profiles->lookups.open();
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTarget.get(), obsidian);
    EXPECT_EQ(model->shapeResolution.get(), (ShapeResolution{PasteShape::original, Reason::global(), std::nullopt}));
}

TEST_F(PanelShapesTest, RememberedShapesAreAskedOncePerKindAndTarget)
{
    // Answers are kept by kind and target: two text clips share one lookup, and the code clip adds
    // the second.
    openOver({clipOfKind(1, ContentKind::text), clipOfKind(2, ContentKind::text), clipOfKind(3, ContentKind::code)}, editor);
    EXPECT_EQ(profiles->rememberedShapeLookups(), 1) << "the kind focused when the profile came";
    model->moveFocus(FocusMove::next());
    main.runUntilIdle();
    EXPECT_EQ(profiles->rememberedShapeLookups(), 1) << "a second text clip asks nothing";
    model->moveFocus(FocusMove::next());
    main.runUntilIdle();
    EXPECT_EQ(profiles->rememberedShapeLookups(), 2);
}

TEST_F(PanelShapesTest, SteppingWrapsAroundBothWays)
{
    transforms->shapes[ContentKind::text] = {PasteShape::original, PasteShape::plainText, PasteShape::quote};
    openOver({clipOfKind(1, ContentKind::text)}, std::nullopt);
    // Stepping loads the refined list first, then goes back from original at index 0 and wraps to
    // quote at index 2.
    run(model->shapes().next(false));
    EXPECT_EQ(model->availableShapes.get(), transforms->shapes[ContentKind::text]);
    EXPECT_EQ(model->activeShape.get(), PasteShape::quote) << "back from the first";
    run(model->shapes().next(true));
    EXPECT_EQ(model->activeShape.get(), PasteShape::original) << "on from the last";
    run(model->shapes().next(true));
    // A step counts as a pick, so the reason is chosen and no longer the global preference.
    EXPECT_EQ(model->shapeResolution.get(), (ShapeResolution{PasteShape::plainText, Reason::chosen(), std::nullopt}));
}

TEST_F(PanelShapesTest, FocusBringsBackThePickOfThatClipForOneShowing)
{
    openOver({clipOfKind(1, ContentKind::text), clipOfKind(2, ContentKind::link)}, std::nullopt);
    // The pick belongs to the focused clip: the link shows none, and going back to the text clip
    // restores quote.
    model->setActiveShape(PasteShape::quote);
    model->moveFocus(FocusMove::next());
    EXPECT_EQ(model->activeShape.get(), std::nullopt);
    EXPECT_EQ(model->availableShapes.get(), PanelModelShapes::builtIn(ContentKind::link));
    model->moveFocus(FocusMove::previous());
    EXPECT_EQ(model->activeShape.get(), PasteShape::quote);

    // Closing ends the showing and drops the picks. Focus leaves the clip and returns, because
    // that is the step that would bring a pick back.
    model->close(PanelCloseReason::escape);
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->moveFocus(FocusMove::next());
    model->moveFocus(FocusMove::previous());
    EXPECT_EQ(model->activeShape.get(), std::nullopt) << "picks last one showing";
}

TEST_F(PanelShapesTest, OnlyNewPicksAndNewlyRememberedShapesShowAnything)
{
    openOver({clipOfKind(1, ContentKind::text)}, editor);
    int resolutions = 0;
    // Counts published resolutions. Only the first pick adds one; the same pick again and focusing
    // the clip that already has the focus publish nothing.
    const auto observation = model->shapeResolution.observe([&](const auto&) { ++resolutions; });
    model->setActiveShape(PasteShape::quote);
    model->setActiveShape(PasteShape::quote);
    model->setFocused(clip(1));
    EXPECT_EQ(resolutions, 1);

    model->shapes().remember(PasteShape::quote, ContentKind::text);
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::ShapeRemembered{ContentKind::text, editor, PasteShape::quote}}));
    // Gives the first status time to go away. If it were still showing, the check after the repeat
    // could not tell it from a new one.
    advance(Duration::seconds(4));
    model->shapes().remember(PasteShape::quote, ContentKind::text);
    EXPECT_EQ(model->status.get(), std::nullopt);
}

TEST_F(PanelShapesTest, RenderingGivesTheShapedTextOfPlainClipsOnly)
{
    ClipSummary secret = clipOfKind(2, ContentKind::text, "hunter2");
    // A concealed clip gives no text, not even in its original shape.
    secret.sensitivity = Sensitivity::concealed;
    openOver({clipOfKind(1, ContentKind::text, "hello"), secret}, std::nullopt);
    transforms->failingShapes.insert(PasteShape::file);

    // The fake marks its output with the shape's name, while the original shape comes back as the
    // bare text.
    EXPECT_EQ(run(model->renderShape(clip(1), PasteShape::quote)), "quote: hello");
    EXPECT_EQ(run(model->renderShape(clip(1), PasteShape::original)), "hello");
    EXPECT_EQ(run(model->renderShape(clip(1), PasteShape::file)), std::nullopt);
    EXPECT_EQ(run(model->renderShape(clip(2), PasteShape::original)), std::nullopt);
    EXPECT_EQ(run(model->renderShape(clip(9), PasteShape::original)), std::nullopt);
    // Three reads for the three requests on clip 1, the failing file shape included. The concealed
    // clip and the unknown clip 9 are turned down before their content is read.
    EXPECT_EQ(clips->snapshotReads(), (std::vector<ClipID>{clip(1), clip(1), clip(1)}));
}

TEST(CuratedShape, LooksUpTheFirstRowForTheApplicationOrItsLinuxIdentities)
{
    struct Case {
        const char* bundleID;
        ContentKind kind;
        std::optional<PasteShape> shape;
    };
    using enum PasteShape;
    // Both the identifier and the kind must match. com.slack.Slack has a shape for code, but
    // com.tinyspeck.slackmacgap has none for text; com.apple.terminal in lower case finds nothing,
    // while org.gnome.Terminal does.
    const std::vector<Case> cases{
        {"md.obsidian", ContentKind::link, titledLink},
        {"md.obsidian", ContentKind::text, markdown},
        {"md.obsidian.Obsidian", ContentKind::text, markdown},
        {"obsidian", ContentKind::link, titledLink},
        {"com.tinyspeck.slackmacgap", ContentKind::text, std::nullopt},
        {"com.slack.Slack", ContentKind::code, codeBlock},
        {"slack", ContentKind::json, codeBlock},
        {"com.apple.terminal", ContentKind::text, std::nullopt},
        {"org.gnome.Terminal", ContentKind::richText, plainText},
        {"org.gnome.Console", ContentKind::text, plainText},
        {"org.kde.konsole", ContentKind::text, plainText},
        {"xterm", ContentKind::text, plainText},
        {"debian-xterm", ContentKind::text, plainText},
        {"code", ContentKind::json, plainText},
        {"com.visualstudio.code", ContentKind::text, plainText},
        {"com.googlecode.iterm2", ContentKind::text, plainText},
        {"org.gnome.TextEditor", ContentKind::text, std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.bundleID);
        EXPECT_EQ(CuratedShape::shapeFor(item.kind, item.bundleID), item.shape);
    }
    // Pins the size of the table, so adding or removing a row means changing this number too.
    EXPECT_EQ(CuratedShape::all().size(), 10u);
}

} // namespace
} // namespace tavlo::testing
