// The card body: one card per presentation kind, masking by the environment, the revealed card
// under its dashed outline with the corners of the media body, and the body exactly the metrics'
// size.
#include "TavloPreviews/CardTesting.h"

#include "TavloPreviews/ClipCardBody.h"

#include "Platform/UI/Drawing/Path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::cardEnvironment;
using testing::metricsOf;
using testing::sampleSummary;
using Kind = TavloSymbol::Kind;

TEST(ClipCardBody, EachPresentationKindHasOneCard)
{
    const struct {
        Kind kind;
        std::string card;
    } cases[] = {
        {Kind::plainText, "TextCard"},  {Kind::markdown, "MarkdownCard"}, {Kind::mergedClip, "TextCard"},
        {Kind::richText, "TextCard"},   {Kind::html, "TextCard"},         {Kind::link, "LinkCard"},
        {Kind::address, "AddressCard"}, {Kind::math, "TextCard"},         {Kind::snippet, "TextCard"},
        {Kind::email, "EmailCard"},     {Kind::phone, "PhoneCard"},       {Kind::date, "DateCard"},
        {Kind::time, "DateCard"},       {Kind::image, "ImageCard"},       {Kind::screenshot, "ImageCard"},
        {Kind::audio, "FileCard"},      {Kind::video, "ImageCard"},       {Kind::emoji, "EmojiCard"},
        {Kind::file, "FileCard"},       {Kind::files, "FileCard"},        {Kind::filePath, "PathCard"},
        {Kind::folder, "PathCard"},     {Kind::missingFile, "FileCard"},  {Kind::pdf, "FileCard"},
        {Kind::code, "CodeCard"},       {Kind::shellCommand, "CodeCard"}, {Kind::identifier, "IdentifierCard"},
        {Kind::jwt, "JWTCard"},         {Kind::json, "JSONCard"},         {Kind::yaml, "CodeCard"},
        {Kind::xml, "CodeCard"},        {Kind::csv, "CSVCard"},           {Kind::tsv, "CSVCard"},
        {Kind::color, "ColorCard"},     {Kind::sensitive, "MaskedCard"},  {Kind::oneTimeCode, "OneTimeCodeCard"},
    };
    // Pins the length of the table, so a row lost in an edit fails here instead of going untested.
    ASSERT_EQ(std::size(cases), 36U);
    // The same plain text serves every row, so the kind passed to cardOfKind is the only thing
    // that can change the card.
    const ClipDescriptor plain(sampleSummary(ContentKind::text, "Meeting notes"), std::nullopt, std::optional<ClipAnalysis>());
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(rawValue(test.kind)));
        const ui::LayoutDump dump =
            ui::layOut(ClipCardBody::cardOfKind(test.kind, plain, metricsOf(ClipCardDensity::comfortable)), {400, 400}, cardEnvironment());
        // The lookup works as a presence check: it throws when the layout holds no such card.
        EXPECT_NO_THROW(dump.find(test.card));
    }
    ClipSummary pdf = sampleSummary(ContentKind::pdf, "report.pdf");
    // By kind alone a pdf gets the FileCard, as in the table above. The thumbnail key overrides
    // that, but the choice is made in card() and not in cardOfKind(), so this check has to go
    // through card().
    pdf.thumbnailKey = "thumb-1";
    const ClipDescriptor thumbnailed(pdf, std::nullopt, std::optional<ClipAnalysis>());
    EXPECT_NO_THROW(ui::layOut(ClipCardBody::card(thumbnailed, metricsOf(ClipCardDensity::comfortable)), {400, 400}, cardEnvironment())
                        .find("FileThumbnailCard"))
        << "a file with a thumbnail shows it whatever its kind";
}

