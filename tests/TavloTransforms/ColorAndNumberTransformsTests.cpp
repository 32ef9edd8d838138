// Colour notations, query lists and number bases.
#include "TransformTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::TransformCase;

// Runs the colour, query-list and number-base transforms over tables of accepted and refused
// inputs. Each table goes to expectTransforms, which takes expected text and expected errors side
// by side. Two kinds of refusal are kept apart: notApplicable carries the transform's name, while
// invalidInput carries a message. An edit that swaps one for the other breaks these tests even if
// the input is still refused.
const TransformError noColor = TransformError::notApplicable("color.convert");

// The argument picks the target notation in either letter case. An unknown one such as cmyk acts
// as if none were given, so a hex colour moves on to rgb.
TEST(ColorConversion, ConvertsBetweenHexRGBAndHSL)
{
    // For #123456 the channels are 18, 52 and 86: lightness is (86+18)/510 = 20.4%, saturation
    // 68/104 = 65.4%. Alpha 80 is 128/255, shown as 0.5, and 0.5 goes back to 127.5, rounded up to
    // 80. Channels are clamped, so 300 becomes 255, while hues wrap, so -120 is 240, blue. Alpha
    // 0.999 rounds to ff or 1 but is still written, as it is below one. A hue of 359.98 is rounded
    // to 360 and not wrapped to 0. Bare digits need six places, so "facade" is a colour and "fff"
    // is not.
    const TransformCase cases[] = {
        {"color.convert:rgb", "#FFF", "rgb(255, 255, 255)"},
        {"color.convert:RGB", "ff0000", "rgb(255, 0, 0)"},
        {"color.convert:rgb", "0xff0000", "rgb(255, 0, 0)"},
        {"color.convert:rgb", "#ff000080", "rgba(255, 0, 0, 0.5)"},
        {"color.convert:hsl", "#ff000080", "hsla(0, 100%, 50%, 0.5)"},
        {"color.convert:hex", "#ff000080", "#ff000080"},
        {"color.convert:hsl", "#123456", "hsl(210, 65.4%, 20.4%)"},
        {"color.convert:hsl", "#808080", "hsl(0, 0%, 50.2%)"},
        {"color.convert:hsl", "#f80c", "hsla(32, 100%, 50%, 0.8)"},
        // Without a target the notation moves on: hex, rgb, hsl, hex.
        {"color.convert", "#123456", "rgb(18, 52, 86)"},
        {"color.convert", "rgb(18, 52, 86)", "hsl(210, 65.4%, 20.4%)"},
        {"color.convert", "hsl(210, 65.4%, 20.4%)", "#123456"},
        {"color.convert:cmyk", "#123456", "rgb(18, 52, 86)"},
        {"color.convert:hex", "RGB(255, 0, 0)", "#FF0000"},
        {"color.convert:hex", "rgb(255, 0, 0)", "#ff0000"},
        {"color.convert:hex", "rgb(255 0 0 / 50%)", "#ff000080"},
        {"color.convert:hex", "rgb(100%, 50%, 0%)", "#ff8000"},
        {"color.convert:rgb", "rgb(300, -5, 0)", "rgb(255, 0, 0)"},
        {"color.convert:hex", "rgba(255,0,0,1)", "#ff0000"},
        {"color.convert:hex", "rgba(255, 0, 0, 2)", "#ff0000"},
        {"color.convert:rgb", "rgba(255, 0, 0, 0.25)", "rgba(255, 0, 0, 0.3)"},
        {"color.convert:hsl", "rgba(255, 0, 0, 25%)", "hsla(0, 100%, 50%, 0.3)"},
        {"color.convert:hex", "rgba(255, 0, 0, 0.999)", "#ff0000ff"},
        {"color.convert:rgb", "rgba(255, 0, 0, 0.999)", "rgba(255, 0, 0, 1)"},
        {"color.convert:hex", "hsl(120deg, 100%, 50%)", "#00ff00"},
        {"color.convert:hex", "hsl(-120, 100, 50)", "#0000ff"},
        {"color.convert:hex", "hsla(720, 100%, 50%, 50%)", "#ff000080"},
        {"color.convert:hsl", "rgb(255, 0, 0.1)", "hsl(360, 100%, 50%)"},
        {"color.convert:hsl", "#ff0001", "hsl(359.8, 100%, 50%)"},
        {"color.convert:rgb", " \n facade\t", "rgb(250, 202, 222)"},
        {"color.convert:rgb", "rgb(1e2, 0x10, .5)", "rgb(100, 16, 1)"},
        // No colour: wrong shapes, wrong counts, leftovers, and values that are not finite numbers.
        {"color.convert", "fff", noColor},
        {"color.convert", "#ff 00 00", noColor},
        {"color.convert", "#12345", noColor},
        {"color.convert", "rgb(1, 2)", noColor},
        {"color.convert", "rgb(1, 2, 3, 4, 5)", noColor},
        {"color.convert", "rgb(1,2,3", noColor},
        {"color.convert", "rgb(a, 0, 0)", noColor},
        {"color.convert", "rgb(255, 0, 0);", noColor},
        {"color.convert", "rgb(1,\t2, 3)", noColor},
        {"color.convert", "hsl(1, 2, 3)x", noColor},
        {"color.convert", "rgb(nan, 0, 0)", noColor},
        {"color.convert", "rgb(inf, 0, 0)", noColor},
        {"color.convert", "rgb(1e999, 0, 0)", noColor},
        {"color.convert", "rgba(0, 0, 0, nan)", noColor},
        {"color.convert", "rgba(0, 0, 0, -infinity%)", noColor},
        {"color.convert", "hsl(nan, 50%, 50%)", noColor},
        {"color.convert", "hsl(inf, 50%, 50%)", noColor},
        {"color.convert", "hsl(0, nan, 50%)", noColor},
        {"color.convert", "hsl(0, 50%, infinity)", noColor},
        {"color.convert", "blue", noColor},
        {"color.convert", "", noColor},
    };
    testing::expectTransforms(cases);
}

