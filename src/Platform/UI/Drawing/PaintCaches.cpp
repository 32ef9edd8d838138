// The caches behind painting, each a small list of recent entries looked up by key.
//
// Symbol outlines come from the icon font at a large pixel size, scaled into a unit square: the
// font's glyphs fill an em square standing on the baseline. Decorations are drawn around or out of
// a glyph shrunk to 0.6 of the em, so that glyph and circle read together at small sizes.
#include "Platform/UI/Drawing/PaintCaches.h"

#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/Drawing/ProductGlyph.h"
#include "Platform/UI/Drawing/QtImage.h"

#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace tavlo::ui {
namespace {

constexpr std::size_t rememberedImages = 64;
constexpr std::size_t rememberedShadows = 32;
// A window full of keycaps, a few frames' worth; in memory, a lane of cards at 2x twice over.
constexpr std::size_t rememberedPictures = 256;
constexpr std::size_t rememberedPictureBytes = std::size_t{16} << 20U;
// The rings, marks and symbols of a bar or two, each a few KiB, and the plates and borders of a
// page of cards in both densities, a few hundred KiB each at 2x.
constexpr std::size_t rememberedShapePictures = 128;
constexpr std::size_t rememberedShapePictureBytes = std::size_t{4} << 20U;
// A card's plate, hovered and not, on a few pixel grids (each picture up to a few MiB).
constexpr std::size_t rememberedLayerPictures = 6;
constexpr std::size_t rememberedScratchBuffers = 8;
// A window's clip, and the rounded clips of the rows and panes a frame repaints.
constexpr std::size_t rememberedOutlines = 32;
constexpr double outlinePixelSize = 1000;
constexpr double decoratedGlyphScale = 0.6;
constexpr double circleLineWidth = 0.08;
constexpr double outlineWidth = 0.07;

// A short list of recent entries; the newest first. Beside a count of entries it may hold a
// budget of what they weigh (`weigh`), within which the oldest leave; the newest always stays.
template <typename Key, typename Value> class RecentList {
public:
    using Weigh = std::size_t (*)(const Value&);

    explicit RecentList(std::size_t capacity, std::size_t budget = SIZE_MAX, Weigh weigh = nullptr)
        : capacity_(capacity), budget_(budget), weigh_(weigh)
    {
    }

    Value* find(const Key& key)
    {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == entries_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, found);
        return &entries_.front().second;
    }

    Value& insert(Key key, Value value)
    {
        entries_.emplace_front(std::move(key), std::move(value));
        weight_ += weightOf(entries_.front().second);
        while (entries_.size() > 1 && (entries_.size() > capacity_ || weight_ > budget_)) {
            weight_ -= weightOf(entries_.back().second);
            entries_.pop_back();
        }
        return entries_.front().second;
    }

private:
    std::size_t weightOf(const Value& value) const { return weigh_ != nullptr ? weigh_(value) : 0; }

    std::size_t capacity_;
    std::size_t budget_;
    Weigh weigh_;
    std::size_t weight_ = 0;
    std::list<std::pair<Key, Value>> entries_;
};

std::size_t bytesOf(const QImage& image)
{
    return static_cast<std::size_t>(image.sizeInBytes());
}

std::size_t shapeBytesOf(const ShapePicture& picture)
{
    std::size_t bytes = 0;
    for (const ShapePicture::Part& part : picture.parts)
        bytes += bytesOf(part.image);
    return bytes;
}

struct ImageKey {
    Image image;
    QSize pixels;

    bool operator==(const ImageKey& other) const { return image == other.image && pixels == other.pixels; }
};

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
    static const QRawFont font(QString::fromStdString(FontLibrary::symbolFontPath()), outlinePixelSize);
    QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    if (glyphs.isEmpty())
        return {};
    return QTransform::fromTranslate(0, outlinePixelSize).map(font.pathForGlyph(glyphs.front()));
}

QPainterPath shrunk(const QPainterPath& glyph)
{
    double centre = outlinePixelSize / 2;
    QTransform aboutCentre = QTransform::fromTranslate(-centre, -centre) * QTransform::fromScale(decoratedGlyphScale, decoratedGlyphScale)
        * QTransform::fromTranslate(centre, centre);
    return aboutCentre.map(glyph);
}

