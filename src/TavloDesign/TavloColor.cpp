// The colour table: 53 named tokens in declaration order, each made once on first use.
#include "TavloDesign/TavloColor.h"

#include <cstdint>
#include <string>
#include <utility>

namespace tavlo::TavloColor {
namespace {

// The alpha is a separate argument and defaults to 1, so a colour written without one is opaque.
constexpr TavloRGBA rgb(std::uint32_t hex, double alpha = 1)
{
    return TavloRGBA::hex(hex, alpha);
}

// Pairs a system colour with the reference colours to draw for it. Two reference values stand for
// the light and the dark appearances, in that order.
TavloColorToken systemToken(std::string name, TavloSystemColor color, TavloAdaptive<TavloRGBA> reference)
{
    return TavloColorToken{std::move(name), TavloColorSource::system(color, reference)};
}

} // namespace

const TavloColorToken& accent()
{
    // As in the functions below, the token is a function-local static: C++ makes it once, even
    // when threads race for the first call, and the returned reference stays valid afterwards. The
    // accent carries no colour of its own here; it comes from the theme.
    static const TavloColorToken token = TavloColorToken{"accent", TavloColorSource::accent()};
    return token;
}

const TavloColorToken& brand()
{
    // Four values give one colour per appearance. The position matters, since nothing but the
    // order says which value belongs to which appearance.
    static const TavloColorToken token = TavloColorToken::fixed("brand", {rgb(0x699C0A), rgb(0xBBF453), rgb(0x558008), rgb(0xD0F98C)});
    return token;
}

const TavloColorToken& primary()
{
    // A single value is given, so this colour does not vary with the appearance, unlike "brand",
    // whose second value is the same 0xBBF453.
    static const TavloColorToken token = TavloColorToken::fixed("primary", TavloAdaptive<TavloRGBA>(rgb(0xBBF453)));
    return token;
}

const TavloColorToken& onPrimary()
{
    // Shares its value with "brandInk" and "brandDeep", but each is written out on its own, so
    // changing one leaves the others as they are.
    static const TavloColorToken token = TavloColorToken::fixed("onPrimary", TavloAdaptive<TavloRGBA>(rgb(0x191A18)));
    return token;
}

const TavloColorToken& accentTintSelection()
{
    // The factor 1 takes the theme's tint unweakened, which makes this the full-strength partner
    // of "accentTintMulti".
    static const TavloColorToken token = TavloColorToken{"accentTintSelection", TavloColorSource::accentTint(1)};
    return token;
}

const TavloColorToken& accentTintMulti()
{
    // The 0.6 is the same number as accentTintMultiFactor in the header but is written separately,
    // so a change to one does not carry over to the other.
    static const TavloColorToken token = TavloColorToken{"accentTintMulti", TavloColorSource::accentTint(0.6)};
    return token;
}

const TavloColorToken& ringContrastLine()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("ringContrastLine", {rgb(0x000000, 0.48), rgb(0xFFFFFF, 0.55), rgb(0x000000, 0.6), rgb(0xFFFFFF, 0.7)});
    return token;
}

const TavloColorToken& accentControlFill()
{
    // The first two values are equal, as are the last two: the fill differs only between the two
    // pairs.
    static const TavloColorToken token =
        TavloColorToken::fixed("accentControlFill", {rgb(0x558008), rgb(0x558008), rgb(0x406006), rgb(0x406006)});
    return token;
}

const TavloColorToken& accentControlBorder()
{
    // Alpha 0 makes the first three values invisible, so the border shows in the fourth appearance
    // alone. Callers can draw it unconditionally and need no test of the appearance.
    static const TavloColorToken token =
        TavloColorToken::fixed("accentControlBorder", {rgb(0x000000, 0), rgb(0x000000, 0), rgb(0x000000, 0), rgb(0xBBF453)});
    return token;
}

