// The rows and accessors of the shape, kind and clip info texts.
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// Has to stand above the accessors below, because it creates the `row::` constants they pass on.
// It also defines the accessor of each TEXT row and shapesAndInfo(). OWN and COUNTED rows get a
// constant but no accessor, which is why five of them are written out here beside shapeName().
TAVLO_PANEL_FAMILY(TAVLO_PANEL_SHAPE_AND_INFO_STRINGS, PanelStringTable::standard, shapesAndInfo)

std::string PanelUIStrings::shapeName(PasteShape shape, const Locale& locale)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a shape added without a name.
    switch (shape) {
    case PasteShape::original:
        return shapeOriginal(locale);
    case PasteShape::plainText:
        return shapePlainText(locale);
    case PasteShape::markdown:
        return shapeMarkdown(locale);
    case PasteShape::html:
        return shapeHtml(locale);
    case PasteShape::codeBlock:
        return shapeCodeBlock(locale);
    case PasteShape::quote:
        return shapeQuote(locale);
    case PasteShape::titledLink:
        return shapeTitledLink(locale);
    case PasteShape::file:
        return shapeFile(locale);
    }
    // Reached only by a value outside the cases above, which then reads "Original"; without it
    // control would run off the end of a function that must return a string.
    return shapeOriginal(locale);
}

std::string PanelUIStrings::a11yShape(std::string_view shapeName, const Locale& locale)
{
    // The parameter hides the function shapeName() here, so the caller passes a name that is
    // already in the right language: "Markdown" fills "%@" and the English text is "Shape:
    // Markdown".
    return PanelStringLookup::formatted(row::a11yShape, {LocalizationValue::text(shapeName)}, locale);
}

std::string PanelUIStrings::statusTextDeleted(std::int64_t count, const Locale& locale)
{
    // The empty braces mean that the count is the only argument. A count of 1 takes "Deleted %lld
    // clip", while 0 and 3 take "Deleted %lld clips".
    return PanelStringLookup::counted(row::statusTextDeleted, count, {}, locale);
}

std::string PanelUIStrings::tagsCreate(std::string_view name, const Locale& locale)
{
    return PanelStringLookup::formatted(row::tagsCreate, {LocalizationValue::text(name)}, locale);
}

std::string PanelUIStrings::boardsCreate(std::string_view name, const Locale& locale)
{
    return PanelStringLookup::formatted(row::boardsCreate, {LocalizationValue::text(name)}, locale);
}

std::string PanelUIStrings::footerResults(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::footerResults, count, {}, locale);
}

std::string PanelUIStrings::infoTimes(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::infoTimes, count, {}, locale);
}

} // namespace tavlo