QPainterPath decorated(const QPainterPath& glyph, SymbolDecoration decoration)
{
    double centre = outlinePixelSize / 2;
    QPainterPath disc;
    disc.addEllipse(QPointF(centre, centre), 0.46 * outlinePixelSize, 0.46 * outlinePixelSize);
    switch (decoration) {
    case SymbolDecoration::none:
        return glyph;
    case SymbolDecoration::outlined: {
        QPainterPathStroker stroker;
        stroker.setWidth(outlineWidth * outlinePixelSize);
        stroker.setJoinStyle(Qt::RoundJoin);
        return stroker.createStroke(glyph);
    }
    case SymbolDecoration::circle: {
        QPainterPathStroker stroker;
        stroker.setWidth(circleLineWidth * outlinePixelSize);
        QPainterPath ring = stroker.createStroke(disc);
        ring.addPath(shrunk(glyph));
        ring.setFillRule(Qt::WindingFill);
        return ring;
    }
    case SymbolDecoration::filledCircle:
        return disc.subtracted(shrunk(glyph));
    }
    return glyph;
}

// Three box blurs of this half width approach a Gaussian of the given standard deviation.
int boxHalfWidth(double sigma)
{
    return std::max(0, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
}

// One box pass along rows (or columns), reading `from` and writing `to`; outside is transparent.
void boxPass(const std::vector<float>& from, std::vector<float>& to, int width, int height, int half, bool alongRows)
{
    int length = alongRows ? width : height;
    int lines = alongRows ? height : width;
    float scale = 1.0F / static_cast<float>(2 * half + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int position) { return alongRows ? line * width + position : position * width + line; };
        float sum = 0;
        for (int position = 0; position <= std::min(half, length - 1); ++position)
            sum += from[static_cast<std::size_t>(at(position))];
        for (int position = 0; position < length; ++position) {
            to[static_cast<std::size_t>(at(position))] = sum * scale;
            int entering = position + half + 1;
            int leaving = position - half;
            if (entering < length)
                sum += from[static_cast<std::size_t>(at(entering))];
            if (leaving >= 0)
                sum -= from[static_cast<std::size_t>(at(leaving))];
        }
    }
}

// A wide blur leaves no detail a reduced size could lose: beyond this standard deviation (pixels)
// the coverage is blurred at a size reduced so that the deviation falls to about this, and
// scaled back up, which keeps within a level or two of 255 of the full-size blur while the work
// falls with the square of the reduction. The coverage is painted in 256 steps of the colour.
constexpr double reducedBlurSigma = 8;

int reductionFor(double sigma)
{
    return std::max(1, static_cast<int>(sigma / reducedBlurSigma));
}

// The layer's alpha (0...1) averaged over blocks of `factor` × `factor` pixels, `width` × `height`
// blocks; where a block reaches past the layer, the outside counts as transparent.
std::vector<float> blockCoverage(const QImage& layer, int factor, int width, int height)
{
    std::vector<float> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0F);
    const int layerWidth = layer.width();
    for (int y = 0; y < layer.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        float* blocks = coverage.data() + static_cast<std::ptrdiff_t>(y / factor) * width;
        for (int start = 0, block = 0; start < layerWidth; start += factor, ++block) {
            float sum = 0;
            for (int x = start; x < std::min(start + factor, layerWidth); ++x)
                sum += static_cast<float>(qAlpha(row[x]));
            blocks[block] += sum;
        }
    }
    const float full = 255.0F * static_cast<float>(factor * factor);
    for (float& value : coverage)
        value /= full;
    return coverage;
}

// Where each of `length` pixels samples a line of blocks `factor` pixels long: the two blocks
// whose centres stand either side of the pixel's centre, and the weight of the second.
struct BlockSample {
    int first = 0;
    int second = 0;
    float weight = 0;
};

std::vector<BlockSample> blockSamples(int length, int factor, int blocks)
{
    std::vector<BlockSample> samples(static_cast<std::size_t>(length));
    for (int position = 0; position < length; ++position) {
        const double at = std::clamp((position + 0.5) / factor - 0.5, 0.0, static_cast<double>(blocks - 1));
        const int first = static_cast<int>(at);
        samples[static_cast<std::size_t>(position)] = {first, std::min(first + 1, blocks - 1), static_cast<float>(at - first)};
    }
    return samples;
}

