#include "TavloDesign/TavloSectionHeader.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

ui::View TavloSectionHeader::body(ui::Context&) const
{
    return ui::Text(title)
        .modifier(tavloFont(TavloFont::sectionHeader))
        .foregroundStyle(TavloColor::textSecondary())
        .lineLimit(1)
        .accessibilityAddTraits(ui::AccessibilityTraits::header);
}

} // namespace tavlo
