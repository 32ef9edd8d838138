// The small pictures at the leading edge of tray menu items: clip thumbnails, clip kind badges,
// the queue badge and the warning icon. Badges are drawn once per kind, colour and appearance and
// kept for the life of the instance; thumbnails of at most 40 clips are kept, the oldest first
// stored leaving first. All pictures are 16 × 16 points at a pixel ratio of 2. Main thread only.
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloRGBA.h"
#include "TavloDesign/TavloSymbolKind.h"
#include "TavloDomain/ClipID.h"

#include <QPixmap>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace tavlo {

class ClipPreviewCache;
struct ClipSummary;

class MenuBarItemImages final {
public:
    static constexpr std::size_t thumbnailLimit = 40;
    static constexpr double pointSize = 16;
    static constexpr double pixelRatio = 2;

    // What a badge shows; the renderer draws it at 32 × 32 pixels.
    struct Badge {
        enum class Case { kind, queue, warning };
        Case badgeCase = Case::kind;
        TavloSymbol::Kind kind = TavloSymbol::Kind::plainText;
        std::optional<TavloRGBA> color;
        TavloAppearance appearance = TavloAppearance::light;
    };
    using Renderer = std::function<QImage(const Badge&)>;

    // Kind badges by the design's badge component, symbols from the symbol catalogue, each drawn
    // offscreen by the view layer.
    static Renderer viewRenderer();

    explicit MenuBarItemImages(Renderer renderer = viewRenderer());

    std::optional<QPixmap> thumbnail(const ClipID& clip) const;
    // The picture filling a rounded square, its overflow cut equally at both ends; cached.
    QPixmap storeThumbnail(const QImage& image, const ClipID& clip);

    QPixmap typeBadge(const ClipSummary& summary, bool isDark, bool increasedContrast, ClipPreviewCache* cache);
    QPixmap queueBadge(bool isDark, bool increasedContrast);
    QPixmap warningBadge();

    // "link|-|dark", "color|#FF0000 @ 0.5|light": the cache key of a kind badge.
    static std::string typeBadgeKey(TavloSymbol::Kind kind, const std::optional<TavloRGBA>& color, TavloAppearance appearance);
    // "#" and two upper-case hexadecimal digits per channel, then " @ " and the alpha below 1.
    static std::string hexString(const TavloRGBA& color);
    std::size_t badgeCount() const { return badges_.size(); }

private:
    QPixmap badge(const std::string& key, const Badge& art);

    Renderer renderer_;
    std::unordered_map<std::string, QPixmap> badges_;
    std::unordered_map<ClipID, QPixmap> thumbnails_;
    std::deque<ClipID> thumbnailOrder_;
};

} // namespace tavlo
