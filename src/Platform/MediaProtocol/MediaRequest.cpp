/*
 * Turns a request into a frame's kind and body, and back. The type held in the variant selects the
 * write overload; on the way back the kind selects the type, and its read overload fills the
 * fields. The body carries no field names, so both overloads of a type must handle the same fields
 * in the same order. Ranges are checked on reading alone.
 */
#include "Platform/MediaProtocol/MediaRequest.h"

#include "Platform/MediaProtocol/MediaLimits.h"
#include "Platform/MediaProtocol/WireFormat.h"

#include <limits>

namespace tavlo {
namespace {

// Checks the byte before it becomes an enum value. This relies on the choices being numbered
// without gaps: for DeclaredContent, 1 to 3 pass, while 0 and 4 throw.
template <typename Enum> Enum readChoice(WireReader& in, Enum first, Enum last)
{
    const std::uint8_t value = in.u8();
    if (value < static_cast<std::uint8_t>(first) || value > static_cast<std::uint8_t>(last))
        throw MalformedMessage("A request names a choice it does not have");
    return static_cast<Enum>(value);
}

void write(WireWriter& out, const RenderThumbnails& request)
{
    out.u8(static_cast<std::uint8_t>(request.declared));
}
void write(WireWriter& out, const RenderFileThumbnails& request)
{
    out.u8(request.pdfIfNotPicture ? 1 : 0);
}
void write(WireWriter& out, const ReadThumbnail& request)
{
    out.i32(request.largestSide);
}
// Writes nothing, but must exist: the visit in encodedRequest needs an overload for each
// alternative.
void write(WireWriter&, const DecodePicture&)
{
}
void write(WireWriter& out, const FilePicture& request)
{
    out.i32(request.pixelSize);
}
void write(WireWriter&, const CountPages&)
{
}
void write(WireWriter& out, const RecognizeText& request)
{
    out.text(request.languages);
}
void write(WireWriter& out, const AnalyzeImage& request)
{
    out.text(request.languages);
    out.i32(request.width);
    out.i32(request.height);
}

void read(WireReader& in, RenderThumbnails& request)
{
    request.declared = readChoice(in, DeclaredContent::pdf, DeclaredContent::other);
}
void read(WireReader& in, RenderFileThumbnails& request)
{
    // Every byte but 0 reads as true, though the writer sends only 0 or 1.
    request.pdfIfNotPicture = in.u8() != 0;
}
void read(WireReader& in, ReadThumbnail& request)
{
    request.largestSide = in.i32Within(1, MediaLimits::thumbnailSide);
}
void read(WireReader&, DecodePicture&)
{
}
void read(WireReader& in, FilePicture& request)
{
    request.pixelSize = in.i32Within(1, MediaLimits::filePictureSide);
}
void read(WireReader&, CountPages&)
{
}
void read(WireReader& in, RecognizeText& request)
{
    request.languages = in.text(MediaLimits::languagesBytes);
}
void read(WireReader& in, AnalyzeImage& request)
{
    request.languages = in.text(MediaLimits::languagesBytes);
    request.width = in.i32Within(1, std::numeric_limits<std::int32_t>::max());
    request.height = in.i32Within(1, std::numeric_limits<std::int32_t>::max());
    // Widened before multiplying: 65536 × 65536 is 2^32, too large for 32 bits, while the product
    // of any two 32-bit sides fits in 64.
    if (static_cast<std::int64_t>(request.width) * request.height > MediaLimits::picturePixels)
        throw MalformedMessage("A picture to analyse is larger than the pixel budget");
}

} // namespace

std::uint32_t requestKind(const MediaRequest& request)
{
    return kindOf(request);
}

std::vector<std::uint8_t> encodedRequest(const MediaRequest& request)
{
    WireWriter out;
    std::visit([&](const auto& alternative) { write(out, alternative); }, request);
    return std::move(out.bytes());
}

MediaRequest decodedRequest(std::uint32_t kind, std::span<const std::uint8_t> body)
{
    WireReader in(body);
    MediaRequest request = alternativeOfKind<MediaRequest>(kind, [&](auto& alternative) { read(in, alternative); });
    // Has to follow the read overload, which takes its fields from the same reader.
    in.finish();
    return request;
}

} // namespace tavlo