// The list is built from the part after '?' and before '#', or from the whole text if it has no
// '?'. '&' and ';' both separate parameters.
TEST(QueryList, ListsEachParameterOnItsOwnLine)
{
    const TransformError noQuery = TransformError::notApplicable("url.queryToList");
    // Only the first '=' splits, so "a=b=c" has the value "b=c". Empty pieces between separators
    // are skipped, but a name without '=' is listed with an empty value once another piece
    // qualifies. A broken or non-UTF-8 escape stays as written, while '+' in the same value still
    // becomes a space: "%FF+y" gives "%FF y".
    const TransformCase cases[] = {
        {"url.queryToList", "path?q=a+b&page=2#top", "q: a b\npage: 2"},
        {"url.queryToList", "a=1;b=2", "a: 1\nb: 2"},
        {"url.queryToList", "a=1&&flag", "a: 1\nflag: "},
        {"url.queryToList", "a=b=c", "a: b=c"},
        {"url.queryToList", "=x", ": x"},
        {"url.queryToList", "x=100%", "x: 100%"},
        {"url.queryToList", "x=%41&caf%C3%A9=%E2%9C%93", "x: A\ncafé: ✓"},
        {"url.queryToList", "x=%FF+y", "x: %FF y"},
        {"url.queryToList", "#a=1?b=2", "b: 2"},
        {"url.queryToList", "  https://example.com/s?q=1  \n", "q: 1"},
        {"url.queryToList", "just a few words", noQuery},
        {"url.queryToList", "?", noQuery},
        {"url.queryToList", "https://example.com/a=b?x#y=1", noQuery},
        {"url.queryToList", "", noQuery},
    };
    testing::expectTransforms(cases);
}

// The sign is kept apart from the magnitude, so negative numbers are written as a minus and the
// digits, not in two's complement, and the range is the full unsigned 64 bits in both directions.
TEST(NumberBases, RewritesOneWholeNumberInEachBase)
{
    // This error covers blank text, a prefix without digits, a digit outside the base and a
    // magnitude above 18446744073709551615. Text that does not have the shape of one number, such
    // as "12.5" or "1 2", is notApplicable instead.
    const TransformError notANumber = TransformError::invalidInput("Not a whole number that fits in 64 bits");
    // Leading zeros do not mean octal, so "007" is 7. Without a prefix, letters a to f make the
    // number hexadecimal: "1e3" is 256 + 224 + 3 = 483, not a thousand. Minus zero loses its sign.
    // Underscores are ignored between digits, and sixteen zeros after "0x1" are one bit too many
    // for 64.
    const TransformCase cases[] = {
        {"number.toHex", "255", "0xff"},
        {"number.toBinary", "255", "0b11111111"},
        {"number.toOctal", "255", "0o377"},
        {"number.toDecimal", "255", "255"},
        {"number.toDecimal", "0xFF", "255"},
        {"number.toDecimal", "0XfF", "255"},
        {"number.toDecimal", "#ff", "255"},
        {"number.toDecimal", "0B101", "5"},
        {"number.toDecimal", "0o17", "15"},
        {"number.toDecimal", "-0x10", "-16"},
        {"number.toBinary", "-0x10", "-0b10000"},
        {"number.toDecimal", "-0", "0"},
        {"number.toHex", "+42", "0x2a"},
        {"number.toHex", "1_000_000", "0xf4240"},
        {"number.toHex", " \n42\t", "0x2a"},
        {"number.toHex", "007", "0x7"},
        {"number.toDecimal", "ff", "255"},
        {"number.toDecimal", "1e3", "483"},
        {"number.toDecimal", "18446744073709551615", "18446744073709551615"},
        {"number.toHex", "18446744073709551615", "0xffffffffffffffff"},
        {"number.toHex", "-18446744073709551615", "-0xffffffffffffffff"},
        {"number.toDecimal", "0x+ff", "255"},
        {"number.toDecimal", "0x-0", "0"},
        {"number.toDecimal", "18446744073709551616", notANumber},
        {"number.toDecimal", "0x1_0000_0000_0000_0000", notANumber},
        {"number.toDecimal", "0b102", notANumber},
        {"number.toDecimal", "0x", notANumber},
        {"number.toDecimal", "", notANumber},
        {"number.toDecimal", "  ", notANumber},
        {"number.toDecimal", "0x-1", notANumber},
        {"number.toDecimal", "12.5", TransformError::notApplicable("number.toDecimal")},
        {"number.toHex", "1 2", TransformError::notApplicable("number.toHex")},
        {"number.toBinary", "--5", TransformError::notApplicable("number.toBinary")},
        {"number.toOctal", "١٢", TransformError::notApplicable("number.toOctal")},
    };
    testing::expectTransforms(cases);
}

} // namespace
} // namespace tavlo
