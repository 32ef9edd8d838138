/*
 * Turns the sample texts of OnboardingModel into a row of equally sized chips under a caption. A
 * sample's position picks its kind from a fixed table, and chipText folds its text into one line
 * with the help of the two line functions. The kind then decides both the badge and where a long
 * text is cut.
 */
#include "TavloOnboardingUI/SampleClipsRow.h"

#include "TavloAppCore/OnboardingModel.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDesign/TruncatesByDesign.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TruncationMode.h"

#include <array>

namespace tavlo {

namespace {

// Indexed by the position of a sample in OnboardingModel::sampleTexts(), so the two must keep the
// same order.
constexpr std::array<TavloSymbol::Kind, 3> sampleChipKinds{TavloSymbol::Kind::plainText, TavloSymbol::Kind::link,
                                                           TavloSymbol::Kind::plainText};
// Line feed, vertical tab, form feed, carriage return, next line, line separator and paragraph
// separator; a carriage return before a line feed leaves an empty piece, which is dropped.
constexpr std::array<std::string_view, 7> lineBreaks{"\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"};

// Gives the length in bytes of the break starting at this position, or 0 if there is none. In
// UTF-8 a line feed takes one byte and the line separator three, so the caller cannot assume one.
std::size_t lineBreakLength(std::string_view text, std::size_t at)
{
    for (std::string_view lineBreak : lineBreaks)
        if (text.substr(at).starts_with(lineBreak))
            return lineBreak.size();
    return 0;
}

std::string_view trimmedOfBlanks(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    // A line of blanks alone has no first character to cut from, and substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    // For two spaces, "milk" and a tab, the first kept index is 2 and the last is 5, so 5 - 2 + 1
    // = 4 characters remain. The result is a view into the caller's text.
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

ui::View chip(std::size_t position, const std::string& sample)
{
    const TavloSymbol::Kind kind = SampleClipsRow::chipKind(position);
    return ui::HStack({ui::VerticalAlignment::center, 6},
                      {
                          TavloTypeBadge{kind, TavloTypeBadge::Size::mini, std::nullopt},
                          truncatesByDesign(
                              ui::Text(SampleClipsRow::chipText(sample))
                                  .modifier(tavloFont(TavloFont::meta))
                                  .foregroundStyle(TavloColor::textPrimary())
                                  .lineLimit(1)
                                  .truncationMode(kind == TavloSymbol::Kind::link ? ui::TruncationMode::middle : ui::TruncationMode::tail)),
                      })
        .padding(ui::EdgeInsets{.leading = 8, .trailing = 8})
        .frame(ui::FixedFrame{160, 28, ui::Alignment::leading})
        .modifier(tavloCardSurface(7, false))
        .testTag("onboarding.sampleChip");
}

} // namespace

TavloSymbol::Kind SampleClipsRow::chipKind(std::size_t position)
{
    // Position 5 becomes 2, the last index. The table must not be empty, as size() - 1 would wrap
    // around.
    return sampleChipKinds[std::min(position, sampleChipKinds.size() - 1)];
}

std::string SampleClipsRow::chipText(std::string_view text)
{
    std::string joined;
    std::size_t start = 0;
    // Runs one step past the last character, where the end of the text counts as a break of length
    // 1, so the last line is added without a copy of the code after the loop.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const std::size_t breakLength = at < text.size() ? lineBreakLength(text, at) : 1;
        if (breakLength == 0)
            continue;
        const std::string_view line = trimmedOfBlanks(text.substr(start, at - start));
        if (!line.empty()) {
            // Added before every kept line but the first, so dropped lines leave no stray
            // separators.
            if (!joined.empty())
                joined += " · ";
            joined += line;
        }
        // The loop's own ++at covers one byte of the break and this skips the others. With "a", a
        // line separator and "b", the break is found at 1, at moves to 3 and the next line starts
        // at 4.
        at += breakLength - 1;
        start = at + 1;
    }
    return joined;
}

ui::View SampleClipsRow::body(ui::Context& context) const
{
    const OnboardingCopy copy = onboardingCopy(context);
    std::vector<ui::View> chips;
    const std::vector<std::string> samples = OnboardingModel::sampleTexts();
    // The position serves as the chip's identity as well, so two samples with the same text would
    // still be told apart.
    for (std::size_t position = 0; position < samples.size(); ++position)
        chips.push_back(chip(position, samples[position]).id(static_cast<std::int64_t>(position)));
    return ui::VStack({ui::HorizontalAlignment::leading, 6},
                      {
                          ui::Text(copy.text("onboarding.practice.samples"))
                              .modifier(tavloFont(TavloFont::meta))
                              .foregroundStyle(TavloColor::textSecondary())
                              .fixedSize(false, true),
                          ui::HStack({ui::VerticalAlignment::center, 8}, std::move(chips)),
                      })
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("onboarding.sampleClips");
}

} // namespace tavlo
