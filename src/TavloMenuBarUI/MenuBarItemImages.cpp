/*
 * Makes and caches the small pictures of menu rows. Badge requests are reduced to a text key; on a
 * miss the injected renderer draws the badge and the pixmap stays in the badge cache. Thumbnails
 * take another path: the caller supplies a picture, storeThumbnail() crops it and keeps it in a
 * bounded cache, and thumbnail() only looks there. Both paths end in pixmapOf(), which gives the
 * pictures their common pixel ratio.
 */
#include "TavloMenuBarUI/MenuBarItemImages.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Drawing/QtRasterImage.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloTheme.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipDescriptor.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <cstdio>

namespace tavlo {

namespace {

// 16 points at a ratio of 2 give an edge of 32 pixels.
constexpr int pixels = static_cast<int>(MenuBarItemImages::pointSize * MenuBarItemImages::pixelRatio);

// The enumerator's numeric value is the index, so the names must stay in the order of
// TavloAppearance, and a further appearance needs a further name here.
std::string_view appearanceName(TavloAppearance appearance)
{
    static constexpr std::array<std::string_view, 4> names{"light", "dark", "increasedContrastLight", "increasedContrastDark"};
    return names[static_cast<std::size_t>(appearance)];
}

QPixmap pixmapOf(QImage image)
{
    // A null image, which viewRenderer() returns when drawing throws, becomes a transparent square
    // of the usual size.
    if (image.isNull()) {
        image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // Marks the 32 pixels as 16 points; without the ratio Qt would treat the picture as 32 points
    // wide.
    pixmap.setDevicePixelRatio(MenuBarItemImages::pixelRatio);
    return pixmap;
}

ClipDescriptor descriptorOf(const ClipSummary& summary, ClipPreviewCache* cache)
{
    if (cache)
        return ClipDescriptor(summary, std::nullopt, *cache);
    return ClipDescriptor(summary, std::nullopt, std::optional<ClipAnalysis>());
}

} // namespace

MenuBarItemImages::Renderer MenuBarItemImages::viewRenderer()
{
    return [](const Badge& art) -> QImage {
        // One measurer is built on the first call and shared by later ones, while the offscreen
        // renderer is new for each badge.
        static const ui::QtTextMeasurer measurer;
        ui::OffscreenRenderer renderer(measurer);
        const TavloTheme theme(art.appearance);
        ui::View view = [&] {
            switch (art.badgeCase) {
            case Badge::Case::kind:
                return ui::View(TavloTypeBadge{art.kind, TavloTypeBadge::Size::small, art.color});
            case Badge::Case::queue:
                return ui::Symbol("list.number", 14).foregroundColor(TavloColor::signal().color(theme));
            case Badge::Case::warning:
                return ui::Symbol("exclamationmark.triangle.fill", 14).foregroundColor(TavloColor::statusProblem().color(theme));
            }
            return ui::View(TavloTypeBadge{});
        }();
        // The appearance goes in twice: the theme above colours the two symbols directly, while
        // the environment carries light or dark and the forced contrast to views that look it up,
        // such as the kind badge.
        view = view.frame(ui::FixedFrame{pointSize, pointSize})
                   .environment(ui::env::colorScheme, isDark(art.appearance) ? ui::ColorScheme::dark : ui::ColorScheme::light)
                   .environment(env::tavloForcesIncreasedContrast,
                                art.appearance == TavloAppearance::increasedContrastLight
                                    || art.appearance == TavloAppearance::increasedContrastDark);
        try {
            const ui::RasterImage image = renderer.render(view, ui::Size{pointSize, pointSize}, ui::RenderOptions{.scale = pixelRatio});
            return image.storage().image;
        } catch (const std::exception&) {
            return {}; // an empty badge stands in
        }
    };
}

MenuBarItemImages::MenuBarItemImages(Renderer renderer) : renderer_(std::move(renderer))
{
}

// A lookup does not move the clip in the eviction order, which follows the first store and not the
// last use.
std::optional<QPixmap> MenuBarItemImages::thumbnail(const ClipID& clip) const
{
    const auto found = thumbnails_.find(clip);
    if (found == thumbnails_.end())
        return std::nullopt;
    return found->second;
}

QPixmap MenuBarItemImages::storeThumbnail(const QImage& image, const ClipID& clip)
{
    QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is moved from below; the image must
        // not be given away while it is being painted on.
        QPainter painter(&canvas);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // From here on coordinates are points, so the corner radius of 4 covers 8 pixels.
        painter.scale(pixelRatio, pixelRatio);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, pointSize, pointSize), 4, 4);
        painter.setClipPath(rounded);
        const double w = image.width();
        const double h = image.height();
        // The larger ratio makes the picture cover the square. A 64 × 32 image gives 0.25 and 0.5,
        // so 0.5 is taken: the target is 32 × 16 points starting at x = -8, and 8 points are cut
        // on the left and on the right. The lower bound of 1 avoids a division by zero for an
        // empty image.
        const double scale = std::max(pointSize / std::max(1.0, w), pointSize / std::max(1.0, h));
        const QRectF target(pointSize / 2 - w * scale / 2, pointSize / 2 - h * scale / 2, w * scale, h * scale);
        painter.drawImage(target, image);
    }
    QPixmap thumbnail = pixmapOf(std::move(canvas));
    // Must be asked before the insertion below. A clip stored again replaces its picture but keeps
    // its old place in the queue, so the queue holds no duplicates and matches the map.
    if (!thumbnails_.contains(clip))
        thumbnailOrder_.push_back(clip);
    thumbnails_.insert_or_assign(clip, thumbnail);
    while (thumbnailOrder_.size() > thumbnailLimit) {
        thumbnails_.erase(thumbnailOrder_.front());
        thumbnailOrder_.pop_front();
    }
    return thumbnail;
}