const TavloColorToken& signal()
{
    static const TavloColorToken token = TavloColorToken::fixed("signal", {rgb(0xFF5A36), rgb(0xFF6B4A), rgb(0xC7350F), rgb(0xFF8A6E)});
    return token;
}

const TavloColorToken& signalEdge()
{
    // The reverse of "accentControlBorder": only the first value is visible, and the other three
    // are fully transparent.
    static const TavloColorToken token =
        TavloColorToken::fixed("signalEdge", {rgb(0xB8381C), rgb(0x000000, 0), rgb(0x000000, 0), rgb(0x000000, 0)});
    return token;
}

const TavloColorToken& onSignal()
{
    // Follows "signal" position by position: the third signal colour is the darkest, and there the
    // content turns white while the others keep the dark ink.
    static const TavloColorToken token = TavloColorToken::fixed("onSignal", {rgb(0x0F1B20), rgb(0x0F1B20), rgb(0xFFFFFF), rgb(0x0F1B20)});
    return token;
}

const TavloColorToken& queueTrayFill()
{
    // The last two values drop the tint and equal those of "surfaceCard", plain white and
    // 0x1C1C1E.
    static const TavloColorToken token =
        TavloColorToken::fixed("queueTrayFill", {rgb(0xFFEEEB), rgb(0x4E3632), rgb(0xFFFFFF), rgb(0x1C1C1E)});
    return token;
}

const TavloColorToken& brandInk()
{
    static const TavloColorToken token = TavloColorToken::fixed("brandInk", TavloAdaptive<TavloRGBA>(rgb(0x191A18)));
    return token;
}

const TavloColorToken& brandDeep()
{
    static const TavloColorToken token = TavloColorToken::fixed("brandDeep", TavloAdaptive<TavloRGBA>(rgb(0x191A18)));
    return token;
}

const TavloColorToken& brandPaper()
{
    static const TavloColorToken token = TavloColorToken::fixed("brandPaper", TavloAdaptive<TavloRGBA>(rgb(0xF3F7F6)));
    return token;
}

const TavloColorToken& legibilityLayer()
{
    // All four values stay below alpha 1, so some of what lies beneath shows through in every
    // appearance; the last two let through the least.
    static const TavloColorToken token =
        TavloColorToken::fixed("legibilityLayer", {rgb(0xF6F6F8, 0.8), rgb(0x1C1C1E, 0.86), rgb(0xFAFAFB, 0.94), rgb(0x161618, 0.94)});
    return token;
}

const TavloColorToken& surfaceCard()
{
    // Translucent in the first two appearances and opaque in the last two. The trailing true is
    // passed only for the two card tokens and "surfaceRaised"; the other fixed tokens leave that
    // argument at its default.
    static const TavloColorToken token =
        TavloColorToken::fixed("surfaceCard", {rgb(0xFFFFFF, 0.94), rgb(0x2C2C2E, 0.94), rgb(0xFFFFFF), rgb(0x1C1C1E)}, true);
    return token;
}

const TavloColorToken& surfaceCardHover()
{
    // Hovering shows in the first appearance only as a rise in alpha from 0.94 to 1, and in the
    // third not at all, since both tokens are opaque white there.
    static const TavloColorToken token =
        TavloColorToken::fixed("surfaceCardHover", {rgb(0xFFFFFF), rgb(0x333336, 0.96), rgb(0xFFFFFF), rgb(0x232325)}, true);
    return token;
}

const TavloColorToken& surfaceRaised()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("surfaceRaised", {rgb(0xFFFFFF, 0.97), rgb(0x303033, 0.97), rgb(0xFFFFFF), rgb(0x1C1C1E)}, true);
    return token;
}

const TavloColorToken& surfaceWell()
{
    // Black in the first and third place and white in the second and fourth, at low alpha, so the
    // well shades whatever surface is under it instead of replacing it.
    static const TavloColorToken token =
        TavloColorToken::fixed("surfaceWell", {rgb(0x000000, 0.04), rgb(0xFFFFFF, 0.06), rgb(0x000000, 0.07), rgb(0xFFFFFF, 0.1)});
    return token;
}

