/*
 * Turns answers into bytes and back, and holds what comes back to limits drawn from the request.
 * answerBounds gathers the kinds, body length, picture size and layout size a request permits;
 * decodedAnswer checks kind and length against them, then reads the fields and throws
 * MalformedMessage at the first breach. Each write has a read that takes the same fields in the
 * same order, so the two must change together. A decoded picture goes another way: its body holds
 * only width and height, and its pixels travel in a memory file.
 */
#include "Platform/MediaProtocol/MediaAnswer.h"

#include "Platform/MediaProtocol/MediaLimits.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"
#include "Platform/MediaProtocol/WireFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace tavlo {
namespace {

// An answer's kind as one bit of a mask: kind 3 gives 1 << 3 = 8. This works for kinds below 32.
template <typename Answer> constexpr std::uint32_t bit()
{
    return 1U << kindOf(MediaAnswer(Answer{}));
}

// 16 bytes beside the pixels: width and height at 4 each, and 8 for the blob.
constexpr std::size_t pictureFrame = 2 * sizeof(std::int32_t) + sizeof(std::uint64_t);

// A picture of 10 x 10 takes 100 * 4 + 16 = 416 bytes.
constexpr std::size_t pictureBytes(std::int64_t pixels)
{
    return static_cast<std::size_t>(pixels) * 4 + pictureFrame;
}

struct PictureSize {
    std::int32_t width;
    std::int32_t height;
};

bool hasPackedRows(const RGBABitmap& bitmap)
{
    return bitmap.bytesPerRow == static_cast<std::size_t>(bitmap.width) * 4;
}

PictureSize checkedSize(std::int32_t width, std::int32_t height, const AnswerBounds& bounds)
{
    // The area is computed in 64 bits, as 100000 x 100000 would overflow 32. It is a limit of its
    // own because DecodePicture allows a side of any length.
    if (width < 1 || height < 1 || width > bounds.pictureSide || height > bounds.pictureSide
        || static_cast<std::int64_t>(width) * height > bounds.picturePixels)
        throw MalformedMessage("A picture of the answer is larger than the request allows");
    return {width, height};
}

RGBABitmap bitmapOf(PictureSize size, std::vector<std::uint8_t> rows)
{
    const auto rowBytes = static_cast<std::size_t>(size.width) * 4;
    // Code that walks the rows relies on this: 3 x 2 pixels must come as exactly 12 * 2 = 24
    // bytes.
    if (rows.size() != rowBytes * static_cast<std::size_t>(size.height))
        throw MalformedMessage("A picture's bytes are not its rows");
    return RGBABitmap{size.width, size.height, rowBytes, std::move(rows)};
}

void writePicture(WireWriter& out, const RGBABitmap& bitmap)
{
    out.i32(bitmap.width);
    out.i32(bitmap.height);
    // Padding is dropped here, since the reader rebuilds the bitmap with rows of width * 4 bytes.
    out.blob(packedRows(bitmap));
}

RGBABitmap readPicture(WireReader& in, const AnswerBounds& bounds)
{
    // Read in statements of their own, because C++ leaves the order in which arguments are
    // evaluated open and the width comes first.
    const std::int32_t width = in.i32();
    const std::int32_t height = in.i32();
    const PictureSize size = checkedSize(width, height, bounds);
    return bitmapOf(size, in.blob(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4));
}

void writeFound(WireWriter& out, const std::vector<PictureLayout::Found>& found)
{
    out.u32(static_cast<std::uint32_t>(found.size()));
    for (const PictureLayout::Found& each : found) {
        out.text(each.text);
        out.i32(each.x);
        out.i32(each.y);
        out.i32(each.width);
        out.i32(each.height);
    }
}

std::vector<PictureLayout::Found> readFound(WireReader& in, const AnswerBounds& bounds)
{
    const std::uint32_t count = in.u32();
    // Checked before the loop, so that a huge count is refused without reading entries.
    if (count > MediaLimits::layoutEntries)
        throw MalformedMessage("An answer lists more than it may");
    std::vector<PictureLayout::Found> found;
    for (std::uint32_t index = 0; index < count; ++index) {
        PictureLayout::Found each;
        each.text = in.text(MediaLimits::layoutTextBytes);
        each.x = in.i32Within(0, bounds.layoutWidth);
        each.y = in.i32Within(0, bounds.layoutHeight);
        // The position is read first and leaves the rest for the size: in a layout 1000 wide, an x
        // of 900 allows a width of at most 100, so the box stays inside.
        each.width = in.i32Within(0, bounds.layoutWidth - each.x);
        each.height = in.i32Within(0, bounds.layoutHeight - each.y);
        found.push_back(std::move(each));
    }
    return found;
}

void write(WireWriter& out, const MediaFailed& answer)
{
    out.u8(static_cast<std::uint8_t>(answer.failure));
    out.text(answer.description.substr(0, MediaLimits::descriptionBytes));
}
void write(WireWriter& out, const ThumbnailFiles& answer)
{
    out.blob(answer.preview);
    out.blob(answer.card);
    out.blob(answer.row);
    writePicture(out, answer.rowPicture);
}
void write(WireWriter&, const NoFact&)
{
}
void write(WireWriter& out, const PageCount& answer)
{
    out.i32(answer.pages);
}
void write(WireWriter& out, const PictureText& answer)
{
    out.text(answer.text);
}
void write(WireWriter& out, const PictureLayout& answer)
{
    writeFound(out, answer.lines);
    writeFound(out, answer.words);
    writeFound(out, answer.codes);
}

void read(WireReader& in, MediaFailed& answer, const AnswerBounds&)
{
    const std::uint8_t failure = in.u8();
    // Checked before the cast. The range rests on these two being the lowest and highest failures;
    // one added outside them would be refused here.
    if (failure < static_cast<std::uint8_t>(MediaFailure::undecodableImage)
        || failure > static_cast<std::uint8_t>(MediaFailure::encodingFailed))
        throw MalformedMessage("A failure of an unknown kind");
    answer.failure = static_cast<MediaFailure>(failure);
    answer.description = in.text(MediaLimits::descriptionBytes);
}
void read(WireReader& in, ThumbnailFiles& answer, const AnswerBounds& bounds)
{
    answer.preview = in.blob(MediaLimits::thumbnailFileBytes);
    answer.card = in.blob(MediaLimits::thumbnailFileBytes);
    answer.row = in.blob(MediaLimits::thumbnailFileBytes);
    // The row picture has a fixed size limit whatever the request, so it is read against a changed
    // copy of the bounds; a side of 64 would allow 4096 pixels.
    AnswerBounds row = bounds;
    row.pictureSide = MediaLimits::rowThumbnailSide;
    row.picturePixels = static_cast<std::int64_t>(MediaLimits::rowThumbnailSide) * MediaLimits::rowThumbnailSide;
    answer.rowPicture = readPicture(in, row);
}
void read(WireReader&, DecodedPicture&, const AnswerBounds&)
{
    // Read from the end of the body instead (decodedPicture).
}
void read(WireReader&, NoFact&, const AnswerBounds&)
{
}
void read(WireReader& in, PageCount& answer, const AnswerBounds&)
{
    // Zero pages is refused; CountPages may be answered with NoFact instead.
    answer.pages = in.i32Within(1, std::numeric_limits<std::int32_t>::max());
}
void read(WireReader& in, PictureText& answer, const AnswerBounds&)
{
    answer.text = in.text(MediaLimits::recognisedTextBytes);
}
void read(WireReader& in, PictureLayout& answer, const AnswerBounds& bounds)
{
    answer.lines = readFound(in, bounds);
    answer.words = readFound(in, bounds);
    answer.codes = readFound(in, bounds);
}

DecodedPicture decodedPicture(const std::vector<std::uint8_t>& body, const AnswerBounds& bounds, const FileDescriptor& rows)
{
    WireReader in(body);
    const std::int32_t width = in.i32();
    const std::int32_t height = in.i32();
    in.finish();
    // The size is checked before it decides how many bytes to take from the memory file.
    const PictureSize size = checkedSize(width, height, bounds);
    if (!rows.isOpen())
        throw MalformedMessage("A picture answer without its rows");
    std::optional<std::vector<std::uint8_t>> pixels =
        sealedMemoryFileBytes(rows, static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    if (!pixels)
        throw MalformedMessage("A picture's rows are not a sealed memory file of exactly its rows");
    return DecodedPicture{bitmapOf(size, std::move(*pixels))};
}

// What one type of request permits: the mask of answer kinds and the longest body.
struct Allowed {
    std::uint32_t kinds;
    std::size_t bodyBytes;
};

constexpr std::uint32_t failed = bit<MediaFailed>();
constexpr std::size_t failureBytes = MediaLimits::descriptionBytes + 16;
// The largest ThumbnailFiles body: three files at their limit with 8 bytes each beside them, and a
// row picture of full size.
constexpr std::size_t thumbnailBytes =
    3 * (MediaLimits::thumbnailFileBytes + 8) + pictureBytes(std::int64_t{MediaLimits::rowThumbnailSide} * MediaLimits::rowThumbnailSide);

// A picture's body is its size; its rows come in a memory file of their own.
Allowed pictureOrNothing()
{
    // A failure is the longest of the three bodies, so its length serves as the bound: the
    // picture's takes 8 bytes and NoFact's none.
    return {failed | bit<DecodedPicture>() | bit<NoFact>(), failureBytes};
}

// Every request may fail; each allows its own answers besides.
Allowed allowed(const RenderThumbnails&)
{
    return {failed | bit<ThumbnailFiles>(), thumbnailBytes};
}
Allowed allowed(const RenderFileThumbnails&)
{
    return {failed | bit<ThumbnailFiles>(), thumbnailBytes};
}
Allowed allowed(const ReadThumbnail&)
{
    return pictureOrNothing();
}
Allowed allowed(const DecodePicture&)
{
    return pictureOrNothing();
}
Allowed allowed(const FilePicture&)
{
    return pictureOrNothing();
}
Allowed allowed(const CountPages&)
{
    return {failed | bit<PageCount>() | bit<NoFact>(), failureBytes};
}
Allowed allowed(const RecognizeText&)
{
    return {failed | bit<PictureText>(), MediaLimits::recognisedTextBytes + 8};
}
Allowed allowed(const AnalyzeImage&)
{
    return {failed | bit<PictureLayout>(), MediaLimits::layoutBytes};
}

} // namespace

std::vector<std::uint8_t> packedRows(const RGBABitmap& bitmap)
{
    const auto rowBytes = static_cast<std::size_t>(bitmap.width) * 4;
    if (hasPackedRows(bitmap))
        return bitmap.pixels;
    // Copies only the pixels of each row. A bitmap 3 wide with 16 bytes per row has 4 of padding:
    // 12 bytes go from offsets 0, 16, 32 to 0, 12, 24.
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(bitmap.height));
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        std::memcpy(rows.data() + rowBytes * static_cast<std::size_t>(row),
                    bitmap.pixels.data() + bitmap.bytesPerRow * static_cast<std::size_t>(row), rowBytes);
    }
    return rows;
}

