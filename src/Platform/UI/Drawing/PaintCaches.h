// What painting keeps from frame to frame: decoded and scaled images, symbol outlines, the
// product glyph at each size, blurred shadows, small shapes, small clipped groups, runs of items
// (a card) and shadowed layers as painted, where clips' outlines cover whole pixels, and the
// memory of the images layers and clips are painted into.
// Each cache holds the most recent few entries, the pictures of groups and runs no more than a
// few lanes of cards' worth of memory. What is painted is shared by every window of the thread:
// a window made anew (a shelf, a pinboard) shows the cards another one painted, and each entry's
// key holds all it was painted from (the items, their colours and texts, the pixel grid and
// scale), so a changed clip, theme, scale or selection finds no picture. For the layer's Qt code
// only; one per window or offscreen renderer, on the thread that paints it.
#pragma once

#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace tavlo::ui {

// What a group (a clip or a layer) painted into its image depends on: its items (the opening
// item, its content and its end) moved so that the group's bounds start at the origin, the map
// from those coordinates to the image's logical pixels, and the image's size and scale. The same
// group elsewhere on the same pixel grid (a keycap in another row, the plate of another card) has
// the same key.
struct GroupPictureKey {
    // Compared first: a hash of the texts and sizes, which most other groups differ in.
    std::size_t hash = 0;
    std::vector<DisplayItem> items;
    std::array<double, 6> placement{};
    QSize pixels;
    double ratio = 1;

    bool operator==(const GroupPictureKey&) const = default;
};

// A clip's outline as it lies on a device: its path, the map from the path's coordinates to the
// device's logical pixels, and the device's scale.
struct PlacedOutline {
    Path path;
    std::array<double, 6> placement{};
    double ratio = 1;

    bool operator==(const PlacedOutline&) const = default;
};

// A small shape as painted from transparent, and the rectangle of its picture (in the picture's
// pixels) whose pixels all hold `uniformPixel`: the transparent inside of a ring, the body of a
// plate in its colour. Drawing the shape again composites the rest of the picture and fills that
// rectangle (nothing where it is transparent), which gives the picture's pixels at a fraction of
// the cost. Empty when no large part of the picture is uniform. Only the rest is kept, as the
// parts around that rectangle: a card's hairline border at 2x is a few strips of pixels, not the
// card's area, so a page's borders and plates of every size stay among the recent pictures.
struct ShapePicture {
    struct Part {
        QPoint at; // its top left, in the picture's pixels
        QImage image;
    };
    std::vector<Part> parts;
    // Where the picture lies from where the shape is placed (a stroke's path), in device pixels.
    QPoint offset;
    QRect uniform;
    QRgb uniformPixel = 0;
};

// A layer as painted: its content (masked and saturated, not yet faded to its opacity) and its
// shadow (null without one), each as large as the layer's area.
struct LayerPicture {
    QImage content;
    QImage shadow;
};

class PaintCaches {
public:
    // With the thread's shared entries, or entries of its own (what a test paints anew).
    enum class Sharing { thread, none };
    explicit PaintCaches(Sharing sharing = Sharing::thread);
    ~PaintCaches();
    PaintCaches(const PaintCaches&) = delete;
    PaintCaches& operator=(const PaintCaches&) = delete;

    // The image decoded and smoothly scaled to `pixels`; a null image when its bytes do not decode.
    QImage image(const Image& image, QSize pixels);
    // The glyph's outline with its decoration, in a unit em square (0...1 each way).
    const QPainterPath& symbolOutline(const SymbolGlyph& glyph);
    // The product glyph's coverage at `pixels`, as alpha.
    const QImage& productGlyph(QSize pixels);
    // The alpha of `layer` blurred with a standard deviation of `radius` pixels (three box passes)
    // and painted in `color`, the same size as the layer.
    QImage shadow(const QImage& layer, double radius, const QColor& color);
    // A transparent premultiplied image of `pixels` for painting a frame's layer into. Its memory
    // returns to the caches when the image's last copy is gone, and the next such image reuses it:
    // fresh memory for every layer of every frame costs more than painting the layer.
    QImage scratchImage(QSize pixels);
    // The image the items of `key` were painted into from transparent (a small clipped group,
    // masked by its clip; a run of items, such as a card); null when not among the recent ones.
    const QImage* picture(const GroupPictureKey& key);
    void keepPicture(GroupPictureKey key, QImage picture);
    // The image a small shape of `key` (its one item) was painted into from transparent; null when
    // not among the recent ones. Apart from the groups', so that a bar's shapes and a lane's cards
    // never push each other out.
    const ShapePicture* shapePicture(const GroupPictureKey& key);
    void keepShapePicture(GroupPictureKey key, ShapePicture picture);
    // Where the outline covers whole device pixels (the device's logical pixels), as found for it
    // before; null when not among the recent ones. A window's rounded clip is met again in every
    // area each frame repaints, and finding where it covers whole pixels takes a score of
    // containment tests of its outline.
    const QRegion* wholePixelsInside(const PlacedOutline& outline);
    void keepWholePixelsInside(PlacedOutline outline, QRegion pixels);
    // The pictures a shadowed layer with `key` was painted into; null when not among the recent ones.
    const LayerPicture* layerPicture(const GroupPictureKey& key);
    void keepLayerPicture(GroupPictureKey key, LayerPicture picture);

private:
    struct Storage;
    struct ScratchMemory;
    static std::shared_ptr<Storage> storageFor(Sharing sharing);
    std::shared_ptr<Storage> storage_;
    std::shared_ptr<ScratchMemory> scratch_;
};

} // namespace tavlo::ui
