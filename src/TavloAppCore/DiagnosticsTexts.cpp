/*
 * Expands the header's list into an array for walking the catalogue, and resolves a row to its
 * message in the current language.
 */
#include "TavloAppCore/DiagnosticsTexts.h"

#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

namespace tavlo::DiagnosticsTexts {

namespace {

// Keeps a row's first argument, the constant's name, and drops the rest, so the array follows the
// list's order.
#define TAVLO_DIAGNOSTICS_ROW_ENTRY(name, ...) name,
constexpr CatalogueText diagnosticsRows[] = {TAVLO_DIAGNOSTICS_TEXTS(TAVLO_DIAGNOSTICS_ROW_ENTRY)};
#undef TAVLO_DIAGNOSTICS_ROW_ENTRY

} // namespace

std::span<const CatalogueText> catalogue()
{
    return diagnosticsRows;
}

std::string text(const CatalogueText& row, std::vector<LocalizationValue::Argument> arguments)
{
    // Looked up once, on the first call; the locale is asked for on every call.
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloAppCore.bundle");
    return LocalizedStringResource(row.key, LocalizationValue::formatted(row.format, std::move(arguments)), MessageLanguage::locale(),
                                   bundle, row.comment)
        .resolve();
}

} // namespace tavlo::DiagnosticsTexts
