// The colours of clip presentation kinds: an ink for the kind's glyph and text and a fill for the
// ground behind them, so that links, code, media, files and contact data can be told apart at a
// glance. Twelve are plain pairs; the thirteenth, spectrum, belongs to the colour kind, whose badge
// shows the clip's own colour or a colour wheel.
//
// A plain pair's tokens are named after it ("slate.ink", "slate.fill"). Each fill is its ink at
// `fillOpacity` over `fillBase` of the same appearance, to within 1/255 a channel; the stored fills
// are the ones drawn.
#pragma once

#include "TavloDesign/TavloAdaptive.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloRGBA.h"
#include "TavloDesign/TavloSymbolKind.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct TavloTypeColor {
    std::string id;
    TavloColorToken ink;
    TavloColorToken fill;

    static const TavloTypeColor& slate();
    static const TavloTypeColor& plum();
    static const TavloTypeColor& azure();
    static const TavloTypeColor& indigo();
    static const TavloTypeColor& violet();
    static const TavloTypeColor& rose();
    static const TavloTypeColor& cherry();
    static const TavloTypeColor& marigold();
    static const TavloTypeColor& walnut();
    static const TavloTypeColor& kelp();
    static const TavloTypeColor& moss();
    static const TavloTypeColor& graphite();
    // Inked with the primary text token itself; its fill is "spectrum.fill".
    static const TavloTypeColor& spectrum();

    // The twelve plain pairs in declaration order, and those followed by spectrum.
    static const std::vector<TavloTypeColor>& inked();
    static const std::vector<TavloTypeColor>& all();

    // The recipe of the plain fills.
    static constexpr TavloAdaptive<double> fillOpacity{0.1, 0.18, 0.12, 0.2};
    static constexpr TavloAdaptive<TavloRGBA> fillBase{TavloRGBA::hex(0xFFFFFF), TavloRGBA::hex(0x2C2C2E), TavloRGBA::hex(0xFFFFFF),
                                                       TavloRGBA::hex(0x1C1C1E)};

    // The four stops of the colour wheel drawn for the colour kind when no clip colour is known.
    static const TavloAdaptive<std::vector<TavloRGBA>>& spectrumStops();

    // The colours a text key may pick: azure, indigo, violet, plum, rose, cherry, marigold, kelp.
    static const std::vector<TavloTypeColor>& monogramFamilies();
    // The family picked by the 64-bit FNV-1a hash of the key's UTF-8 bytes, modulo 8: the same key
    // always gives the same colour, in every run (another normalisation form of the same text may
    // not).
    static const TavloTypeColor& monogram(std::string_view domain);

    bool operator==(const TavloTypeColor&) const = default;
};

namespace TavloSymbol {

// The kind's type colour; every kind has exactly one.
const TavloTypeColor& family(Kind kind);

} // namespace TavloSymbol

} // namespace tavlo

template <> struct std::hash<tavlo::TavloTypeColor> {
    std::size_t operator()(const tavlo::TavloTypeColor& color) const noexcept;
};
