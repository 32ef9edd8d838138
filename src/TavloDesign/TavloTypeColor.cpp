// The type colours, each made once on first use, and the colour of each presentation kind.
#include "TavloDesign/TavloTypeColor.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloSupport/FNV1a.h"

#include <cstdint>
#include <utility>

namespace tavlo {
namespace {

// A plain pair: opaque ink and fill colours as 0xRRGGBB, one per appearance.
TavloTypeColor plain(const std::string& id, const TavloAdaptive<std::uint32_t>& ink, const TavloAdaptive<std::uint32_t>& fill)
{
    // Each list of four follows the appearance order of `fillBase` and `fillOpacity` in the
    // header. The token names are built from the id, so "slate" gives "slate.ink" and
    // "slate.fill"; changing an id renames both tokens.
    return TavloTypeColor{id, TavloColorToken::fixed(id + ".ink", ink), TavloColorToken::fixed(id + ".fill", fill)};
}

} // namespace

// This and the other colour functions keep their value in a local static. C++ builds it once, on
// the first call, even when several threads call together, and the returned reference stays valid
// while the program runs. It also lets the lists below use the colours without depending on the
// order in which source files are initialised.
const TavloTypeColor& TavloTypeColor::slate()
{
    static const TavloTypeColor color = plain("slate", {0x55656D, 0xA4B3BA, 0x424E55, 0xD1D9DC}, {0xEEF0F0, 0x424447, 0xE8EAEB, 0x404244});
    return color;
}

const TavloTypeColor& TavloTypeColor::plum()
{
    static const TavloTypeColor color = plain("plum", {0xA0399E, 0xE395E2, 0x792B77, 0xF1CBF1}, {0xF6EBF5, 0x4D3F4E, 0xEFE6EF, 0x473F48});
    return color;
}

const TavloTypeColor& TavloTypeColor::azure()
{
    static const TavloTypeColor color = plain("azure", {0x1F63C9, 0x7EB2FF, 0x174A96, 0xBFD9FF}, {0xE9EFFA, 0x3B4454, 0xE3E9F2, 0x3D424B});
    return color;
}

const TavloTypeColor& TavloTypeColor::indigo()
{
    static const TavloTypeColor color = plain("indigo", {0x4A4FC4, 0xA7A9FF, 0x383DAD, 0xD3D4FF}, {0xEDEDF9, 0x424254, 0xE7E8F5, 0x41414B});
    return color;
}

const TavloTypeColor& TavloTypeColor::violet()
{
    static const TavloTypeColor color = plain("violet", {0x6B46D9, 0xB9A4FF, 0x4F28C4, 0xDCD2FF}, {0xF0ECFB, 0x454254, 0xEAE5F8, 0x42404B});
    return color;
}

const TavloTypeColor& TavloTypeColor::rose()
{
    static const TavloTypeColor color = plain("rose", {0xC0306A, 0xFF8BB2, 0x88224B, 0xFFC8DB}, {0xF9EAF0, 0x523D46, 0xF1E4E9, 0x493E44});
    return color;
}

const TavloTypeColor& TavloTypeColor::cherry()
{
    static const TavloTypeColor color = plain("cherry", {0xC42B2B, 0xFF9089, 0x902020, 0xFFCAC6}, {0xF9EAEA, 0x523E3E, 0xF2E4E4, 0x493F40});
    return color;
}

const TavloTypeColor& TavloTypeColor::marigold()
{
    // The fills are stored, not computed, so a changed ink needs its fill worked out again. For
    // the first appearance the red channel is 0xA0 = 160, and 160 × 0.1 + 255 × 0.9 = 245.5,
    // stored as 0xF6 = 246.
    static const TavloTypeColor color =
        plain("marigold", {0xA05B00, 0xF5B547, 0x703F00, 0xF9D08B}, {0xF6EFE6, 0x504533, 0xEEE8E0, 0x484034});
    return color;
}

const TavloTypeColor& TavloTypeColor::walnut()
{
    static const TavloTypeColor color = plain("walnut", {0x86613A, 0xD2AE80, 0x62472B, 0xE8D5BE}, {0xF3EFEB, 0x4A433D, 0xECE9E6, 0x45413E});
    return color;
}

const TavloTypeColor& TavloTypeColor::kelp()
{
    static const TavloTypeColor color = plain("kelp", {0x237A4B, 0x6CD69B, 0x195635, 0xA2E5C0}, {0xE9F2ED, 0x384B42, 0xE3EBE7, 0x37443E});
    return color;
}

const TavloTypeColor& TavloTypeColor::moss()
{
    static const TavloTypeColor color = plain("moss", {0x5B7611, 0xB5D35A, 0x3F520C, 0xCBDF8A}, {0xEFF1E7, 0x454A36, 0xE8EAE2, 0x3F4334});
    return color;
}

const TavloTypeColor& TavloTypeColor::graphite()
{
    static const TavloTypeColor color =
        plain("graphite", {0x4A5359, 0xAEB7BC, 0x454E53, 0xD2D7DA}, {0xEDEEEE, 0x434548, 0xE9EAEA, 0x404144});
    return color;
}

const TavloTypeColor& TavloTypeColor::spectrum()
{
    // Built without `plain`, because its ink is an existing token and not a fixed one named after
    // the id. There is therefore no "spectrum.ink" token.
    static const TavloTypeColor color{"spectrum", TavloColor::textPrimary(), TavloColorToken::fixed("spectrum.fill", {0xF0F0F0, 0x39393B})};
    return color;
}

const std::vector<TavloTypeColor>& TavloTypeColor::inked()
{
    // The list holds copies. Colours compare by value, so an entry still equals what its own
    // function returns.
    static const std::vector<TavloTypeColor> colors{
        slate(), plum(), azure(), indigo(), violet(), rose(), cherry(), marigold(), walnut(), kelp(), moss(), graphite(),
    };
    return colors;
}

const std::vector<TavloTypeColor>& TavloTypeColor::all()
{
    // `inked()` is copied before spectrum is added, so that list keeps its twelve entries and this
    // one has thirteen.
    static const std::vector<TavloTypeColor> colors = [] {
        std::vector<TavloTypeColor> list = inked();
        list.push_back(spectrum());
        return list;
    }();
    return colors;
}

const TavloAdaptive<std::vector<TavloRGBA>>& TavloTypeColor::spectrumStops()
{
    // The second and fourth stops of each scheme repeat marigold's and violet's first two inks as
    // plain numbers. Changing those inks does not change the wheel.
    static const TavloAdaptive<std::vector<TavloRGBA>> stops(
        std::vector{TavloRGBA::hex(0xD9381E), TavloRGBA::hex(0xA05B00), TavloRGBA::hex(0x0A7A82), TavloRGBA::hex(0x6B46D9)},
        std::vector{TavloRGBA::hex(0xFF6B4A), TavloRGBA::hex(0xF5B547), TavloRGBA::hex(0x4FD1CC), TavloRGBA::hex(0xB9A4FF)});
    return stops;
}

const std::vector<TavloTypeColor>& TavloTypeColor::monogramFamilies()
{
    // The position in this list is what `monogram` picks, so reordering, adding or removing an
    // entry gives existing keys other colours. The order differs from `inked()`: plum comes after
    // violet here.
    static const std::vector<TavloTypeColor> families{azure(), indigo(), violet(), plum(), rose(), cherry(), marigold(), kelp()};
    return families;
}

const TavloTypeColor& TavloTypeColor::monogram(std::string_view domain)
{
    // With eight families the remainder is the lowest three bits of the hash: a hash of 19 gives
    // 19 % 8 = 3, which is plum. The key is hashed as given, without folding case or trimming, so
    // callers that want one colour for several spellings must normalise them first. The list must
    // never be empty, as the modulo would divide by zero.
    return monogramFamilies()[static_cast<std::size_t>(fnv1a64(domain) % monogramFamilies().size())];
}

namespace TavloSymbol {

const TavloTypeColor& family(Kind kind)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // kind that was added without a colour.
    switch (kind) {
    case Kind::plainText:
    case Kind::markdown:
    case Kind::mergedClip:
        return TavloTypeColor::slate();
    case Kind::richText:
    case Kind::html:
        return TavloTypeColor::plum();
    case Kind::link:
        return TavloTypeColor::azure();
    case Kind::address:
    case Kind::math:
        return TavloTypeColor::indigo();
    case Kind::snippet:
        return TavloTypeColor::violet();
    case Kind::email:
    case Kind::phone:
        return TavloTypeColor::rose();
    case Kind::date:
    case Kind::time:
        return TavloTypeColor::cherry();
    case Kind::image:
    case Kind::screenshot:
    case Kind::audio:
    case Kind::video:
    case Kind::emoji:
        return TavloTypeColor::marigold();
    case Kind::file:
    case Kind::files:
    case Kind::filePath:
    case Kind::folder:
    case Kind::missingFile:
    case Kind::pdf:
        return TavloTypeColor::walnut();
    case Kind::code:
    case Kind::shellCommand:
    case Kind::identifier:
    case Kind::jwt:
        return TavloTypeColor::kelp();
    case Kind::json:
    case Kind::yaml:
    case Kind::xml:
    case Kind::csv:
    case Kind::tsv:
        return TavloTypeColor::moss();
    // Spectrum is returned for this kind alone. `TavloTypeBadge::body` relies on that to tell when
    // a clip colour may be shown, so a second kind mapped here would start to accept clip colours
    // too.
    case Kind::color:
        return TavloTypeColor::spectrum();
    case Kind::sensitive:
    case Kind::oneTimeCode:
        return TavloTypeColor::graphite();
    }
    // Reached only by a value that no case names; it gets the same colour as plain text.
    return TavloTypeColor::slate();
}

} // namespace TavloSymbol

} // namespace tavlo

std::size_t std::hash<tavlo::TavloTypeColor>::operator()(const tavlo::TavloTypeColor& color) const noexcept
{
    // Covers the same three fields that equality compares, so equal colours have equal hashes. A
    // field hashed here but left out of the comparison would break that rule.
    return tavlo::HashCombiner().add(color.id).add(color.ink).add(color.fill).value();
}
