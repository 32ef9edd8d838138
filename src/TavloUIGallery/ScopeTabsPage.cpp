/*
 * Shows the panel's tab view in fixed states, with no panel behind it. Sample pinboards become
 * scope items, each item is paired with an appearance, and the tabs are stacked in three rows. The
 * function that builds the rows is handed to the preview matrix, which supplies the locale for the
 * titles.
 */
#include "TavloUIGallery/ScopeTabsPage.h"

#include "TavloDesign/TavloPreviewMatrix.h"
#include "TavloPanelUI/Scope/ScopeTab.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloSupport/UUID.h"

namespace tavlo::gallery {
namespace {

using namespace ui;

Pinboard samplePinboard(std::string_view uuid, std::string name, std::string color, std::string symbol, bool smart)
{
    // The parse result is dereferenced unchecked, so uuid must be a well-formed literal. A smart
    // pinboard differs from a plain one only in carrying a rule.
    return Pinboard{PinboardID(*UUID::parse(uuid)),
                    std::move(name),
                    std::move(color),
                    std::move(symbol),
                    1,
                    smart ? std::optional(SmartRule::pinned()) : std::nullopt,
                    PinboardSort::manual};
}

View tab(const ScopeItem& item, const Locale& locale, ScopeTab::Appearance appearance)
{
    // The action does nothing: the tabs are here to be looked at.
    return View(ScopeTab{
        .item = item, .title = item.title(locale), .layout = PanelLayout::palette, .appearance = std::move(appearance), .action = [] {}});
}

View scopeTabs(const Locale& locale)
{
    const ScopeItem ideas = ScopeItem::of(samplePinboard("6F1C2A3B-0000-4000-8000-000000000001", "Ideas", "orange", "lightbulb", false));
    const ScopeItem receipts = ScopeItem::of(samplePinboard("6F1C2A3B-0000-4000-8000-000000000002", "Receipts", "teal", "cart", true));
    const View builtIn = HStack({.spacing = 4},
                                {tab(ScopeItem::history(), locale, {.isActive = true, .keyHint = "Super+Ctrl+1"}),
                                 tab(ScopeItem::pinned(), locale, {.keyHint = "Super+Ctrl+2"})});
    const View pinboards =
        HStack({.spacing = 4}, {tab(ideas, locale, {.count = 1234}), tab(ideas, locale, {.isDropTarget = true, .count = 12})});
    // Reduced motion is set on the refusing tab alone; the tab being edited keeps the setting of
    // its surroundings.
    const View feedback = HStack({.spacing = 4},
                                 {tab(ideas, locale, {.isEditing = true, .count = 12}),
                                  tab(receipts, locale, {.isRefusing = true, .count = 0}).environment(env::reduceMotion, true)});
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 8}, {builtIn, pinboards, feedback});
}

} // namespace

GalleryPage scopeTabsPage()
{
    // scopeTabs is passed uncalled, and the renderer goes unused.
    return {"scope-tabs", {1240, 330}, [](OffscreenRenderer&) { return TavloPreviewMatrix(false, scopeTabs).view(); }};
}

} // namespace tavlo::gallery
