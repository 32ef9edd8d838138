/*
 * Draws a small square for a site: its row thumbnail, or a tinted monogram as the placeholder.
 * Letter and tint both derive from domain, the shortened host, so hosts that differ only in their
 * leading labels look alike.
 */
#include "TavloPreviews/LinkTile.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

#include <vector>

namespace tavlo {

std::string LinkTile::domain(std::string_view host)
{
    std::vector<std::string_view> labels;
    while (!host.empty()) {
        const std::size_t dot = host.find('.');
        // A dot at the very start means an empty label, which is dropped: "a..b." yields only a
        // and b.
        if (dot != 0)
            labels.push_back(host.substr(0, dot));
        host = dot == std::string_view::npos ? std::string_view() : host.substr(dot + 1);
    }
    std::string joined;
    // Starts at the last two labels: for "a.b.c" index begins at 1 and gives "b.c", while one or
    // two labels are kept whole. No label is empty, so joined is empty only before the first and
    // no dot leads.
    for (std::size_t index = labels.size() > 2 ? labels.size() - 2 : 0; index < labels.size(); ++index)
        joined.append(joined.empty() ? "" : ".").append(labels[index]);
    return joined;
}

std::string LinkTile::monogram(std::string_view host, const Locale& locale)
{
    const std::string site = domain(host);
    if (site.empty())
        return "?";
    // The locale is passed on because upper-casing depends on language: Turkish turns i into a
    // dotted capital.
    return LocaleCaseMapper(locale.identifier()).uppercased(characterPrefix(site, 1));
}

ui::View LinkTile::body(ui::Context& context) const
{
    const std::string site = domain(host);
    const TavloTypeColor& tint = TavloTypeColor::monogram(site);
    const ui::View placeholder = ui::ZStack({
        ui::RoundedRectangle(cornerRadius).fill(tint.fill),
        ui::View(ui::Text(monogram(host, context.environment(ui::env::locale))))
            .modifier(tavloFont(TavloFont::bodyEmphasis))
            .foregroundStyle(tint.ink),
    });
    // The frame comes before the background, so the well fills the whole square behind an image
    // that does not. The tile is hidden from accessibility, so its letter is not read out.
    return ui::View(ThumbnailImage{summary, ThumbnailSize::row, ui::ImageSizing::fit, placeholder})
        .frame(ui::FixedFrame{.width = size, .height = size})
        .background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceWell()))
        .clipShape(ui::RoundedRectangle(cornerRadius))
        .accessibilityHidden();
}

} // namespace tavlo
