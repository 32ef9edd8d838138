/*
 * Turns questions about outside content into requests for the media helper, and its answers into
 * results. Operations that start from bytes or pixels first move to the background executor and
 * put them into a sealed memory file; those given a descriptor pass it straight on. perform()
 * sends the request on its lane and turns a helper's breakdown into a MediaDecodingError. From
 * there the paths part: thumbnail rendering, text recognition and image analysis go through
 * expected(), which throws on a failed answer, while single pictures and page counts come back
 * empty.
 */
#include "Platform/MediaHelper/MediaDecoding.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/MediaHelper/MediaHelperFailure.h"
#include "Platform/MediaHelper/MediaHelpers.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"
#include "Platform/Text/UTF8.h"

#include <cerrno>
#include <cstring>
#include <span>

namespace tavlo {
namespace {

// The bytes in a sealed memory file for the helper; MediaHelperFailure when none can be made.
FileDescriptor helperInput(std::span<const std::uint8_t> bytes)
{
    FileDescriptor file = sealedMemoryFile(bytes);
    if (!file.isOpen())
        throw MediaHelperFailure(std::string("The bytes for the media helper could not be put in memory: ") + std::strerror(errno));
    return file;
}

// The answer the request was made for; a failure is thrown.
template <typename Wanted> Wanted expected(MediaAnswer answer)
{
    // A failed answer is thrown with its MediaFailure kept for the caller. An answer of another
    // kind than Wanted makes std::get throw std::bad_variant_access, so Wanted has to match the
    // request.
    if (auto* failed = std::get_if<MediaFailed>(&answer))
        throw MediaDecodingError(failed->failure, failed->description);
    return std::move(std::get<Wanted>(answer));
}

} // namespace

MediaDecodingError::MediaDecodingError(MediaFailure failure, const std::string& description)
    : std::runtime_error(description.empty() ? "The content gives no result" : description), failure_(failure)
{
}

// Leaves failure_ empty, which is how callers tell a helper's breakdown from content that gives no
// result.
MediaDecodingError::MediaDecodingError(const std::string& helperFault) : std::runtime_error(helperFault)
{
}

MediaDecoding::MediaDecoding(std::shared_ptr<MediaRequestPerformer> performer, Executor& background)
    : performer_(std::move(performer)), background_(background)
{
}

std::shared_ptr<MediaDecoding> MediaDecoding::shared()
{
    // The helpers are a process-wide object that this pointer does not own, so its deleter does
    // nothing.
    static const std::shared_ptr<MediaDecoding> decoding = std::make_shared<MediaDecoding>(
        std::shared_ptr<MediaRequestPerformer>(&MediaHelpers::shared(), [](MediaRequestPerformer*) {}), ThreadPool::shared());
    return decoding;
}

Task<MediaAnswer> MediaDecoding::perform(MediaLane lane, MediaRequest request, FileDescriptor input)
{
    // Only MediaHelperFailure is translated; other exceptions, such as a cancellation, reach the
    // caller unchanged.
    try {
        // performer_ is read through this while the task runs, so the MediaDecoding has to outlive
        // its tasks.
        MediaAnswer answer = co_await performer_->perform(lane, std::move(request), std::move(input));
        co_return answer;
    } catch (const MediaHelperFailure& failure) {
        throw MediaDecodingError(failure.what());
    }
}

Task<std::optional<RGBABitmap>> MediaDecoding::picture(MediaLane lane, MediaRequest request, FileDescriptor input)
{
    MediaAnswer answer;
    try {
        answer = co_await perform(lane, std::move(request), std::move(input));
    } catch (const MediaDecodingError&) {
        co_return std::nullopt; // the lane said why
    }
    // A MediaFailed answer, or another that is no DecodedPicture, gives nothing, just as a
    // breakdown does.
    if (auto* decoded = std::get_if<DecodedPicture>(&answer))
        co_return std::move(decoded->bitmap);
    co_return std::nullopt;
}

// Requests are made before each co_await (see rule 2 in Task.h).

Task<ThumbnailFiles> MediaDecoding::renderThumbnails(std::vector<std::uint8_t> data, DeclaredContent declared)
{
    // Copying the bytes out is no work for the caller's executor.
    co_await background_.schedule();
    FileDescriptor input = helperInput(data);
    data = {};
    MediaRequest request = RenderThumbnails{declared};
    MediaAnswer answer = co_await perform(MediaLane::background, std::move(request), std::move(input));
    co_return expected<ThumbnailFiles>(std::move(answer));
}

Task<ThumbnailFiles> MediaDecoding::renderFileThumbnails(FileDescriptor file, bool pdfIfNotPicture)
{
    MediaRequest request = RenderFileThumbnails{pdfIfNotPicture};
    // The caller's descriptor is itself the input, so there are no bytes to copy and no hop to the
    // background executor is needed.
    MediaAnswer answer = co_await perform(MediaLane::background, std::move(request), std::move(file));
    co_return expected<ThumbnailFiles>(std::move(answer));
}

Task<std::optional<RGBABitmap>> MediaDecoding::readThumbnail(FileDescriptor file, int largestSide)
{
    MediaRequest request = ReadThumbnail{largestSide};
    std::optional<RGBABitmap> decoded = co_await picture(MediaLane::thumbnails, std::move(request), std::move(file));
    co_return decoded;
}

Task<std::optional<RGBABitmap>> MediaDecoding::decodePicture(std::vector<std::uint8_t> data)
{
    co_await background_.schedule();
    FileDescriptor input = helperInput(data);
    data = {};
    MediaRequest request = DecodePicture{};
    std::optional<RGBABitmap> decoded = co_await picture(MediaLane::interactive, std::move(request), std::move(input));
    co_return decoded;
}

Task<std::optional<RGBABitmap>> MediaDecoding::filePicture(FileDescriptor file, int pixelSize)
{
    MediaRequest request = FilePicture{pixelSize};
    std::optional<RGBABitmap> decoded = co_await picture(MediaLane::interactive, std::move(request), std::move(file));
    co_return decoded;
}

Task<std::optional<int>> MediaDecoding::pageCount(FileDescriptor document)
{
    MediaRequest request = CountPages{};
    MediaAnswer answer;
    // The same mapping as in picture(), for a number: a breakdown and a failed answer both give
    // nothing.
    try {
        answer = co_await perform(MediaLane::interactive, std::move(request), std::move(document));
    } catch (const MediaDecodingError&) {
        co_return std::nullopt;
    }
    if (const auto* count = std::get_if<PageCount>(&answer))
        co_return count->pages;
    co_return std::nullopt;
}

Task<std::string> MediaDecoding::recognizeText(std::vector<std::uint8_t> data, std::string languages)
{
    co_await background_.schedule();
    FileDescriptor input = helperInput(data);
    data = {};
    MediaRequest request = RecognizeText{std::move(languages)};
    MediaAnswer answer = co_await perform(MediaLane::background, std::move(request), std::move(input));
    co_return expected<PictureText>(std::move(answer)).text;
}

Task<PictureLayout> MediaDecoding::analyzeImage(std::shared_ptr<const RGBABitmap> picture, std::string languages)
{
    co_await background_.schedule();
    FileDescriptor input = helperInput(packedRows(*picture));
    // The input holds only bytes, so the size travels in the request. It has to be read here,
    // before the next line gives up the picture.
    MediaRequest request = AnalyzeImage{std::move(languages), picture->width, picture->height};
    // The pixels are already in the input, so they can be freed during the wait if nobody else
    // holds the picture.
    picture.reset();
    MediaAnswer answer = co_await perform(MediaLane::interactive, std::move(request), std::move(input));
    PictureLayout layout = expected<PictureLayout>(std::move(answer));
    // Only the text of codes is repaired; lines and words keep the text of the answer.
    for (PictureLayout::Found& code : layout.codes)
        code.text = repairedUTF8(code.text);
    co_return layout;
}

} // namespace tavlo
