/*
 * Picks the best stored image bytes of a clip, has them decoded, and falls through to the stored
 * thumbnail whenever a step yields nothing.
 */
#include "TavloPanelUI/Clips/ClipImageLoader.h"

#include "Platform/MediaHelper/MediaDecoding.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/ThumbnailSize.h"

#include <array>
#include <string_view>

namespace tavlo {
namespace {

// The order is the preference. Types are compared as exact strings, so the last entry matches only
// data stored under that very name, not other image types.
constexpr std::array<std::string_view, 6> preferredTypes{
    "public.png", "public.tiff", "public.jpeg", "public.heic", "com.compuserve.gif", "public.image",
};

} // namespace

std::optional<std::vector<std::uint8_t>> ClipImageLoader::preferredImageData(const std::vector<PasteboardItemSnapshot>& items)
{
    // The type loop is outermost, so an item's position matters only between representations of
    // the same type.
    for (const std::string_view type : preferredTypes) {
        for (const PasteboardItemSnapshot& item : items) {
            for (const PasteboardRepresentation& representation : item.representations) {
                if (representation.type == type)
                    return representation.data.toVector();
            }
        }
    }
    return std::nullopt;
}

Task<std::optional<SharedBitmap>> ClipImageLoader::load(ClipSummary summary, std::shared_ptr<PanelModel> model,
                                                        std::shared_ptr<MediaDecoding> decoding)
{
    // Built before the await: GCC cannot take a braced list inside a co_await expression.
    std::vector<ClipID> clips(1, summary.id);
    // The id was copied out beforehand, so `summary` is still whole for the thumbnail request,
    // which moves it.
    const std::optional<std::vector<PasteboardItemSnapshot>> items = co_await model->dragItems(std::move(clips));
    if (items && decoding) {
        if (std::optional<std::vector<std::uint8_t>> bytes = preferredImageData(*items)) {
            std::optional<RGBABitmap> decoded = co_await decoding->decodePicture(std::move(*bytes));
            if (decoded)
                co_return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(*decoded))};
        }
    }
    // Reached when there are no items, no decoder, no matching type or no decoded picture.
    co_return co_await model->thumbnail(std::move(summary), ThumbnailSize::preview);
}

} // namespace tavlo
