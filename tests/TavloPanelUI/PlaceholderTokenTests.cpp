// How the snippet editor reads a body into text and placeholders, writes it back, and labels each
// placeholder; and which tokens the options editor may hand back (only those whose text form reads
// back as themselves).
#include "TavloPanelUI/Lifts/PlaceholderOptions.h"
#include "TavloPanelUI/Lifts/PlaceholderToken.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;
using Piece = PlaceholderToken::Piece;

// A missing argument and an empty one are different tokens: a snippet without an argument is
// labelled "Snippet", one with "" gets an empty label.
PlaceholderToken token(TokenKind kind, std::optional<std::string> argument = std::nullopt)
{
    return {kind, std::move(argument)};
}

// `writtenBack` differs from `body` where reading normalizes a placeholder, as "{ date }" comes
// back as "{date}" and "{dateTime}" as "{datetime}".
struct PiecesCase {
    std::string body;
    std::vector<Piece> pieces;
    std::string writtenBack;
};

TEST(PlaceholderTokenTest, ABodySplitsIntoTextAndPlaceholdersAndWritesBackCanonically)
{
    // Spaces and tabs around a name are dropped, a line break is not, and an argument keeps its
    // spaces. Names are case-sensitive, with "dateTime" accepted beside "datetime". The first "}"
    // ends an argument, so "{input:a}b}" is the input "a" followed by the text "b}". What does not
    // read as a placeholder joins the surrounding text in one piece: "{Date}{DATE}{unknown}" gives
    // a single string.
    const std::vector<PiecesCase> cases{
        {"", {}, ""},
        {"{date}", {token(TokenKind::date)}, "{date}"},
        {"{date:}", {std::string("{date:}")}, "{date:}"},
        {"{ date }", {token(TokenKind::date)}, "{date}"},
        {"{\tdate\t}", {token(TokenKind::date)}, "{date}"},
        {"{\ndate}", {std::string("{\ndate}")}, "{\ndate}"},
        {"{dateTime}", {token(TokenKind::datetime)}, "{datetime}"},
        {"{datetime}", {token(TokenKind::datetime)}, "{datetime}"},
        {"{Date}{DATE}{unknown}", {std::string("{Date}{DATE}{unknown}")}, "{Date}{DATE}{unknown}"},
        {"{input:Name:x}", {token(TokenKind::input, "Name:x")}, "{input:Name:x}"},
        {"{input: Name}", {token(TokenKind::input, " Name")}, "{input: Name}"},
        {"{{date}", {std::string("{"), token(TokenKind::date)}, "{{date}"},
        {"a{b{clip:2}c", {std::string("a{b"), token(TokenKind::clip, "2"), std::string("c")}, "a{b{clip:2}c"},
        {"a { b", {std::string("a { b")}, "a { b"},
        {"a } b {", {std::string("a } b {")}, "a } b {"},
        {"{input:a}b}", {token(TokenKind::input, "a"), std::string("b}")}, "{input:a}b}"},
        {"Hi {date}{time} \U0001F44B",
         {std::string("Hi "), token(TokenKind::date), token(TokenKind::time), std::string(" \U0001F44B")},
         "Hi {date}{time} \U0001F44B"},
        // A combining mark makes "{" part of another character: no placeholder opens there.
        {"{\u0301date}", {std::string("{\u0301date}")}, "{\u0301date}"},
    };
    for (const PiecesCase& each : cases) {
        SCOPED_TRACE(each.body);
        const std::vector<Piece> pieces = PlaceholderToken::pieces(each.body);
        EXPECT_EQ(pieces, each.pieces);
        // Writing back starts from the pieces just read, so this checks reading and writing as a
        // pair.
        EXPECT_EQ(PlaceholderToken::text(pieces), each.writtenBack);
        // Counted over the expected pieces, not the ones just read, so an error in pieces() cannot
        // hide one in placeholderCount(). The cast gives both sides the same signed type.
        EXPECT_EQ(static_cast<std::ptrdiff_t>(PlaceholderToken::placeholderCount(each.body)),
                  std::ranges::count_if(each.pieces, [](const Piece& piece) { return std::holds_alternative<PlaceholderToken>(piece); }));
    }
}

