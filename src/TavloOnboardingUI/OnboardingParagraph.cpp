#include "TavloOnboardingUI/OnboardingParagraph.h"

#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

#include "Platform/UI/Text/Text.h"

namespace tavlo {

ui::View OnboardingParagraph::body(ui::Context&) const
{
    return ui::Text(text)
        .modifier(tavloFont(TavloFont::bodyReading))
        .foregroundStyle(style)
        .multilineTextAlignment(alignment)
        .fixedSize(false, true);
}

} // namespace tavlo
