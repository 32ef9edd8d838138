// Resolving colour tokens and deriving new ones.
#include "TavloDesign/TavloColorToken.h"

#include "TavloDesign/DecimalText.h"
#include "TavloDesign/TavloTheme.h"
#include "TavloDomain/HashCombiner.h"

#include <utility>

namespace tavlo {

TavloColorToken TavloColorToken::fixed(std::string name, const TavloAdaptive<TavloRGBA>& colors, bool isOpaqueUnderReduceTransparency)
{
    return TavloColorToken{std::move(name), Source::fixed(colors), isOpaqueUnderReduceTransparency};
}

TavloColorToken TavloColorToken::fixed(std::string name, const TavloAdaptive<std::uint32_t>& opaqueColors)
{
    // Mapping to `TavloRGBA` first makes this call pick the other overload, whose flag defaults to
    // false.
    return fixed(std::move(name), opaqueColors.map([](std::uint32_t hex) { return TavloRGBA::hex(hex); }));
}

TavloRGBA TavloColorToken::resolved(const TavloTheme& theme) const
{
    TavloRGBA color = source.rgba(theme);
    // Applied last, so it overrides whatever alpha the source worked out: a flagged token whose
    // source gives 0.3 resolves at 1 in a theme that reduces transparency, and at 0.3 otherwise.
    if (isOpaqueUnderReduceTransparency && theme.reduceTransparency)
        color.alpha = 1;
    return color;
}

TavloRGBA TavloColorToken::reference(TavloAppearance appearance) const
{
    return resolved(TavloTheme(appearance));
}

ui::Color TavloColorToken::color(const TavloTheme& theme) const
{
    return resolved(theme).color();
}

ui::Color TavloColorToken::resolve(ui::Context& context) const
{
    return color(TavloTheme(context));
}

ui::Color TavloColorToken::resolve(const ui::EnvironmentValues& environment) const
{
    return color(TavloTheme(environment));
}

TavloColorToken TavloColorToken::opacity(double factor) const
{
    return opacity(TavloAdaptive<double>(factor));
}

TavloColorToken TavloColorToken::opacity(const TavloAdaptive<double>& factors) const
{
    // Only the light factor enters the name, so two tokens can share a name and still differ in
    // their factors; equality tells them apart by the source. Leaving out the third member gives
    // the derived token a false flag, even when this token's is true.
    return TavloColorToken{name + " @ " + decimalText(factors.light), Source::scaled(source, factors)};
}

TavloColorToken TavloColorToken::opaque() const
{
    return TavloColorToken{name + ".opaque", Source::opaque(source)};
}

} // namespace tavlo

std::size_t std::hash<tavlo::TavloColorToken>::operator()(const tavlo::TavloColorToken& token) const noexcept
{
    // Covers the same three members that the defaulted equality compares, so equal tokens get
    // equal hashes. A member added to the token should be considered here too.
    return tavlo::HashCombiner().add(token.name).add(token.source).add(token.isOpaqueUnderReduceTransparency).value();
}
