/*
 * Builds the pieces of a confirmation sheet: callers make the heading and text rows with `title`
 * and `message`, add rows of their own, and hand the list to `sheet`, which appends the buttons
 * and fixes the width. Nothing here keeps state; the two callbacks passed in carry the user's
 * answer out.
 */
#include "TavloPanelUI/ConfirmationSheetLayout.h"

#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

namespace tavlo::ConfirmationSheetLayout {
namespace {

// The destructive role's prominent button: filled with the problem colour.
struct DestructiveTint {
    // The colour is resolved against the context at evaluation, which is why this is a modifier
    // with a body and not a plain `tint` call in `sheet`, where no context is at hand.
    ui::View body(ui::Context& context, const ui::View& content) const
    {
        return content.tint(TavloColor::statusProblem().resolve(context));
    }
    bool operator==(const DestructiveTint&) const = default;
};

} // namespace

ui::View title(std::string text, std::optional<int> lineLimit)
{
    return ui::Text(std::move(text))
        .testTag("sheet.title")
        .modifier(tavloFont(TavloFont::bodyEmphasis))
        .foregroundStyle(TavloColor::textPrimary())
        .lineLimit(lineLimit)
        .truncationMode(ui::TruncationMode::middle)
        .accessibilityAddTraits(ui::AccessibilityTraits::header);
}

ui::View message(std::string text)
{
    // Fixed vertically but not horizontally: the text accepts the width offered and takes the
    // height its wrapped lines need.
    return ui::Text(std::move(text))
        .testTag("sheet.message")
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textSecondary())
        .fixedSize(false, true);
}

ui::View sheet(std::vector<ui::View> rows, std::string cancelTitle, std::function<void()> cancel, std::string confirmTitle,
               bool confirmEnabled, std::function<void()> confirm)
{
    ui::View buttons = ui::HStack(
        {.spacing = 8},
        {ui::Spacer(0),
         ui::Button(std::move(cancelTitle), std::move(cancel)).modifier(ui::KeyboardShortcut::cancelAction()).testTag("sheet.cancel"),
         ui::Button(std::move(confirmTitle), std::move(confirm))
             .buttonStyle(ui::borderedProminentButtonStyle())
             .modifier(DestructiveTint{})
             .disabled(!confirmEnabled)
             .testTag("sheet.confirm")});
    // The buttons go in last, so they end up below the caller's rows; with no rows the sheet is
    // the button row alone.
    rows.push_back(std::move(buttons));
    // Padding is applied inside the fixed frame, so rows have 420 - 2 * 16 = 388 points to lay out
    // in.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12}, std::move(rows))
        .padding(16)
        .frame(ui::FixedFrame{.width = width, .alignment = ui::Alignment::leading});
}

} // namespace tavlo::ConfirmationSheetLayout