// A shadow depends on the layer's alpha alone: cards of one shape cast one shadow, whatever
// they show.
std::size_t coverageHash(const QImage& layer)
{
    std::vector<uchar> alphas(static_cast<std::size_t>(layer.width()));
    std::size_t hash = 0;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        std::transform(row, row + layer.width(), alphas.begin(), [](QRgb pixel) { return static_cast<uchar>(qAlpha(pixel)); });
        hash = qHashBits(alphas.data(), alphas.size(), hash);
    }
    return hash;
}

QImage blurredShadow(const QImage& layer, double radius, const QColor& color)
{
    const int factor = reductionFor(radius);
    const int width = (layer.width() + factor - 1) / factor;
    const int height = (layer.height() + factor - 1) / factor;
    std::vector<float> alpha = blockCoverage(layer, factor, width, height);
    std::vector<float> scratch(alpha.size());
    int half = boxHalfWidth(radius / factor);
    if (half > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(alpha, scratch, width, height, half, true);
            boxPass(scratch, alpha, width, height, half, false);
        }
    }
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(layer.devicePixelRatio());
    // The coverage is painted in 256 steps, each the colour scaled once.
    const QRgb premultiplied = qPremultiply(color.rgba());
    std::array<QRgb, 256> levels{};
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const float coverage = static_cast<float>(level) / 255.0F;
        auto channel = [&](int value) { return static_cast<int>(std::lround(static_cast<float>(value) * coverage)); };
        levels[level] = qRgba(channel(qRed(premultiplied)), channel(qGreen(premultiplied)), channel(qBlue(premultiplied)),
                              channel(qAlpha(premultiplied)));
    }
    const auto painted = [&levels](float coverage) {
        return levels[static_cast<std::size_t>(std::clamp(coverage, 0.0F, 1.0F) * 255.0F + 0.5F)];
    };
    if (factor == 1) {
        for (int y = 0; y < layer.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            const float* blurred = alpha.data() + static_cast<std::ptrdiff_t>(y) * width;
            for (int x = 0; x < width; ++x)
                row[x] = painted(blurred[x]);
        }
        return shadow;
    }
    const std::vector<BlockSample> columns = blockSamples(layer.width(), factor, width);
    const std::vector<BlockSample> rows = blockSamples(layer.height(), factor, height);
    std::vector<float> line(static_cast<std::size_t>(width));
    for (int y = 0; y < layer.height(); ++y) {
        // The row of blocks at this pixel row, between the two block rows around it.
        const BlockSample& between = rows[static_cast<std::size_t>(y)];
        const float* upper = alpha.data() + static_cast<std::ptrdiff_t>(between.first) * width;
        const float* lower = alpha.data() + static_cast<std::ptrdiff_t>(between.second) * width;
        for (int block = 0; block < width; ++block)
            line[static_cast<std::size_t>(block)] = upper[block] + (lower[block] - upper[block]) * between.weight;
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const BlockSample& column = columns[static_cast<std::size_t>(x)];
            const float left = line[static_cast<std::size_t>(column.first)];
            row[x] = painted(left + (line[static_cast<std::size_t>(column.second)] - left) * column.weight);
        }
    }
    return shadow;
}

} // namespace

struct PaintCaches::Storage {
    RecentList<ImageKey, QImage> images{rememberedImages};
    RecentList<const void*, std::pair<Image, QImage>> decoded{rememberedImages};
    std::map<std::pair<char32_t, SymbolDecoration>, QPainterPath> outlines;
    RecentList<std::pair<int, int>, QImage> productGlyphs{rememberedImages};
    RecentList<GroupPictureKey, QImage> pictures{rememberedPictures, rememberedPictureBytes, bytesOf};
    RecentList<GroupPictureKey, ShapePicture> shapePictures{rememberedShapePictures, rememberedShapePictureBytes, shapeBytesOf};
    RecentList<GroupPictureKey, LayerPicture> layerPictures{rememberedLayerPictures};
    RecentList<PlacedOutline, QRegion> wholePixels{rememberedOutlines};
    RecentList<ShadowKey, QImage> shadows{rememberedShadows};
};