AnswerBounds answerBounds(const MediaRequest& request)
{
    // The request's type picks the overload, so a new request without one does not compile.
    const Allowed allowedAnswers = std::visit([](const auto& alternative) { return allowed(alternative); }, request);
    AnswerBounds bounds{allowedAnswers.kinds, allowedAnswers.bodyBytes};
    if (const auto* read = std::get_if<ReadThumbnail>(&request))
        bounds.pictureSide = read->largestSide;
    else if (const auto* file = std::get_if<FilePicture>(&request))
        bounds.pictureSide = file->pixelSize;
    else if (std::holds_alternative<DecodePicture>(request))
        bounds.pictureSide = std::numeric_limits<std::int32_t>::max();
    // DecodePicture names no side, so a fixed pixel count bounds it. For the others the square of
    // the side is enough: 256 gives 65536 pixels.
    bounds.picturePixels = std::holds_alternative<DecodePicture>(request)
        ? MediaLimits::picturePixels
        : static_cast<std::int64_t>(bounds.pictureSide) * bounds.pictureSide;
    // Found boxes must lie within the width and height that the request itself gives.
    if (const auto* analysis = std::get_if<AnalyzeImage>(&request)) {
        bounds.layoutWidth = analysis->width;
        bounds.layoutHeight = analysis->height;
    }
    return bounds;
}

