/*
 * Turns a ledger entry's kind into text keys, a symbol name and a finished sentence. Pausing,
 * resuming and starting get their own label and symbol; the other kinds borrow those of their
 * category through categoryOf. Only sentence() looks texts up in a locale; the label functions
 * return keys for the caller to resolve.
 */
#include "TavloSettingsUI/LedgerPresentation.h"

#include "TavloSettingsUI/SettingsUIStrings.h"

#include <array>

namespace tavlo::settingsui {

namespace {

using Kind = LedgerEntry::Kind;

// Indexed by the category's integer value, like the symbols below, so both must keep the enum's
// order; a missing entry at the end would compile and leave an empty name.
constexpr std::array<std::string_view, 9> ledgerCategoryNames{"saved",   "skipped",     "masked",     "deleted",     "pasted",
                                                              "network", "permissions", "automation", "importExport"};
constexpr std::array<std::string_view, 9> ledgerCategorySymbols{"doc.on.clipboard",   "nosign",  "lock.fill",     "trash",
                                                                "doc.on.clipboard",   "network", "accessibility", "gearshape.2",
                                                                "square.and.arrow.up"};

} // namespace

std::string_view LedgerPresentation::categoryName(LedgerCategory category)
{
    return ledgerCategoryNames[static_cast<std::size_t>(category)];
}

std::string LedgerPresentation::categoryLabelKey(std::optional<LedgerCategory> category)
{
    return "settings.ledger.category." + std::string(category ? categoryName(*category) : "all");
}

std::optional<std::string_view> LedgerPresentation::categorySymbol(std::optional<LedgerCategory> category)
{
    if (!category)
        return std::nullopt;
    return ledgerCategorySymbols[static_cast<std::size_t>(*category)];
}

std::string LedgerPresentation::labelKey(Kind kind)
{
    switch (kind) {
    case Kind::paused:
    case Kind::resumed:
        return "settings.ledger.label.paused";
    case Kind::started:
        return "settings.ledger.label.started";
    default:
        return categoryLabelKey(categoryOf(kind));
    }
}

std::string_view LedgerPresentation::symbolName(Kind kind)
{
    switch (kind) {
    case Kind::paused:
    case Kind::resumed:
        return "pause.circle";
    case Kind::started:
        return "power";
    default:
        // The dereference needs categoryOf to give a category for every kind that reaches this
        // branch.
        return *categorySymbol(categoryOf(kind));
    }
}

bool LedgerPresentation::namesApplication(Kind kind)
{
    switch (kind) {
    case Kind::captured:
    case Kind::skippedTransient:
    case Kind::skippedConcealed:
    case Kind::skippedExcludedApp:
    case Kind::readTimedOut:
    case Kind::masked:
    case Kind::pasted:
        return true;
    default:
        return false;
    }
}

std::string LedgerPresentation::sentence(const LedgerEntry& entry, const std::optional<std::string>& appName, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    // Suffixes build on this base, so a failed seal with a known application looks up the base,
    // then ".sealingFailed", then ".app %@".
    std::string base = "settings.ledger.sentence." + std::string(rawValue(entry.kind));
    // A sensitive copy that could not be sealed is a skip of its own kind for the reader.
    if (entry.kind == Kind::skippedConcealed && entry.detail == "sealingFailed")
        base += ".sealingFailed";
    if (appName && namesApplication(entry.kind))
        return strings.formatted(base + ".app %@", {*appName}, locale);
    // These two kinds are not in namesApplication, so a given application name is passed over for
    // them; without a detail they fall to the plain sentence.
    if ((entry.kind == Kind::networkRequest || entry.kind == Kind::automation) && entry.detail)
        return strings.formatted(base + ".detail %@", {*entry.detail}, locale);
    return strings.string(base, locale);
}

} // namespace tavlo::settingsui