TEST(PlaceholderTokenTest, LabelsFollowTheKindAndItsArgument)
{
    const Locale english("en_US");
    // A clip number may carry a sign, so "+0" reads as 0 and "-3" as -3. No argument, no digits or
    // a number too large to hold falls back to 1. An input shows what stands before its first bar,
    // and a prompt when that is empty. Choices are trimmed, blank ones dropped and the rest joined
    // with a slash: " Red | | Blue " reads "Red / Blue".
    const std::vector<std::pair<PlaceholderToken, std::string>> cases{
        {token(TokenKind::date), "Date"},
        {token(TokenKind::date, "short"), "Date \u00b7 short"},
        {token(TokenKind::datetime, "+1d"), "Date and Time \u00b7 +1d"},
        {token(TokenKind::clip, "3"), "Clip 3"},
        {token(TokenKind::clip, "-3"), "Clip -3"},
        {token(TokenKind::clip, "+0"), "Clip 0"},
        {token(TokenKind::clip, "x"), "Clip 1"},
        {token(TokenKind::clip, "+"), "Clip 1"},
        {token(TokenKind::clip, ""), "Clip 1"},
        {token(TokenKind::clip), "Clip 1"},
        {token(TokenKind::clip, "99999999999999999999"), "Clip 1"},
        {token(TokenKind::input, "Team|Sales"), "Team"},
        {token(TokenKind::input, " Name"), " Name"},
        {token(TokenKind::input, "|Sales"), "Input\u2026"},
        {token(TokenKind::input), "Input\u2026"},
        {token(TokenKind::choice, " Red | | Blue "), "Red / Blue"},
        {token(TokenKind::choice, "|"), "Choice\u2026"},
        {token(TokenKind::snippet, "Sign-off"), "Sign-off"},
        {token(TokenKind::snippet, ""), ""},
        {token(TokenKind::snippet), "Snippet"},
        {token(TokenKind::cursor), "Cursor"},
        {token(TokenKind::clipboard), "Clipboard"},
    };
    for (const auto& [placeholder, label] : cases) {
        SCOPED_TRACE(placeholder.templateText());
        EXPECT_EQ(placeholder.label(english), label);
    }
    // Just the first bar separates label and default, so "Team|Sales|x" gives the default
    // "Sales|x". Without a bar the default is nullopt, not an empty string.
    EXPECT_EQ(token(TokenKind::input, "Team|Sales|x").inputParts(), (PlaceholderToken::InputParts{"Team", "Sales|x"}));
    EXPECT_EQ(token(TokenKind::input, "Team").inputParts(), (PlaceholderToken::InputParts{"Team", std::nullopt}));
}

// `result` is nullopt where the form must not hand back a token.
struct OptionsCase {
    std::string name;
    PlaceholderOptions form;
    std::optional<PlaceholderToken> result;
};