std::uint32_t answerKind(const MediaAnswer& answer)
{
    return kindOf(answer);
}

EncodedAnswer encodedAnswer(MediaAnswer answer)
{
    EncodedAnswer encoded;
    WireWriter out;
    std::visit(
        [&]<typename Answer>(Answer& alternative) {
            if constexpr (std::is_same_v<Answer, DecodedPicture>) {
                RGBABitmap& bitmap = alternative.bitmap;
                // Pixels already packed are moved, not copied; width and height stay readable for
                // the lines below.
                encoded.rows = hasPackedRows(bitmap) ? std::move(bitmap.pixels) : packedRows(bitmap);
                out.i32(bitmap.width);
                out.i32(bitmap.height);
            } else {
                write(out, alternative);
            }
        },
        answer);
    encoded.rest = std::move(out.bytes());
    return encoded;
}

MediaAnswer decodedAnswer(std::uint32_t kind, std::vector<std::uint8_t> body, const AnswerBounds& bounds, const FileDescriptor& rows)
{
    // The range test comes first, because shifting a 32-bit value by 32 or more is undefined.
    if (kind >= 32 || (bounds.kinds & (1U << kind)) == 0)
        throw MalformedMessage("An answer the request does not allow");
    if (body.size() > bounds.bodyBytes)
        throw MalformedMessage("An answer longer than the request allows");
    // Branches off before the descriptor test, as this is the one answer that must come with a
    // descriptor.
    if (kind == answerKind(DecodedPicture{}))
        return decodedPicture(body, bounds, rows);
    if (rows.isOpen())
        throw MalformedMessage("An answer came with a descriptor");
    WireReader in(body);
    MediaAnswer answer = alternativeOfKind<MediaAnswer>(kind, [&](auto& alternative) { read(in, alternative, bounds); });
    // Follows the last field, so that a body with bytes left over is not taken for a good answer.
    in.finish();
    return answer;
}

} // namespace tavlo
