/*
 * Stacks a caption over a selectable value, with colours resolved from the context at each call of
 * `body`. The value's direction is worked out from its own text and applied to the value alone, so
 * a right-to-left value leaves the caption and the leading alignment of the stack as the
 * surrounding layout sets them.
 */
#include "TavloPreviews/DetailField.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/ParagraphDirection.h"

#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

constexpr double detailFieldLabelSpacing = 2;

} // namespace

ui::View DetailField::body(ui::Context& context) const
{
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = detailFieldLabelSpacing},
        {
            ui::Text(label).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary().resolve(context)),
            ui::Text(value)
                .modifier(tavloFont(isMonospaced ? TavloFont::mono : TavloFont::body))
                .foregroundStyle(TavloColor::textPrimary().resolve(context))
                .textSelection(true)
                .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(value)}),
        });
}

} // namespace tavlo
