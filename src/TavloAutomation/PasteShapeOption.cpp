/*
 * Converts raw values to paste shapes and finds their titles under text keys.
 */
#include "TavloAutomation/PasteShapeOption.h"

#include "TavloAutomation/AutomationTexts.h"

namespace tavlo {

std::optional<PasteShape> PasteShapeOption::fromRawValue(std::string_view rawValue)
{
    // The qualification is needed: unqualified, the name would find this member instead of the
    // template.
    return tavlo::fromRawValue<PasteShape>(rawValue);
}

std::string PasteShapeOption::title(PasteShape shape)
{
    return AutomationTexts::text("automation.enum.pasteShape." + std::string(rawValue(shape)));
}

std::string PasteShapeOption::typeName()
{
    return AutomationTexts::text("automation.enum.pasteShape.type");
}

} // namespace tavlo