TEST(PlaceholderOptionsTest, TheFinishedTokenIsWhatReadsBackAsItself)
{
    // The token starts without an argument, so whatever argument the result has must come from the
    // text fields. The fields follow the order token, label, default, options.
    const auto input = [](std::string label, std::string defaultValue) {
        return PlaceholderOptions{token(TokenKind::input), std::move(label), std::move(defaultValue), ""};
    };
    const auto choice = [](std::string options) { return PlaceholderOptions{token(TokenKind::choice), "", "", std::move(options)}; };
    // Bars are taken out of a label, as the first bar would end it on reading: "a|b" becomes "ab".
    // In a default they can stay. Fields are trimmed, and an empty default leaves no bar behind. A
    // brace in an argument gives no token: "a}b" would read back as "a" followed by plain text. An
    // argument that merely has no meaning, such as the clip "x", still reads back as itself and is
    // kept.
    const std::vector<OptionsCase> cases{
        {"empty label", input("", ""), std::nullopt},
        {"spaces-only label", input("   ", "x"), std::nullopt},
        {"bars-only label", input("||", ""), std::nullopt},
        {"bar inside the label", input("a|b", ""), token(TokenKind::input, "ab")},
        {"trimmed label and default", input("  Name ", "  Ada  "), token(TokenKind::input, "Name|Ada")},
        {"empty default", input("Name", "  "), token(TokenKind::input, "Name")},
        {"bar in the default stays", input("Name", "a|b"), token(TokenKind::input, "Name|a|b")},
        {"brace in a label", input("a}b", ""), std::nullopt},
        {"opening brace in a default", input("Name", "{x"), std::nullopt},
        {"choice options", choice(" Red | | Blue |"), token(TokenKind::choice, "Red|Blue")},
        {"choice of bars", choice(" | |"), std::nullopt},
        {"choice with a brace", choice("a}|b"), std::nullopt},
        {"snippet without a pick", PlaceholderOptions::of(token(TokenKind::snippet)), std::nullopt},
        {"snippet picked", PlaceholderOptions::of(token(TokenKind::snippet, "Sign-off")), token(TokenKind::snippet, "Sign-off")},
        {"snippet title with a brace", PlaceholderOptions::of(token(TokenKind::snippet, "a}b")), std::nullopt},
        {"date as it stands", PlaceholderOptions::of(token(TokenKind::date, "HH:mm")), token(TokenKind::date, "HH:mm")},
        {"date format with a brace", PlaceholderOptions::of(token(TokenKind::date, "HH}mm")), std::nullopt},
        {"clip that is no number", PlaceholderOptions::of(token(TokenKind::clip, "x")), token(TokenKind::clip, "x")},
        {"clipboard", PlaceholderOptions::of(token(TokenKind::clipboard)), token(TokenKind::clipboard)},
        {"cursor", PlaceholderOptions::of(token(TokenKind::cursor)), token(TokenKind::cursor)},
    };
    for (const OptionsCase& each : cases) {
        SCOPED_TRACE(each.name);
        // result() is asked of the form as it was filled in, with no control used in between; the
        // next test covers the controls.
        EXPECT_EQ(each.form.result(), each.result);
    }
}

TEST(PlaceholderOptionsTest, ControlsWriteTheArgumentAndStartingTextsComeFromTheToken)
{
    PlaceholderOptions date = PlaceholderOptions::of(token(TokenKind::date, "d MMMM"));
    // An empty format has to remove the argument and not store "", because "{date:}" reads back as
    // plain text and not as a date.
    date.setFormat("");
    EXPECT_EQ(date.token, token(TokenKind::date)) << "the System Format item removes the argument";
    // Tied to the order of the presets: the one at index 4 has to be "HH:mm", so moving a preset
    // means changing this test.
    date.setFormat(std::string(PlaceholderOptions::formatPresets[4]));
    EXPECT_EQ(date.result(), token(TokenKind::date, "HH:mm"));

    PlaceholderOptions clip = PlaceholderOptions::of(token(TokenKind::clip));
    // A clip without an argument counts as number 1, so one step up from it writes "2" and not
    // "1".
    EXPECT_EQ(clip.token.clipNumber(), 1);
    clip.setClipNumber(clip.token.clipNumber() + 1);
    EXPECT_EQ(clip.token.argument, "2");

    // The form's texts are the argument split at its bar, so an editor opened on an existing token
    // starts from its current values.
    const PlaceholderOptions input = PlaceholderOptions::of(token(TokenKind::input, "Team|Sales"));
    EXPECT_EQ(input.label, "Team");
    EXPECT_EQ(input.defaultValue, "Sales");
    // Options are shown with spaces around the bars for reading. result() trims them again, as the
    // choice case in the test before shows.
    EXPECT_EQ(PlaceholderOptions::of(token(TokenKind::choice, "Red|Blue")).options, "Red | Blue");
}

} // namespace
} // namespace tavlo