TEST(ClipCardBody, MasksSensitiveClipsUnlessRevealedAndThenDropsTheirSecret)
{
    const Facet token{FacetKind::jwt, ""};
    ClipSummary pdf = sampleSummary(ContentKind::pdf, "report.pdf", std::nullopt, Sensitivity::concealed);
    // With a thumbnail this clip would show its FileThumbnailCard, so the row proves that masking
    // is decided first.
    pdf.thumbnailKey = "thumb-1";
    const struct {
        std::string name;
        ClipSummary summary;
        // What the environment asks for, which is not always what happens: a one-time code gets
        // its own card either way and no outline.
        bool reveals;
        std::string card;
        // True only where a card that would otherwise be masked is shown because of the
        // environment.
        bool outlined;
    } cases[] = {
        {"a sensitive token, masked", sampleSummary(ContentKind::text, "eyJhbGciOi.eyJzdWIi.c2ln", token, Sensitivity::sensitive), false,
         "MaskedCard", false},
        {"a sensitive token, revealed: its text, not the token card",
         sampleSummary(ContentKind::text, "eyJhbGciOi.eyJzdWIi.c2ln", token, Sensitivity::sensitive), true, "TextCard", true},
        {"a sensitive JSON clip, revealed: JSON by its content kind",
         sampleSummary(ContentKind::json, "{\"pin\": 1}", std::nullopt, Sensitivity::sensitive), true, "JSONCard", true},
        {"a concealed pdf with a thumbnail, masked", pdf, false, "MaskedCard", false},
        {"a one-time code whatever the environment says",
         sampleSummary(ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode), true, "OneTimeCodeCard", false},
        {"a one-time code, not revealed", sampleSummary(ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode), false,
         "OneTimeCodeCard", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ClipDescriptor descriptor(test.summary, std::nullopt, std::optional<ClipAnalysis>());
        // The body takes no metrics here: density and revealing reach it through the environment
        // given to the layout.
        const ui::View body = ui::View(ClipCardBody{descriptor}).testTag("body");
        const ui::LayoutDump dump = ui::layOut(body, {400, 400}, cardEnvironment(ClipCardDensity::comfortable, test.reveals));
        EXPECT_NO_THROW(dump.find(test.card)) << dump.text();
        // The outline marks a revealed secret, so it must appear exactly once on those cards and
        // on no other.
        EXPECT_EQ(testing::nodesOf(dump, "RevealedBorder").size(), test.outlined ? 1U : 0U);
        // The size of a comfortable card at the medium text scale, although 400 by 400 is offered.
        EXPECT_EQ(dump.find("body").frame.size, (ui::Size{208, 128}));
        // A masked card shows nothing of the clip's text.
        if (!test.reveals) {
            // Both readable parts of the sample token begin with "eyJ", so finding it in a drawn
            // text would mean that part of the token leaked. The pdf and the code do not contain
            // it, so this check speaks for the masked token row.
            for (const std::string& text : testing::textsOf(dump))
                EXPECT_EQ(text.find("eyJ"), std::string::npos) << text;
        }
    }
}

TEST(ClipCardBody, TheRevealedOutlineIsDashedInsideTheMediaBodysCorners)
{
    const ClipSummary secret = sampleSummary(ContentKind::text, "hunter2 hunter2 hunter2", std::nullopt, Sensitivity::sensitive);
    const ClipDescriptor descriptor(secret, std::nullopt, std::optional<ClipAnalysis>());
    // The corner radius follows compactness and not the density by name: 8 for a compact card and
    // 10 otherwise. A comfortable card 127.5 high falls below the threshold of 128 and gets 8,
    // while a gallery card of exactly 128 gets 10.
    const struct {
        std::string name;
        ClipCardDensity density;
        std::optional<ui::Size> size;
        double radius;
    } cases[] = {
        {"comfortable", ClipCardDensity::comfortable, std::nullopt, 10},
        {"compact", ClipCardDensity::compact, std::nullopt, 8},
        {"a comfortable card just below the threshold is compact", ClipCardDensity::comfortable, ui::Size{208, 127.5}, 8},
        {"a gallery card at the threshold is not", ClipCardDensity::gallery, ui::Size{208, 128}, 10},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Revealing is on in each row, since a masked card would have no outline to measure.
        const ui::EnvironmentValues environment = cardEnvironment(test.density, true).with(previews::env::clipPreviewCardSize, test.size);
        const ui::DisplayList list = ui::drawn(ClipCardBody{descriptor}, {400, 400}, environment);
        // Made from the same density and size override as the environment, so that the expected
        // outline is computed from the size the body should take.
        const CardMetrics metrics(test.density, TavloTextScale::medium, test.size);
        const ui::StrokeItem* outline = nullptr;
        for (const ui::StrokeItem* stroke : list.all<ui::StrokeItem>()) {
            // The dash pattern is what tells the outline from other strokes the card may draw.
            if (!stroke->style.dash.empty())
                outline = stroke;
        }
        // Everything below reads through this pointer, so the test has to stop here if no dashed
        // stroke was found.
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->style.lineWidth, 1.5);
        EXPECT_EQ(outline->style.dash, (std::vector<double>{4, 3}));
        EXPECT_EQ(outline->style.dashPhase, 0);
        // Stroked inside the card's edge: the shape inset by half the line width.
        ui::Path expected;
        // Half of the 1.5 line width is 0.75, taken off every side and off the radius, so the
        // outer edge of the stroke meets the card's edge. For the comfortable card of 208 by 128
        // that gives 206.5 by 126.5 with a radius of 9.25.
        expected.addRoundedRect({{0.75, 0.75}, {metrics.size.width - 1.5, metrics.size.height - 1.5}}, test.radius - 0.75);
        // The loop indexes both paths by the expected count, so a shorter outline must stop the
        // test first.
        ASSERT_EQ(outline->path.points().size(), expected.points().size());
        for (std::size_t index = 0; index < expected.points().size(); ++index) {
            // Compared with a tolerance because the two paths may reach the same coordinates
            // through different floating-point steps.
            EXPECT_NEAR(outline->path.points()[index].x, expected.points()[index].x, 1e-9);
            EXPECT_NEAR(outline->path.points()[index].y, expected.points()[index].y, 1e-9);
        }
    }
}

} // namespace
} // namespace tavlo
