// The caches behind painting, each a small list of recent entries looked up by key.
//
// Symbol outlines come from the icon font at a large pixel size, scaled into a unit square: the
// font's glyphs fill an em square standing on the baseline. Decorations are drawn around or out of
// a glyph shrunk to 0.6 of the em, so that glyph and circle read together at small sizes.
#include "Platform/UI/PaintCaches.h"

#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/ProductGlyph.h"
#include "Platform/UI/QtImage.h"

#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace tavlo::ui {
namespace {

// These limits count entries, not bytes, so one large image takes the same place in a list as a
// small one.
constexpr std::size_t rememberedImages = 64;
constexpr std::size_t rememberedShadows = 32;
constexpr std::size_t rememberedScratchBuffers = 8;
constexpr double outlinePixelSize = 1000;
constexpr double decoratedGlyphScale = 0.6;
constexpr double circleLineWidth = 0.08;
constexpr double outlineWidth = 0.07;

// A short list of recent entries; the newest first.
template <typename Key, typename Value>
class RecentList {
public:
    explicit RecentList(std::size_t capacity) : capacity_(capacity) {}

    // The search is linear, which suits lists this short. A hit is spliced to the front, so the
    // back is always the least recently used entry. Splicing relinks the node without copying it,
    // and the returned pointer holds until that entry is evicted. A miss gives null.
    Value* find(const Key& key)
    {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == entries_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, found);
        return &entries_.front().second;
    }

    // Does not look for an existing entry with the same key, so callers try `find` first. The
    // capacity must be at least one, or the new entry itself would be dropped before the reference
    // to it is taken.
    Value& insert(Key key, Value value)
    {
        entries_.emplace_front(std::move(key), std::move(value));
        if (entries_.size() > capacity_)
            entries_.pop_back();
        return entries_.front().second;
    }

private:
    std::size_t capacity_;
    std::list<std::pair<Key, Value>> entries_;
};

struct ImageKey {
    Image image;
    QSize pixels;

    bool operator==(const ImageKey& other) const { return image == other.image && pixels == other.pixels; }
};

// The hash stands in for the layer's pixels, so the key stays small and holds no reference to the
// layer. The radius is compared exactly.
struct ShadowKey {
    std::size_t coverageHash;
    QSize size;
    double radius;
    QRgb color;

    bool operator==(const ShadowKey&) const = default;
};

// The glyph at the font's large pixel size, its em square at (0, 0) to (size, size). Outlines
// are combined at this size: QPainterPath's boolean operations flatten curves with a tolerance
// fit for pixels, which at the unit square would turn a circle into a heptagon.
QPainterPath glyphOutline(char32_t codepoint)
{
    // Loaded on the first call and shared by all later ones.
    static const QRawFont font(QString::fromStdString(FontLibrary::symbolFontPath()), outlinePixelSize);
    QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    if (glyphs.isEmpty())
        return {};
    // Glyph paths have their origin on the baseline with y growing downwards, so the em square
    // spans y from -1000 to 0. Moving it down by 1000 puts it at 0 to 1000.
    return QTransform::fromTranslate(0, outlinePixelSize).map(font.pathForGlyph(glyphs.front()));
}

QPainterPath shrunk(const QPainterPath& glyph)
{
    double centre = outlinePixelSize / 2;
    // Qt applies the factors from left to right: centre to origin, scale, and back. An x of 0 goes
    // to -500, then -300, then 200, and 1000 ends at 800, so the glyph keeps a margin of 200 on
    // each side.
    QTransform aboutCentre = QTransform::fromTranslate(-centre, -centre) * QTransform::fromScale(decoratedGlyphScale, decoratedGlyphScale) *
                             QTransform::fromTranslate(centre, centre);
    return aboutCentre.map(glyph);
}

QPainterPath decorated(const QPainterPath& glyph, SymbolDecoration decoration)
{
    double centre = outlinePixelSize / 2;
    QPainterPath disc;
    // The radius of 460 leaves room for half the ring's line width of 80, so the stroked circle
    // reaches exactly 500 from the centre and just touches the em square's edges.
    disc.addEllipse(QPointF(centre, centre), 0.46 * outlinePixelSize, 0.46 * outlinePixelSize);
    switch (decoration) {
    case SymbolDecoration::none:
        return glyph;
    case SymbolDecoration::outlined: {
        QPainterPathStroker stroker;
        stroker.setWidth(outlineWidth * outlinePixelSize);
        stroker.setJoinStyle(Qt::RoundJoin);
        // The stroke's own outline replaces the glyph, reaching 35 units to each side of the
        // original edge.
        return stroker.createStroke(glyph);
    }
    case SymbolDecoration::circle: {
        QPainterPathStroker stroker;
        stroker.setWidth(circleLineWidth * outlinePixelSize);
        QPainterPath ring = stroker.createStroke(disc);
        ring.addPath(shrunk(glyph));
        // Ring and glyph are only appended, not united. Under the odd-even rule a spot covered by
        // both would count twice and stay empty.
        ring.setFillRule(Qt::WindingFill);
        return ring;
    }
    case SymbolDecoration::filledCircle:
        // The glyph becomes a hole in the disc, through which whatever lies behind shows.
        return disc.subtracted(shrunk(glyph));
    }
    return glyph;
}

