// The colour parser: hexadecimal digits, names, the functional notations and the colour
// constructors of source code.
#include "TavloDetection/ColorNotation.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "TavloDetection/ColorNotationFunctions.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace tavlo::detection::ColorNotation {

namespace {

// Recognises a colour by trying one notation after another: digits after a number sign, bare
// digits, CSS names, then a name with parentheses. The text is lowercased once before the name
// lookups, so the tables, function names and labels below are all in lower case. The notation that
// claims a text also decides it: an rgb() with bad values is refused, not tried as a constructor.
// Accepted values end in hexString, which gives them their common form.
constexpr std::size_t shortestNotation = 3;
constexpr std::size_t longestNotation = 160;

// Names and values of CSS Color Module Level 4, read in pairs.
constexpr std::string_view namedColorTable =
    "aliceblue F0F8FF antiquewhite FAEBD7 aqua 00FFFF aquamarine 7FFFD4 azure F0FFFF beige F5F5DC "
    "bisque FFE4C4 black 000000 blanchedalmond FFEBCD blue 0000FF blueviolet 8A2BE2 brown A52A2A "
    "burlywood DEB887 cadetblue 5F9EA0 chartreuse 7FFF00 chocolate D2691E coral FF7F50 "
    "cornflowerblue 6495ED cornsilk FFF8DC crimson DC143C cyan 00FFFF darkblue 00008B darkcyan 008B8B "
    "darkgoldenrod B8860B darkgray A9A9A9 darkgreen 006400 darkgrey A9A9A9 darkkhaki BDB76B "
    "darkmagenta 8B008B darkolivegreen 556B2F darkorange FF8C00 darkorchid 9932CC darkred 8B0000 "
    "darksalmon E9967A darkseagreen 8FBC8F darkslateblue 483D8B darkslategray 2F4F4F "
    "darkslategrey 2F4F4F darkturquoise 00CED1 darkviolet 9400D3 deeppink FF1493 deepskyblue 00BFFF "
    "dimgray 696969 dimgrey 696969 dodgerblue 1E90FF firebrick B22222 floralwhite FFFAF0 "
    "forestgreen 228B22 fuchsia FF00FF gainsboro DCDCDC ghostwhite F8F8FF gold FFD700 "
    "goldenrod DAA520 gray 808080 green 008000 greenyellow ADFF2F grey 808080 honeydew F0FFF0 "
    "hotpink FF69B4 indianred CD5C5C indigo 4B0082 ivory FFFFF0 khaki F0E68C lavender E6E6FA "
    "lavenderblush FFF0F5 lawngreen 7CFC00 lemonchiffon FFFACD lightblue ADD8E6 lightcoral F08080 "
    "lightcyan E0FFFF lightgoldenrodyellow FAFAD2 lightgray D3D3D3 lightgreen 90EE90 lightgrey D3D3D3 "
    "lightpink FFB6C1 lightsalmon FFA07A lightseagreen 20B2AA lightskyblue 87CEFA "
    "lightslategray 778899 lightslategrey 778899 lightsteelblue B0C4DE lightyellow FFFFE0 lime 00FF00 "
    "limegreen 32CD32 linen FAF0E6 magenta FF00FF maroon 800000 mediumaquamarine 66CDAA "
    "mediumblue 0000CD mediumorchid BA55D3 mediumpurple 9370DB mediumseagreen 3CB371 "
    "mediumslateblue 7B68EE mediumspringgreen 00FA9A mediumturquoise 48D1CC mediumvioletred C71585 "
    "midnightblue 191970 mintcream F5FFFA mistyrose FFE4E1 moccasin FFE4B5 navajowhite FFDEAD "
    "navy 000080 oldlace FDF5E6 olive 808000 olivedrab 6B8E23 orange FFA500 orangered FF4500 "
    "orchid DA70D6 palegoldenrod EEE8AA palegreen 98FB98 paleturquoise AFEEEE palevioletred DB7093 "
    "papayawhip FFEFD5 peachpuff FFDAB9 peru CD853F pink FFC0CB plum DDA0DD powderblue B0E0E6 "
    "purple 800080 rebeccapurple 663399 red FF0000 rosybrown BC8F8F royalblue 4169E1 "
    "saddlebrown 8B4513 salmon FA8072 sandybrown F4A460 seagreen 2E8B57 seashell FFF5EE sienna A0522D "
    "silver C0C0C0 skyblue 87CEEB slateblue 6A5ACD slategray 708090 slategrey 708090 snow FFFAFA "
    "springgreen 00FF7F steelblue 4682B4 tan D2B48C teal 008080 thistle D8BFD8 tomato FF6347 "
    "turquoise 40E0D0 violet EE82EE wheat F5DEB3 white FFFFFF whitesmoke F5F5F5 yellow FFFF00 "
    "yellowgreen 9ACD32";

// parse looks names up after lowercasing, so an entry with a capital could never match. The
// transparent comparator lets a string_view be looked up without building a string.
const std::set<std::string, std::less<>>& literalNames()
{
    static const std::set<std::string, std::less<>> names{
        "color", "uicolor", "nscolor", "#colorliteral", "cgcolor", "cicolor", "color.init", "uicolor.init", "nscolor.init",
    };
    return names;
}

std::string_view trimmedSpaces(std::string_view text)
{
    return trimmed(text, isSpaceOrTab);
}

// A number, or a fraction of two ("128/255") with a denominator other than 0.
std::optional<double> number(std::string_view piece)
{
    const std::vector<std::string_view> parts = nonEmptyPieces(piece, "/");
    // One part does not prove there is no slash, since "128/" leaves one part too. Reading the
    // whole piece, not the part, makes that trailing slash fail as a number.
    if (parts.size() == 1)
        return strictCLocaleDouble(piece);
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> numerator = strictCLocaleDouble(trimmedSpaces(parts[0]));
    const std::optional<double> denominator = strictCLocaleDouble(trimmedSpaces(parts[1]));
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return *numerator / *denominator;
}

// A colour constructor: labelled channel values; unlabelled arguments only as ".name" (a colour
// space), which is passed over.
std::optional<std::string> literal(std::string_view name, std::string_view text)
{
    if (!literalNames().contains(name))
        return std::nullopt;
    // The keys are views into the lowercased text that parse holds, so the map must not outlive
    // this call.
    std::map<std::string_view, double, std::less<>> labelled;
    for (const std::string_view piece : nonEmptyPieces(text, ",")) {
        const std::size_t colon = piece.find(':');
        const std::string_view label = colon == std::string_view::npos ? piece : piece.substr(0, colon);
        const std::string_view value = colon == std::string_view::npos ? std::string_view() : piece.substr(colon + 1);
        // "red: 1" has both sides and is read as a channel. ".srgb" has no colon and passes by its
        // leading dot, while "red:" or a bare "0.5" refuses the whole constructor.
        if (!label.empty() && !value.empty()) {
            const std::optional<double> read = number(trimmedSpaces(value));
            if (!read)
                return std::nullopt;
            // When a label is repeated, the last value wins.
            labelled.insert_or_assign(trimmedSpaces(label), *read);
        } else if (!trimmedSpaces(piece).starts_with('.')) {
            return std::nullopt;
        }
    }
    // The order of the labels in the list decides which one is taken, not their order in the text.
    const auto first = [&](std::initializer_list<std::string_view> labels) -> std::optional<double> {
        for (std::string_view label : labels) {
            if (auto found = labelled.find(label); found != labelled.end())
                return found->second;
        }
        return std::nullopt;
    };
    // Only red has variants, because constructors such as NSColor(srgbRed:green:blue:alpha:) name
    // the colour space in their first label alone.
    const std::optional<double> red = first({"red", "srgbred", "calibratedred", "devicered"});
    const std::optional<double> green = first({"green"});
    const std::optional<double> blue = first({"blue"});
    const double alpha = first({"alpha", "opacity"}).value_or(1.0);
    // Other labels are read but not used, so a constructor such as Color(white: 0.5) ends here
    // without a colour.
    if (!red || !green || !blue)
        return std::nullopt;
    const std::array<double, 4> values{*red, *green, *blue, alpha};
    // This must come before hexString, which clamps: "red: 255" would otherwise quietly become FF.
    // Not-a-number fails both comparisons and is refused as well.
    if (!std::ranges::all_of(values, [](double value) { return value >= 0 && value <= 1; }))
        return std::nullopt;
    return hexString(*red, *green, *blue, alpha);
}

} // namespace