const TavloColorToken& surfaceWellStrong()
{
    // Each alpha is above that of "surfaceWell" in the same place, for example 0.07 against 0.04
    // in the first. Chips rely on this gap to make hover and press visible.
    static const TavloColorToken token =
        TavloColorToken::fixed("surfaceWellStrong", {rgb(0x000000, 0.07), rgb(0xFFFFFF, 0.1), rgb(0x000000, 0.12), rgb(0xFFFFFF, 0.16)});
    return token;
}

const TavloColorToken& surfaceSolid()
{
    // Every value is opaque, so nothing beneath shows through, in contrast to the card surfaces.
    static const TavloColorToken token =
        TavloColorToken::fixed("surfaceSolid", {rgb(0xF2F2F4), rgb(0x232325), rgb(0xFFFFFF), rgb(0x000000)});
    return token;
}

const TavloColorToken& surfaceWindow()
{
    static const TavloColorToken token = systemToken("surfaceWindow", TavloSystemColor::windowBackground, {rgb(0xECECEC), rgb(0x1E1E1E)});
    return token;
}

const TavloColorToken& checkerLight()
{
    // Has to stay lighter than "checkerDark" in each place for the two to form a pattern: 0xFFFFFF
    // against 0xE6E6E8, and 0x3A3A3C against 0x2C2C2E.
    static const TavloColorToken token =
        TavloColorToken::fixed("checkerLight", {rgb(0xFFFFFF), rgb(0x3A3A3C), rgb(0xFFFFFF), rgb(0x3A3A3C)});
    return token;
}

const TavloColorToken& checkerDark()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("checkerDark", {rgb(0xE6E6E8), rgb(0x2C2C2E), rgb(0xE6E6E8), rgb(0x2C2C2E)});
    return token;
}

const TavloColorToken& hatch()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("hatch", {rgb(0x000000, 0.06), rgb(0xFFFFFF, 0.07), rgb(0x000000, 0.12), rgb(0xFFFFFF, 0.14)});
    return token;
}

const TavloColorToken& textPrimary()
{
    // The three text tokens form a ladder of alpha in every appearance; in the first it runs 0.86,
    // 0.64, 0.48. Chips use the steps to tell normal, secondary and disabled text apart, so a
    // changed value should keep the order.
    static const TavloColorToken token =
        TavloColorToken::fixed("textPrimary", {rgb(0x000000, 0.86), rgb(0xFFFFFF, 0.9), rgb(0x000000), rgb(0xFFFFFF)});
    return token;
}

const TavloColorToken& textSecondary()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("textSecondary", {rgb(0x000000, 0.64), rgb(0xFFFFFF, 0.66), rgb(0x000000, 0.78), rgb(0xFFFFFF, 0.8)});
    return token;
}

const TavloColorToken& textTertiary()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("textTertiary", {rgb(0x000000, 0.48), rgb(0xFFFFFF, 0.5), rgb(0x000000, 0.62), rgb(0xFFFFFF, 0.64)});
    return token;
}

const TavloColorToken& textOnMedia()
{
    // White in every appearance, where "textPrimary" would turn black in the first and third.
    static const TavloColorToken token = TavloColorToken::fixed("textOnMedia", TavloAdaptive<TavloRGBA>(rgb(0xFFFFFF)));
    return token;
}

const TavloColorToken& glyphPrimary()
{
    // Calling textPrimary() here makes that token first if need be, so the copied source is ready
    // whatever is asked for first. A change to the text colour reaches the glyph without an edit
    // here.
    static const TavloColorToken token = TavloColorToken{"glyphPrimary", textPrimary().source};
    return token;
}

const TavloColorToken& glyphSecondary()
{
    static const TavloColorToken token = TavloColorToken{"glyphSecondary", textSecondary().source};
    return token;
}