// Three box blurs of this half width approach a Gaussian of the given standard deviation.
int boxHalfWidth(double sigma)
{
    // A box of width w has variance (w² - 1) / 12, and three passes add up to (w² - 1) / 4.
    // Setting that to sigma² gives w = sqrt(4 sigma² + 1), and the half width is (w - 1) / 2. For
    // sigma 2, w is about 4.12 and the result rounds from 1.56 to 2. Below a sigma of about 0.87
    // it is 0, meaning no blur.
    return std::max(0, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
}

// One box pass along rows (or columns), reading `from` and writing `to`; outside is transparent.
void boxPass(const std::vector<float>& from, std::vector<float>& to, int width, int height, int half, bool alongRows)
{
    int length = alongRows ? width : height;
    int lines = alongRows ? height : width;
    // The divisor stays the full window width even at the ends of a line, which is how positions
    // outside count as transparent.
    float scale = 1.0F / static_cast<float>(2 * half + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int position) { return alongRows ? line * width + position : position * width + line; };
        float sum = 0;
        // Fills the window for position 0, whose left half lies outside. The bound also covers
        // lines shorter than the window.
        for (int position = 0; position <= std::min(half, length - 1); ++position)
            sum += from[static_cast<std::size_t>(at(position))];
        for (int position = 0; position < length; ++position) {
            to[static_cast<std::size_t>(at(position))] = sum * scale;
            // The window slides by one sample in and one out, so the cost does not grow with the
            // half width. With half 1, the sum for position 0 is a0 + a1; a2 then enters and
            // nothing leaves, giving a0 + a1 + a2 for position 1. `from` and `to` must be
            // different buffers, since a leaving sample is read after its position has been
            // written.
            int entering = position + half + 1;
            int leaving = position - half;
            if (entering < length)
                sum += from[static_cast<std::size_t>(at(entering))];
            if (leaving >= 0)
                sum -= from[static_cast<std::size_t>(at(leaving))];
        }
    }
}

QImage blurredShadow(const QImage& layer, double radius, const QColor& color)
{
    int width = layer.width();
    int height = layer.height();
    std::vector<float> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Reading rows as QRgb requires a layer with 32-bit ARGB pixels.
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<std::size_t>(y * width + x)] = static_cast<float>(qAlpha(row[x])) / 255.0F;
    }
    std::vector<float> scratch(alpha.size());
    int half = boxHalfWidth(radius);
    if (half > 0) {
        // Each round goes from `alpha` to `scratch` and back, so the result always ends in
        // `alpha`.
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(alpha, scratch, width, height, half, true);
            boxPass(scratch, alpha, width, height, half, false);
        }
    }
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(layer.devicePixelRatio());
    QRgb premultiplied = qPremultiply(color.rgba());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The running sums gather float rounding errors, which can push a value slightly below
            // 0 or above 1.
            float coverage = std::clamp(alpha[static_cast<std::size_t>(y * width + x)], 0.0F, 1.0F);
            auto channel = [&](int value) { return static_cast<int>(std::lround(static_cast<float>(value) * coverage)); };
            // All four premultiplied channels shrink by the same factor, so no colour channel
            // exceeds alpha. Premultiplied red (128, 0, 0, 128) at coverage 0.5 becomes (64, 0, 0,
            // 64).
            row[x] = qRgba(channel(qRed(premultiplied)), channel(qGreen(premultiplied)), channel(qBlue(premultiplied)), channel(qAlpha(premultiplied)));
        }
    }
    return shadow;
}

} // namespace

struct PaintCaches::Storage {
    RecentList<ImageKey, QImage> images{rememberedImages};
    // The key is a bare address, so the Image is stored beside its pixels for as long as the entry
    // lasts.
    RecentList<const void*, std::pair<Image, QImage>> decoded{rememberedImages};
    // Unlike the lists, this map never evicts. Its nodes do not move, so references handed out by
    // `symbolOutline` stay valid as long as the caches do.
    std::map<std::pair<char32_t, SymbolDecoration>, QPainterPath> outlines;
    RecentList<std::pair<int, int>, QImage> productGlyphs{rememberedImages};
    RecentList<ShadowKey, QImage> shadows{rememberedShadows};
};

// Buffers of image memory free for the next scratch image.
struct PaintCaches::ScratchMemory {
    std::vector<std::vector<uchar>> free;
};