// Buffers of image memory free for the next scratch image.
struct PaintCaches::ScratchMemory {
    std::vector<std::vector<uchar>> free;
};

namespace {

// What a scratch image's clean-up needs: its buffer, and where to return it while the caches live.
struct ScratchLease {
    std::weak_ptr<void> owner;
    std::vector<std::vector<uchar>>* free;
    std::vector<uchar> buffer;
};

void returnScratch(void* info)
{
    std::unique_ptr<ScratchLease> lease(static_cast<ScratchLease*>(info));
    if (lease->owner.expired())
        return;
    std::vector<std::vector<uchar>>& free = *lease->free;
    free.push_back(std::move(lease->buffer));
    if (free.size() > rememberedScratchBuffers) {
        // The smallest buffer serves the fewest layers.
        auto smallest =
            std::min_element(free.begin(), free.end(), [](const auto& left, const auto& right) { return left.size() < right.size(); });
        free.erase(smallest);
    }
}

} // namespace

std::shared_ptr<PaintCaches::Storage> PaintCaches::storageFor(Sharing sharing)
{
    if (sharing == Sharing::none)
        return std::make_shared<Storage>();
    // Lives as long as the thread, not its windows: the app's shelf is made anew after the last
    // one is gone, and within its budgets the entries weigh no more than one window's did.
    thread_local const std::shared_ptr<Storage> shared = std::make_shared<Storage>();
    return shared;
}

PaintCaches::PaintCaches(Sharing sharing) : storage_(storageFor(sharing)), scratch_(std::make_shared<ScratchMemory>())
{
}

PaintCaches::~PaintCaches() = default;

QImage PaintCaches::image(const Image& image, QSize pixels)
{
    if (QImage* scaled = storage_->images.find({image, pixels}))
        return *scaled;
    const void* identity = image.identity();
    auto* decoded = storage_->decoded.find(identity);
    if (decoded == nullptr)
        decoded = &storage_->decoded.insert(identity, {image, decodedImage(image)});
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
    painter.end();
    return storage_->productGlyphs.insert(key, std::move(coverage));
}

const QImage* PaintCaches::picture(const GroupPictureKey& key)
{
    return storage_->pictures.find(key);
}

void PaintCaches::keepPicture(GroupPictureKey key, QImage picture)
{
    storage_->pictures.insert(std::move(key), std::move(picture));
}

const ShapePicture* PaintCaches::shapePicture(const GroupPictureKey& key)
{
    return storage_->shapePictures.find(key);
}

void PaintCaches::keepShapePicture(GroupPictureKey key, ShapePicture picture)
{
    storage_->shapePictures.insert(std::move(key), std::move(picture));
}

const QRegion* PaintCaches::wholePixelsInside(const PlacedOutline& outline)
{
    return storage_->wholePixels.find(outline);
}

void PaintCaches::keepWholePixelsInside(PlacedOutline outline, QRegion pixels)
{
    storage_->wholePixels.insert(std::move(outline), std::move(pixels));
}

const LayerPicture* PaintCaches::layerPicture(const GroupPictureKey& key)
{
    return storage_->layerPictures.find(key);
}

void PaintCaches::keepLayerPicture(GroupPictureKey key, LayerPicture picture)
{
    storage_->layerPictures.insert(std::move(key), std::move(picture));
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
        if (buffer->size() >= bytes && (fitting == free.end() || buffer->size() < fitting->size()))
            fitting = buffer;
    }
    if (fitting != free.end()) {
        lease->buffer = std::move(*fitting);
        free.erase(fitting);
    } else {
        lease->buffer.resize(std::max<std::size_t>(bytes, 1));
    }
    std::fill_n(lease->buffer.begin(), bytes, uchar(0));
    uchar* data = lease->buffer.data();
    QImage image(data, pixels.width(), pixels.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied, returnScratch, lease.get());
    if (image.isNull())
        return image;
    lease.release();
    return image;
}

QImage PaintCaches::shadow(const QImage& layer, double radius, const QColor& color)
{
    ShadowKey key{coverageHash(layer), layer.size(), radius, color.rgba()};
    if (QImage* found = storage_->shadows.find(key))
        return *found;
    return storage_->shadows.insert(key, blurredShadow(layer, radius, color));
}

} // namespace tavlo::ui
