// What a laid-out view tree draws, as data: fills and strokes of paths, lines of text, symbols and
// images, in painting order, with groups that clip, transform, or composite their content as one
// layer (at an opacity, casting a shadow, or masked by a second list of items). Everything is in
// root coordinates (points) and resolved: no environment, font lookup or layout is left to do, so
// a painter (QtPainter.h) only draws, and tests read what was drawn from the items or the dump.
//
// Groups are bracketed: a ClipItem, TransformItem or LayerItem opens one and the matching EndItem
// closes it. A masked layer holds its content, then a MaskItem, then the items of its mask, whose
// alpha the content is multiplied by.
#pragma once

#include "Platform/UI/Drawing/AffineTransform.h"
#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/Paint.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Drawing/StrokeStyle.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo::ui {

struct FillItem {
    Path path;
    Paint paint;

    bool operator==(const FillItem&) const = default;
};

struct StrokeItem {
    Path path;
    Paint paint;
    StrokeStyle style;

    bool operator==(const StrokeItem&) const = default;
};

// A part of a text line drawn in a paint of its own, by byte offsets into the line.
struct PaintedRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    Paint paint;

    bool operator==(const PaintedRange&) const = default;
};

// One line of text as drawn: shaped by the text measurer in `font` (its size already scaled) with
// `tracking`, starting at `origin` on the baseline.
struct TextItem {
    std::string text;
    Font font;
    double tracking = 0;
    Point origin;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    Paint paint;
    std::vector<PaintedRange> ranges;

    Rect bounds() const { return {{origin.x, origin.y - ascent}, {width, ascent + descent}}; }

    bool operator==(const TextItem&) const = default;
};

// A symbol's glyph drawn to fill the em square `frame`.
struct SymbolItem {
    std::string name;
    SymbolGlyph glyph;
    Rect frame;
    Paint paint;
    bool mirrored = false;

    bool operator==(const SymbolItem&) const = default;
};

struct ImageItem {
    Image image;
    Rect frame;

    bool operator==(const ImageItem&) const = default;
};

struct ClipItem {
    Path path;

    bool operator==(const ClipItem&) const = default;
};

struct TransformItem {
    AffineTransform transform;

    bool operator==(const TransformItem&) const = default;
};

struct Shadow {
    Color color;
    // The blur radius in points.
    double radius = 0;
    double x = 0;
    double y = 0;

    bool operator==(const Shadow&) const = default;
};

// Composites its content as one: mixed towards its Rec. 709 luminance by `saturation` (0 grey, 1
// unchanged), at `opacity`, over the content's `shadow` if any, and multiplied by its mask when
// `masked`.
struct LayerItem {
    double opacity = 1;
    double saturation = 1;
    std::optional<Shadow> shadow;
    bool masked = false;

    bool operator==(const LayerItem&) const = default;
};

struct MaskItem {
    bool operator==(const MaskItem&) const = default;
};
struct EndItem {
    bool operator==(const EndItem&) const = default;
};

using DisplayItem =
    std::variant<FillItem, StrokeItem, TextItem, SymbolItem, ImageItem, ClipItem, TransformItem, LayerItem, MaskItem, EndItem>;

class DisplayList {
public:
    std::vector<DisplayItem> items;

    // The items of a given kind, in order, wherever they are.
    template <typename Item> std::vector<const Item*> all() const
    {
        std::vector<const Item*> found;
        for (const DisplayItem& item : items) {
            if (const auto* match = std::get_if<Item>(&item))
                found.push_back(match);
        }
        return found;
    }

    // One line per item, groups indented: what it draws, where and in which paint.
    std::string dump() const;
};

// The items from `begin` up to `end` drawn `offset` further on: every position moves, and a
// transform group moves as a whole (its content stays in the transform's own coordinates).
std::vector<DisplayItem> movedItems(const std::vector<DisplayItem>& items, std::size_t begin, std::size_t end, Point offset);

} // namespace tavlo::ui