namespace {

// What a scratch image's clean-up needs: its buffer, and where to return it while the caches live.
struct ScratchLease {
    // `free` points into the scratch memory and may be followed only while this has not expired.
    std::weak_ptr<void> owner;
    std::vector<std::vector<uchar>>* free;
    std::vector<uchar> buffer;
};

// QImage calls this when the last copy of a scratch image goes away. The lease is owned again from
// here on, so it is deleted on every path, together with its buffer if the caches are already
// gone.
void returnScratch(void* info)
{
    std::unique_ptr<ScratchLease> lease(static_cast<ScratchLease*>(info));
    if (lease->owner.expired())
        return;
    std::vector<std::vector<uchar>>& free = *lease->free;
    free.push_back(std::move(lease->buffer));
    if (free.size() > rememberedScratchBuffers) {
        // The smallest buffer serves the fewest layers.
        auto smallest = std::min_element(free.begin(), free.end(), [](const auto& left, const auto& right) { return left.size() < right.size(); });
        free.erase(smallest);
    }
}

} // namespace

PaintCaches::PaintCaches() : storage_(std::make_unique<Storage>()), scratch_(std::make_shared<ScratchMemory>()) {}

// Defined here because `Storage` is incomplete in the header, where unique_ptr could not delete
// it.
PaintCaches::~PaintCaches() = default;

QImage PaintCaches::image(const Image& image, QSize pixels)
{
    if (QImage* scaled = storage_->images.find({image, pixels}))
        return *scaled;
    const void* identity = image.identity();
    auto* decoded = storage_->decoded.find(identity);
    // A failed decode is stored as a null image, so the same bytes are not tried again while the
    // entry remains.
    if (decoded == nullptr)
        decoded = &storage_->decoded.insert(identity, {image, decodedImage(image)});
    // Each size is scaled from the full decoded picture, not from another scaled copy, and is
    // stretched to exactly `pixels`.
    QImage scaled = decoded->second.isNull() || decoded->second.size() == pixels
                        ? decoded->second
                        : decoded->second.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return storage_->images.insert({image, pixels}, scaled);
}

const QPainterPath& PaintCaches::symbolOutline(const SymbolGlyph& glyph)
{
    auto key = std::make_pair(glyph.codepoint, glyph.decoration);
    auto found = storage_->outlines.find(key);
    if (found != storage_->outlines.end())
        return found->second;
    QTransform toUnitSquare = QTransform::fromScale(1 / outlinePixelSize, 1 / outlinePixelSize);
    // Scaling to the unit square comes last, after the decoration's path operations have run at
    // the large size.
    return storage_->outlines.emplace(key, toUnitSquare.map(decorated(glyphOutline(glyph.codepoint), glyph.decoration))).first->second;
}

const QImage& PaintCaches::productGlyph(QSize pixels)
{
    auto key = std::make_pair(pixels.width(), pixels.height());
    if (QImage* found = storage_->productGlyphs.find(key))
        return *found;
    QImage coverage(pixels, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    std::string_view svg = productGlyphSVG();
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QPainter painter(&coverage);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // Painting must end before the image is moved into the cache.
    painter.end();
    return storage_->productGlyphs.insert(key, std::move(coverage));
}

QImage PaintCaches::scratchImage(QSize pixels)
{
    const auto bytesPerLine = static_cast<qsizetype>(pixels.width()) * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(pixels.height());
    auto lease = std::make_unique<ScratchLease>(ScratchLease{scratch_, &scratch_->free, {}});
    std::vector<std::vector<uchar>>& free = scratch_->free;
    // The smallest free buffer that holds the image.
    auto fitting = free.end();
    for (auto buffer = free.begin(); buffer != free.end(); ++buffer) {
        // With 4000 bytes needed and free buffers of 3000, 5000 and 9000, the one of 5000 is taken
        // and the 9000 stays for a larger layer.
        if (buffer->size() >= bytes && (fitting == free.end() || buffer->size() < fitting->size()))
            fitting = buffer;
    }
    if (fitting != free.end()) {
        lease->buffer = std::move(*fitting);
        free.erase(fitting);
    } else {
        // At least one byte, so that an empty size still has a buffer to point to.
        lease->buffer.resize(std::max<std::size_t>(bytes, 1));
    }
    // A reused buffer still holds its last image. Only the part this image covers is cleared, as
    // the buffer may be longer.
    std::fill_n(lease->buffer.begin(), bytes, uchar(0));
    uchar* data = lease->buffer.data();
    QImage image(data, pixels.width(), pixels.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied, returnScratch, lease.get());
    // On failure the lease still belongs to this function and is freed on return.
    if (image.isNull())
        return image;
    // From here the image owns the lease, and `returnScratch` takes it back.
    lease.release();
    return image;
}

QImage PaintCaches::shadow(const QImage& layer, double radius, const QColor& color)
{
    // Hashing reads every byte of the layer on each call, even on a hit; a hit saves the blur
    // passes.
    ShadowKey key{qHashBits(layer.constBits(), static_cast<std::size_t>(layer.sizeInBytes())), layer.size(), radius, color.rgba()};
    if (QImage* found = storage_->shadows.find(key))
        return *found;
    return storage_->shadows.insert(key, blurredShadow(layer, radius, color));
}

} // namespace tavlo::ui