// The table is built on the first call, and the static's initialisation is thread-safe. The
// returned reference stays valid for the rest of the process.
const std::map<std::string, std::string, std::less<>>& namedColors()
{
    static const std::map<std::string, std::string, std::less<>> names = [] {
        std::map<std::string, std::string, std::less<>> table;
        std::size_t start = 0;
        while (start < namedColorTable.size()) {
            const std::size_t nameEnd = namedColorTable.find(' ', start);
            // Each round reads a name, one space and a value, so the table needs single spaces
            // throughout and must end on a value. After the last value find gives npos, which min
            // turns into the table's size; start then passes the end and the loop stops.
            const std::size_t valueEnd = std::min(namedColorTable.find(' ', nameEnd + 1), namedColorTable.size());
            table.emplace(namedColorTable.substr(start, nameEnd - start),
                          "#" + std::string(namedColorTable.substr(nameEnd + 1, valueEnd - nameEnd - 1)));
            start = valueEnd + 1;
        }
        return table;
    }();
    return names;
}

std::optional<std::string> parse(std::string_view text, bool treatHexAsColor)
{
    // The limit comes before the lowercasing, so a long text costs no copy. The lower bound still
    // admits names such as "red" and "tan".
    if (text.size() < shortestNotation || text.size() > longestNotation)
        return std::nullopt;
    // A parenthesis means the number sign may belong to #colorLiteral(...), which is handled by
    // the constructors at the end.
    if (text.front() == '#' && text.find('(') == std::string_view::npos) {
        if (!treatHexAsColor)
            return std::nullopt;
        return hexColor(text.substr(1), false);
    }
    // A miss does not end the search, because a name may have six or eight letters too: "orange"
    // fails as digits and is found among the names below.
    if (treatHexAsColor && (text.size() == 6 || text.size() == 8)) {
        if (auto color = hexColor(text, true))
            return color;
    }

    // name and inside below are views into this string, so it must live until the notation
    // functions return.
    const std::string lowered = lowercased(text);
    if (auto named = namedColors().find(lowered); named != namedColors().end())
        return named->second;
    const std::size_t open = lowered.find('(');
    if (open == std::string::npos || !lowered.ends_with(')'))
        return std::nullopt;
    const std::string_view name = trimmedSpaces(std::string_view(lowered).substr(0, open));
    // Takes what lies between the first "(" and the final ")". For "rgb(1, 2, 3)" the size is 12
    // and open is 3, so 7 bytes from offset 4 remain: "1, 2, 3". The length cannot underflow, as
    // the closing parenthesis always comes after the opening one.
    const std::string_view inside = std::string_view(lowered).substr(open + 1, lowered.size() - 1 - (open + 1));
    if (name == "rgb" || name == "rgba")
        return rgb(inside);
    if (name == "hsl" || name == "hsla")
        return hsl(inside);
    if (name == "oklch")
        return oklch(inside);
    // Any other name ends up here, and literal refuses those it does not list.
    return literal(name, inside);
}