const TavloColorToken& highlightMatch()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("highlightMatch", {rgb(0xFFE55C, 0.7), rgb(0xFFD60A, 0.25), rgb(0xFFE55C, 0.85), rgb(0xFFD60A, 0.3)});
    return token;
}

const TavloColorToken& contentLabelDark()
{
    // This and "contentLabelLight" are a fixed black and white that do not follow the appearance,
    // so the caller picks between them.
    static const TavloColorToken token = TavloColorToken::fixed("contentLabelDark", TavloAdaptive<TavloRGBA>(rgb(0x000000)));
    return token;
}

const TavloColorToken& contentLabelLight()
{
    static const TavloColorToken token = TavloColorToken::fixed("contentLabelLight", TavloAdaptive<TavloRGBA>(rgb(0xFFFFFF)));
    return token;
}

const TavloColorToken& keycapInnerShadow()
{
    // Black in all four places; the second and fourth need a higher alpha, 0.4 against 0.12, for a
    // shadow to show on dark surfaces.
    static const TavloColorToken token =
        TavloColorToken::fixed("keycapInnerShadow", {rgb(0x000000, 0.12), rgb(0x000000, 0.4), rgb(0x000000, 0.12), rgb(0x000000, 0.4)});
    return token;
}

const TavloColorToken& mediaControlSolid()
{
    static const TavloColorToken token = TavloColorToken::fixed("mediaControlSolid", TavloAdaptive<TavloRGBA>(rgb(0x000000, 0.6)));
    return token;
}

const TavloColorToken& lineHairline()
{
    // The last two values equal those of "lineCard"; the two lines differ only in the first two,
    // where this one is stronger.
    static const TavloColorToken token =
        TavloColorToken::fixed("lineHairline", {rgb(0x000000, 0.1), rgb(0xFFFFFF, 0.1), rgb(0x000000, 0.45), rgb(0xFFFFFF, 0.5)});
    return token;
}

const TavloColorToken& lineCard()
{
    // The alpha jumps from 0.06 to 0.45 between the first and third value. Chips draw this line
    // only under increased contrast.
    static const TavloColorToken token =
        TavloColorToken::fixed("lineCard", {rgb(0x000000, 0.06), rgb(0xFFFFFF, 0.08), rgb(0x000000, 0.45), rgb(0xFFFFFF, 0.5)});
    return token;
}

const TavloColorToken& lineCardTopHighlight()
{
    // Only the second value is visible; in the other appearances the highlight vanishes without a
    // test by the caller.
    static const TavloColorToken token =
        TavloColorToken::fixed("lineCardTopHighlight", {rgb(0x000000, 0), rgb(0xFFFFFF, 0.06), rgb(0x000000, 0), rgb(0x000000, 0)});
    return token;
}

const TavloColorToken& lineDashed()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("lineDashed", {rgb(0x000000, 0.28), rgb(0xFFFFFF, 0.3), rgb(0x000000, 0.6), rgb(0xFFFFFF, 0.65)});
    return token;
}

const TavloColorToken& focusRing()
{
    // The reference is a half-transparent blue given once for all appearances. It does not follow
    // the theme's accent.
    static const TavloColorToken token =
        systemToken("focusRing", TavloSystemColor::keyboardFocusIndicator, TavloAdaptive<TavloRGBA>(rgb(0x007AFF, 0.5)));
    return token;
}

const TavloColorToken& statusCapturing()
{
    static const TavloColorToken token = systemToken("statusCapturing", TavloSystemColor::green, {rgb(0x28CD41), rgb(0x32D74B)});
    return token;
}

const TavloColorToken& statusCapturingInk()
{
    // A fixed token beside the system green of "statusCapturing": the first and third values are
    // darker than that green, which keeps ink legible on light surfaces.
    static const TavloColorToken token =
        TavloColorToken::fixed("statusCapturingInk", {rgb(0x207B37), rgb(0x3FD167), rgb(0x1A652D), rgb(0x3FD167)});
    return token;
}