std::string MenuBarItemImages::hexString(const TavloRGBA& color)
{
    // Values outside 0 to 1 are clamped, then scaled and rounded: 0.5 gives 127.5, rounded to 128
    // and written as 80.
    const auto channel = [](double value) { return value <= 0 ? 0 : static_cast<int>(std::lround(std::min(value, 1.0) * 255)); };
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "#%02X%02X%02X", channel(color.red), channel(color.green), channel(color.blue));
    std::string text = digits.data();
    // An alpha of 1 or more is left out. Below 1 the precision grows until the text reads back as
    // the same number: 0.5 needs one digit, 0.25 two, and 17 are enough for a double.
    if (color.alpha < 1) {
        std::array<char, 32> alpha{};
        std::snprintf(alpha.data(), alpha.size(), "%.17g", color.alpha);
        // The shortest form that reads back the same.
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(alpha.data(), alpha.size(), "%.*g", precision, color.alpha);
            if (std::strtod(alpha.data(), nullptr) == color.alpha)
                break;
        }
        text += " @ ";
        text += alpha.data();
    }
    return text;
}

std::string MenuBarItemImages::typeBadgeKey(TavloSymbol::Kind kind, const std::optional<TavloRGBA>& color, TavloAppearance appearance)
{
    return std::string(rawValue(kind)) + "|" + (color ? hexString(*color) : "-") + "|" + std::string(appearanceName(appearance));
}

// On a hit the art is not looked at, so the key must name everything that changes the drawing. Two
// arts under one key would share whichever picture was drawn first.
QPixmap MenuBarItemImages::badge(const std::string& key, const Badge& art)
{
    if (const auto found = badges_.find(key); found != badges_.end())
        return found->second;
    QPixmap image = pixmapOf(renderer_(art));
    badges_.emplace(key, image);
    return image;
}

QPixmap MenuBarItemImages::typeBadge(const ClipSummary& summary, bool isDark, bool increasedContrast, ClipPreviewCache* cache)
{
    // Symbol and colour come from the descriptor, which may draw on the preview cache; when they
    // differ from an earlier call, the key differs too and another badge is drawn.
    const ClipDescriptor descriptor = descriptorOf(summary, cache);
    const TavloAppearance look = appearance(isDark, increasedContrast);
    return badge(typeBadgeKey(descriptor.symbol(), descriptor.color(), look),
                 Badge{Badge::Case::kind, descriptor.symbol(), descriptor.color(), look});
}

QPixmap MenuBarItemImages::queueBadge(bool isDark, bool increasedContrast)
{
    const TavloAppearance look = appearance(isDark, increasedContrast);
    // This key has one bar and a kind key at least two, so the two cannot collide in the shared
    // map.
    return badge("queue|" + std::string(appearanceName(look)), Badge{Badge::Case::queue, {}, std::nullopt, look});
}

QPixmap MenuBarItemImages::warningBadge()
{
    // The warning icon is drawn in the light appearance whatever the menu looks like, so one fixed
    // key is enough.
    return badge("warning", Badge{Badge::Case::warning, {}, std::nullopt, TavloAppearance::light});
}

} // namespace tavlo