std::optional<std::string> hexColor(std::string_view digits, bool requireLetterAndDigit)
{
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return std::nullopt;
    if (!std::ranges::all_of(digits, [](char byte) { return hexDigitValue(byte) >= 0; }))
        return std::nullopt;
    // Keeps ordinary words and numbers from turning into colours: "decade" has no decimal digit
    // and "123456" has no letter, while "ff8800" has both.
    if (requireLetterAndDigit && (std::ranges::none_of(digits, ASCIIBytes::isDigit) || std::ranges::all_of(digits, ASCIIBytes::isDigit)))
        return std::nullopt;

    std::string full;
    // Doubling the short forms leaves one digit pair per channel for the loop below: "f80" becomes
    // "ff8800", and "f808" becomes "ff880088".
    for (char digit : digits)
        full.append(count <= 4 ? 2 : 1, digit);
    std::vector<int> channels;
    for (std::size_t index = 0; index < full.size(); index += 2)
        channels.push_back(hexDigitValue(full[index]) * 16 + hexDigitValue(full[index + 1]));
    // The size check keeps a full blue: "0000ff" has three channels and stays whole, while
    // "ff8800ff" loses its last.
    if (channels.size() == 4 && channels.back() == 255)
        channels.pop_back();
    return hexString(channels);
}

} // namespace tavlo::detection::ColorNotation
