// Paints a display list with a QPainter, into a window or an image at any scale. For the layer's
// Qt code (ViewWidget, OffscreenRenderer) only.
//
// The painter's world transform maps points to the device's logical pixels; `visibleArea` is the
// part of the device to paint, in those logical pixels, and items wholly outside it are skipped.
// Colours are sRGB and Qt composites them source-over. Layers are painted into images of the
// device's resolution and composited: at their opacity, over their blurred shadow, multiplied by
// their mask; a layer that does nothing to its content as a whole (full opacity, no shadow, no
// grey) is painted straight onto the device where its mask, if any, is opaque. Clips to
// axis-aligned rectangles clip directly; other clips are masks, so that
// rounded clips are antialiased; a mask (or a clip's outline) is applied only to the pixels it does
// not cover whole, and the images are reused from frame to frame (PaintCaches.h). A small clipped
// group or a shadowed layer painted before, the same but for where it lies (a keycap, a card's
// plate), is drawn from its kept pictures; so is a run of items that a costly group opens (a card:
// its plate, content and border) where the image of the group it lies in is still untouched, since
// there drawing its picture gives exactly the pixels its items give. A small shape in one colour
// that takes several bands of rows (a ring, a symbol, a capsule) is drawn from its kept picture too.
#pragma once

#include "Platform/UI/Drawing/DisplayList.h"

#include <QRectF>

#include <optional>
#include <vector>

class QPainter;
class QPainterPath;
class QRegion;

namespace tavlo::ui {

class DrawnArea;
class Path;
class PaintCaches;
struct LayerPicture;
class QtTextMeasurer;

// The path as Qt draws it, filled with the non-zero rule.
QPainterPath qtPath(const Path& path);
// The pixels the path covers, as a window's shape: each subpath its own polygon (one polygon
// through two of them would join them with a wedge).
QRegion qtRegion(const Path& path);

// Where painting `after` may give other pixels than painting `before` (root coordinates, lists whose
// groups are all closed, as the builder makes them): the reach of each item or group that came,
// went or changed, no further than the clips around it, and the whole of a shadowed layer that
// changed inside. Items that stayed, in the same order and the same groups, reach nothing, so a
// change at the top of a window and one at its foot are two small areas, not the window between.
std::vector<QRectF> changedAreas(const DisplayList& before, const DisplayList& after);

class QtPainter {
public:
    QtPainter(const QtTextMeasurer& measurer, PaintCaches& caches) : measurer_(measurer), caches_(caches) { }

    void paint(QPainter& painter, const DisplayList& list, QRectF visibleArea);

private:
    // From `index` up to the end or mask that closes them; `drawn` is where the device has been
    // drawn on, when it is an offscreen image painting began on transparent (else null).
    std::size_t paintItems(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                           DrawnArea* drawn);
    // The item at `index`, and all it holds if it opens a group; the index after it.
    std::size_t paintEntry(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                           DrawnArea* drawn);
    // The run of entries the group at `index` opens (those after it within its reach), drawn from
    // its kept picture where nothing was drawn yet; the index after the run, or none when the run
    // cannot be drawn so (it meets what was drawn, or is too large to keep).
    std::optional<std::size_t> paintRun(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                                        DrawnArea& drawn);
    std::size_t paintLayer(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                           DrawnArea* drawn);
    // The layer opened at `index` (its mask, if any, from `maskStart` up to `close`) painted over
    // `area` (the device's logical pixels); none where `area` covers no pixel.
    std::optional<LayerPicture> paintLayerPicture(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index,
                                                  std::optional<std::size_t> maskStart, std::size_t close, QRectF area);
    // paintItems within `part` (the device's logical pixels, on whole device pixels) under a
    // rectangular clip.
    void paintItemsWithin(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF part, QRectF visibleArea,
                          DrawnArea* drawn);
    std::size_t paintClip(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                          DrawnArea* drawn);
    // A shape (a fill other than a rectangle, a stroke, a symbol) in one colour that is drawn in
    // bands, each rasterising it whole, is drawn from its kept picture, the same but for where it
    // lies, painted into it the first time: composited source-over at full opacity, a picture
    // painted from transparent gives the pixels the shape gives. False where the shape is not so
    // drawn (another paint, opacity or composition, a rotation, one band, or too large to keep).
    bool paintKeptShape(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index);
    // What a shape worth keeping covers in the painter's coordinates, and the rows of its bands.
    // A stroke gives its path's bounds instead, and what it covers is found only when its picture
    // is painted: Qt's stroker makes the whole outline to tell, which cost every frame more than
    // compositing the picture did.
    struct KeptShape {
        QRectF bounds;
        int bandRows;
        bool coverFoundWhenPainted = false;
    };
    std::optional<KeptShape> keptShape(const QPainter& painter, const DisplayItem& item);
    // An item that opens no group, drawn directly.
    void paintShape(QPainter& painter, const DisplayItem& item, QRectF visibleArea);
    void paintFill(QPainter& painter, const FillItem& fill, QRectF visibleArea);
    void paintText(QPainter& painter, const TextItem& text);
    void paintSymbol(QPainter& painter, const SymbolItem& symbol);
    void paintImage(QPainter& painter, const ImageItem& image);

    const QtTextMeasurer& measurer_;
    PaintCaches& caches_;
    // False while a picture that is kept itself (a run, a clipped group, a shadowed layer) is
    // painted: its picture serves the shapes inside it.
    bool keepsShapes_ = true;
    // What the entries of the list being painted cover, each worked out once; only while
    // `paint` runs.
    struct Extents;
    Extents* extents_ = nullptr;
};

} // namespace tavlo::ui
