// The cases of a colour source and how each becomes a colour in a theme.
#include "TavloDesign/TavloColorSource.h"

#include "TavloDesign/TavloTheme.h"
#include "TavloDomain/HashCombiner.h"

#include <variant>

namespace tavlo {
namespace {

struct Fixed {
    TavloAdaptive<TavloRGBA> colors;
    bool operator==(const Fixed&) const = default;
};
struct System {
    TavloSystemColor color;
    TavloAdaptive<TavloRGBA> reference;
    bool operator==(const System&) const = default;
};
struct Accent {
    bool operator==(const Accent&) const = default;
};
struct AccentTint {
    // Not used as a factor: `rgba` only tests whether it is exactly 1 to pick one of the theme's
    // two tint opacities, so 0.5 and 2 draw alike yet compare unequal.
    double multiplier;
    bool operator==(const AccentTint&) const = default;
};
struct AccentOpacity {
    double opacity;
    bool operator==(const AccentOpacity&) const = default;
};
struct Scaled {
    // A source is only a shared pointer to its payload, which lets a payload hold another source
    // and lets scaled and opaque sources nest. The recursive calls below end at a case that has no
    // base.
    TavloColorSource base;
    TavloAdaptive<double> factors;
    bool operator==(const Scaled&) const = default;
};
struct Opaque {
    TavloColorSource base;
    bool operator==(const Opaque&) const = default;
};

// Adds the values in the order of `allAppearances`, so equal adaptive values feed the hash the
// same sequence.
template <typename Value> void addAdaptive(HashCombiner& hash, const TavloAdaptive<Value>& adaptive)
{
    for (TavloAppearance appearance : allAppearances)
        hash.add(adaptive[appearance]);
}

} // namespace

// The alternatives follow the order of `Case`.
struct TavloColorSource::Payload {
    // `sourceCase` casts the variant's index straight to `Case`, so a new alternative must take
    // the same position here and in the enum, and needs its own branch in `rgba` and, if it
    // carries values, in `hashValue`.
    std::variant<Fixed, System, Accent, AccentTint, AccentOpacity, Scaled, Opaque> value;
};

TavloColorSource TavloColorSource::fixed(TavloAdaptive<TavloRGBA> colors)
{
    return TavloColorSource(std::make_shared<const Payload>(Payload{Fixed{colors}}));
}

TavloColorSource TavloColorSource::system(TavloSystemColor color, TavloAdaptive<TavloRGBA> reference)
{
    return TavloColorSource(std::make_shared<const Payload>(Payload{System{color, reference}}));
}

TavloColorSource TavloColorSource::accent()
{
    // The payload is built once, on the first call, and its pointer is shared by later calls.
    // Accent sources obtained here therefore compare equal by pointer alone.
    static const TavloColorSource shared(std::make_shared<const Payload>(Payload{Accent{}}));
    return shared;
}

TavloColorSource TavloColorSource::accentTint(double multiplier)
{
    return TavloColorSource(std::make_shared<const Payload>(Payload{AccentTint{multiplier}}));
}

TavloColorSource TavloColorSource::accentOpacity(double opacity)
{
    return TavloColorSource(std::make_shared<const Payload>(Payload{AccentOpacity{opacity}}));
}

TavloColorSource TavloColorSource::scaled(TavloColorSource base, TavloAdaptive<double> factors)
{
    // Moving the base hands over its pointer; the payload behind it stays where it is and may
    // still be shared with other tokens.
    return TavloColorSource(std::make_shared<const Payload>(Payload{Scaled{std::move(base), factors}}));
}

TavloColorSource TavloColorSource::opaque(TavloColorSource base)
{
    return TavloColorSource(std::make_shared<const Payload>(Payload{Opaque{std::move(base)}}));
}

TavloColorSource::Case TavloColorSource::sourceCase() const
{
    // For example, `Scaled` is alternative 5 counting from 0, and `Case::scaled` has the value 5.
    return static_cast<Case>(payload_->value.index());
}

TavloRGBA TavloColorSource::rgba(const TavloTheme& theme) const
{
    const TavloAppearance appearance = theme.appearance();
    return std::visit(
        [&](const auto& source) -> TavloRGBA {
            using Source = std::decay_t<decltype(source)>;
            // The alternatives are told apart at compile time, and the final `else` stands for
            // `Opaque`. Scaled and opaque sources first resolve their base in the same theme, then
            // change only its alpha, so nested sources are worked out from the innermost outwards.
            if constexpr (std::is_same_v<Source, Fixed>)
                return source.colors[appearance];
            else if constexpr (std::is_same_v<Source, System>)
                return source.reference[appearance];
            else if constexpr (std::is_same_v<Source, Accent>)
                return theme.accent;
            else if constexpr (std::is_same_v<Source, AccentTint>)
                return theme.accent.opacity(source.multiplier == 1 ? theme.selectionTintOpacity() : theme.multiSelectionTintOpacity());
            else if constexpr (std::is_same_v<Source, AccentOpacity>)
                return theme.accent.opacity(source.opacity);
            else if constexpr (std::is_same_v<Source, Scaled>)
                return source.base.rgba(theme).opacity(source.factors[appearance]);
            else
                return source.base.rgba(theme).withAlpha(1);
        },
        payload_->value);
}

std::optional<TavloColorSource::SystemColor> TavloColorSource::systemColor(const TavloTheme& theme) const
{
    if (const auto* system = std::get_if<System>(&payload_->value))
        return SystemColor{system->color, 1};
    if (const auto* scaled = std::get_if<Scaled>(&payload_->value)) {
        // Factors multiply through nested scaled sources: a system colour scaled by 0.5 and then
        // by 0.4 comes out at alpha 0.2. If the innermost base is not a system source, the empty
        // result is passed up unchanged.
        std::optional<SystemColor> base = scaled->base.systemColor(theme);
        if (base)
            base->alpha *= scaled->factors[theme.appearance()];
        return base;
    }
    return std::nullopt;
}

bool TavloColorSource::operator==(const TavloColorSource& other) const
{
    // The pointer test spares a deep comparison when the payload is shared. It also makes a source
    // equal to its own copy when it holds a NaN, which the comparison by value would report as
    // unequal.
    return payload_ == other.payload_ || payload_->value == other.payload_->value;
}

std::size_t TavloColorSource::hashValue() const
{
    HashCombiner hash;
    // The index keeps cases with the same values apart: `accentTint(0.5)` and `accentOpacity(0.5)`
    // both add 0.5 but start from 3 and 4. It is also all that `Accent` adds, as that case has no
    // values.
    hash.add(payload_->value.index());
    std::visit(
        [&](const auto& source) {
            using Source = std::decay_t<decltype(source)>;
            if constexpr (std::is_same_v<Source, Fixed>) {
                addAdaptive(hash, source.colors);
            } else if constexpr (std::is_same_v<Source, System>) {
                hash.add(source.color);
                addAdaptive(hash, source.reference);
            } else if constexpr (std::is_same_v<Source, AccentTint>) {
                hash.add(source.multiplier);
            } else if constexpr (std::is_same_v<Source, AccentOpacity>) {
                hash.add(source.opacity);
            } else if constexpr (std::is_same_v<Source, Scaled>) {
                hash.add(source.base);
                addAdaptive(hash, source.factors);
            } else if constexpr (std::is_same_v<Source, Opaque>) {
                hash.add(source.base);
            }
        },
        payload_->value);
    return hash.value();
}

} // namespace tavlo
