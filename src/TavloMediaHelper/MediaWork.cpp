/*
 * Answers one media request at a time from its input bytes. The request's type picks the overload
 * that does the work, and a MediaWorkError thrown anywhere below it is turned into a MediaFailed
 * answer in a single place. Thumbnail requests end in encoded files, picture requests in a decoded
 * bitmap or NoFact, and the recognition requests go to the one engine object kept for the life of
 * this one.
 */
#include "TavloMediaHelper/MediaWork.h"

#include "Platform/Imaging/HEICEncoder.h"
#include "Platform/Imaging/ImageSource.h"
#include "TavloMediaHelper/FilePictures.h"
#include "TavloMediaHelper/ImageInfo.h"
#include "TavloMediaHelper/MediaWorkError.h"
#include "TavloMediaHelper/PDFPageCounter.h"
#include "TavloMediaHelper/ThumbnailRendering.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

std::vector<std::uint8_t> encoded(const SharedBitmap& variant)
{
    std::optional<std::vector<std::uint8_t>> file = HEICEncoder::encode(*variant.image, thumbnailFileQuality);
    if (!file)
        throw MediaWorkError(MediaFailure::encodingFailed, "The HEIC encoder refused a thumbnail");
    return std::move(*file);
}

ThumbnailFiles files(const ThumbnailVariants& variants)
{
    // Braces evaluate left to right, so the preview is encoded first and the first refusal throws
    // before the later variants are tried. The row bitmap is added as plain pixels too, so whoever
    // receives the answer has that image without decoding its file.
    return ThumbnailFiles{encoded(variants.preview), encoded(variants.card), encoded(variants.row), *variants.row.image};
}

MediaAnswer pictureOrNothing(std::optional<RGBABitmap> bitmap)
{
    if (!bitmap)
        return NoFact{};
    return DecodedPicture{std::move(*bitmap)};
}

MediaAnswer pictureOrNothing(const std::optional<SharedBitmap>& picture)
{
    // The pixels are copied because the shared bitmap is const and may have other holders, while
    // the answer owns its own.
    return pictureOrNothing(picture ? std::optional<RGBABitmap>(*picture->image) : std::nullopt);
}

constexpr std::string_view faultMarker = "tavlo-media-helper-fault:";

// Gives the name after the marker, or an empty view when the input does not start with it. Line
// ends are dropped, so a text file holding the marker, "hang" and a newline still names "hang".
std::string_view faultNamed(std::span<const std::uint8_t> input)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    if (!text.starts_with(faultMarker))
        return {};
    std::string_view fault = text.substr(faultMarker.size());
    while (!fault.empty() && (fault.back() == '\n' || fault.back() == '\r'))
        fault.remove_suffix(1);
    return fault;
}

[[noreturn]] void exhaustMemory()
{
    constexpr std::size_t block = std::size_t{64} << 20;
    std::vector<std::unique_ptr<std::uint8_t[]>> held;
    while (true) {
        held.emplace_back(new std::uint8_t[block]);
        // Writing to each block makes the system back it with real memory; an allocation left
        // untouched may cost only address space. The loop ends only when new throws or the process
        // is killed.
        std::memset(held.back().get(), 1, block);
    }
}

// The fault an input names; nothing for any other input.
void induceFault(std::string_view fault)
{
    if (fault == "abort")
        std::abort();
    // This one waits using almost no processor time, while "spin" below keeps a core busy, so a
    // limit on processor time alone would end only the latter.
    if (fault == "hang") {
        while (true)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    if (fault == "spin") {
        // The volatile counter makes each turn a visible effect, so the compiler may not remove
        // the endless loop.
        for (volatile std::uint64_t turns = 0;;)
            turns = turns + 1;
    }
    if (fault == "exhaust-memory")
        exhaustMemory();
}

} // namespace

MediaWork::MediaWork(Options options) : acceptsFaults_(options.acceptsFaults), recognition_(std::move(options.recognitionData))
{
}

MediaAnswer MediaWork::perform(const MediaRequest& request, std::span<const std::uint8_t> input)
{
    // Runs before the request is looked at, so a fault works with any request kind. A name that
    // matches none returns, and the input is then handled as ordinary content.
    if (acceptsFaults_)
        induceFault(faultNamed(input));
    try {
        // std::visit calls the answer overload for the alternative the request holds, so a new
        // request kind does not compile until it has one. Exceptions other than MediaWorkError
        // pass through to the caller.
        return std::visit([&](const auto& alternative) { return answer(alternative, input); }, request);
    } catch (const MediaWorkError& error) {
        return MediaFailed{error.failure(), error.description()};
    }
}

MediaAnswer MediaWork::answer(const RenderThumbnails& request, std::span<const std::uint8_t> input)
{
    return files(renderThumbnailVariants(input, request.declared));
}

MediaAnswer MediaWork::answer(const RenderFileThumbnails& request, std::span<const std::uint8_t> input)
{
    return files(FilePictures::thumbnailVariants(input, request.pdfIfNotPicture));
}

MediaAnswer MediaWork::answer(const ReadThumbnail& request, std::span<const std::uint8_t> input)
{
    const std::optional<ImageSource> source = ImageSource::fromBytes(input);
    // The stored sides are compared before decoding, so a picture that is too large costs no
    // decode. Taking the longer side makes orientation irrelevant, as a quarter turn only
    // exchanges the two.
    if (!source || std::max(source->storedWidth(), source->storedHeight()) > request.largestSide)
        return NoFact{};
    return pictureOrNothing(source->decode());
}

MediaAnswer MediaWork::answer(const DecodePicture&, std::span<const std::uint8_t> input)
{
    const std::optional<ImageSource> source = ImageSource::fromBytes(input);
    if (!source || !source->fitsPixelBudget())
        return NoFact{};
    return pictureOrNothing(source->decode());
}

MediaAnswer MediaWork::answer(const FilePicture& request, std::span<const std::uint8_t> input)
{
    return pictureOrNothing(FilePictures::preview(input, request.pixelSize));
}

MediaAnswer MediaWork::answer(const CountPages&, std::span<const std::uint8_t> input)
{
    // The test asks whether there is a count, not whether it is above zero: a count of 0 would
    // still be answered as PageCount.
    if (const std::optional<int> pages = PDFPageCounter::pageCount(input))
        return PageCount{*pages};
    return NoFact{};
}

MediaAnswer MediaWork::answer(const RecognizeText& request, std::span<const std::uint8_t> input)
{
    return PictureText{recognition_.recognizeText(input, request.languages)};
}

MediaAnswer MediaWork::answer(const AnalyzeImage& request, std::span<const std::uint8_t> input)
{
    const auto rowBytes = static_cast<std::size_t>(request.width) * 4;
    // The input is bare RGBA rows without header or padding, so its size must match exactly: 100
    // by 50 pixels take 400 bytes a row and 20,000 in all. This check must stay ahead of the
    // bitmap below, whose dimensions would otherwise promise pixels that the copied bytes do not
    // hold.
    if (input.size() != rowBytes * static_cast<std::size_t>(request.height))
        throw MediaWorkError(MediaFailure::recognitionFailed, "The picture to analyse does not hold its rows");
    const RGBABitmap picture{request.width, request.height, rowBytes, std::vector<std::uint8_t>(input.begin(), input.end())};
    return recognition_.analyze(picture, request.languages);
}

} // namespace tavlo
