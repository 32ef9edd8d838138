#include "TavloPanelUI/Clips/ClipImageLoader.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Imaging/ImageSource.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/ThumbnailSize.h"

#include <array>
#include <string_view>

namespace tavlo {
namespace {

constexpr std::array<std::string_view, 6> preferredTypes{
    "public.png", "public.tiff", "public.jpeg", "public.heic", "com.compuserve.gif", "public.image",
};

} // namespace

std::optional<std::vector<std::uint8_t>> ClipImageLoader::preferredImageData(const std::vector<PasteboardItemSnapshot>& items)
{
    for (const std::string_view type : preferredTypes) {
        for (const PasteboardItemSnapshot& item : items) {
            for (const PasteboardRepresentation& representation : item.representations) {
                if (representation.type == type)
                    return representation.data;
            }
        }
    }
    return std::nullopt;
}

std::optional<CGImageBox> ClipImageLoader::decodeImage(std::span<const std::uint8_t> bytes)
{
    const std::optional<ImageSource> source = ImageSource::fromBytes(bytes);
    if (!source || !source->fitsPixelBudget())
        return std::nullopt;
    std::optional<RGBABitmap> bitmap = source->decode();
    if (!bitmap)
        return std::nullopt;
    return CGImageBox{std::make_shared<const RGBABitmap>(std::move(*bitmap))};
}

Task<std::optional<CGImageBox>> ClipImageLoader::load(ClipSummary summary, std::shared_ptr<PanelModel> model, MainExecutor& main,
                                                      Executor& background)
{
    // Built before the await: GCC cannot take a braced list inside a co_await expression.
    std::vector<ClipID> clips(1, summary.id);
    const std::optional<std::vector<PasteboardItemSnapshot>> items = co_await model->dragItems(std::move(clips));
    if (items) {
        if (std::optional<std::vector<std::uint8_t>> bytes = preferredImageData(*items)) {
            co_await background.schedule();
            std::optional<CGImageBox> decoded = decodeImage(*bytes);
            bytes.reset();
            co_await main.schedule();
            if (decoded)
                co_return decoded;
        }
    }
    co_return co_await model->thumbnail(std::move(summary), ThumbnailSize::preview);
}

} // namespace tavlo