const TavloColorToken& statusPaused()
{
    static const TavloColorToken token = systemToken("statusPaused", TavloSystemColor::orange, {rgb(0xFF9500), rgb(0xFF9F0A)});
    return token;
}

const TavloColorToken& statusPausedInk()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("statusPausedInk", {rgb(0xC93400), rgb(0xFFB340), rgb(0xA62B00), rgb(0xFFB340)});
    return token;
}

const TavloColorToken& statusProblem()
{
    static const TavloColorToken token = systemToken("statusProblem", TavloSystemColor::red, {rgb(0xFF3B30), rgb(0xFF453A)});
    return token;
}

const TavloColorToken& statusProblemInk()
{
    // Unlike the other two status inks, this one has different second and fourth values, so all
    // four places count.
    static const TavloColorToken token =
        TavloColorToken::fixed("statusProblemInk", {rgb(0xD70015), rgb(0xFF7B72), rgb(0xB40012), rgb(0xFF8178)});
    return token;
}

const TavloColorToken& diffRemovedFill()
{
    // The alpha stays at 0.28 or less, so the fill remains a tint on which "diffRemovedInk" can be
    // read. "diffAddedFill" is built the same way in green.
    static const TavloColorToken token =
        TavloColorToken::fixed("diffRemovedFill", {rgb(0xD70015, 0.12), rgb(0xFF453A, 0.2), rgb(0xD70015, 0.18), rgb(0xFF453A, 0.28)});
    return token;
}

const TavloColorToken& diffRemovedInk()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("diffRemovedInk", {rgb(0xC4291C), rgb(0xFF8A80), rgb(0xAB2418), rgb(0xFF8A80)});
    return token;
}

const TavloColorToken& diffAddedFill()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("diffAddedFill", {rgb(0x248A3D, 0.12), rgb(0x32D74B, 0.18), rgb(0x248A3D, 0.18), rgb(0x32D74B, 0.26)});
    return token;
}

const TavloColorToken& diffAddedInk()
{
    static const TavloColorToken token =
        TavloColorToken::fixed("diffAddedInk", {rgb(0x1F7A34), rgb(0x56D87A), rgb(0x1A662C), rgb(0x56D87A)});
    return token;
}

const std::vector<TavloColorToken>& all()
{
    // The list holds copies, so an entry equals its token but has another address: compare by
    // value, not by pointer. Calling the functions makes every token on the first use of the list.
    // A new token needs its declaration, its definition and an entry here at the matching place,
    // because nothing ties the order of this list to the header.
    static const std::vector<TavloColorToken> tokens{
        accent(),
        brand(),
        primary(),
        onPrimary(),
        accentTintSelection(),
        accentTintMulti(),
        ringContrastLine(),
        accentControlFill(),
        accentControlBorder(),
        signal(),
        signalEdge(),
        onSignal(),
        queueTrayFill(),
        brandInk(),
        brandDeep(),
        brandPaper(),
        legibilityLayer(),
        surfaceCard(),
        surfaceCardHover(),
        surfaceRaised(),
        surfaceWell(),
        surfaceWellStrong(),
        surfaceSolid(),
        surfaceWindow(),
        checkerLight(),
        checkerDark(),
        hatch(),
        textPrimary(),
        textSecondary(),
        textTertiary(),
        textOnMedia(),
        glyphPrimary(),
        glyphSecondary(),
        highlightMatch(),
        contentLabelDark(),
        contentLabelLight(),
        keycapInnerShadow(),
        mediaControlSolid(),
        lineHairline(),
        lineCard(),
        lineCardTopHighlight(),
        lineDashed(),
        focusRing(),
        statusCapturing(),
        statusCapturingInk(),
        statusPaused(),
        statusPausedInk(),
        statusProblem(),
        statusProblemInk(),
        diffRemovedFill(),
        diffRemovedInk(),
        diffAddedFill(),
        diffAddedInk(),
    };
    return tokens;
}

} // namespace tavlo::TavloColor
