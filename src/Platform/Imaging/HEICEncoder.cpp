/*
 * Turns an RGBA bitmap with premultiplied alpha into the bytes of a HEIC file, held in memory,
 * using libheif's HEVC encoder. The pixels are first copied into an image of libheif's own, with
 * alpha dropped or undone on the way, then compressed into a context, and the context is last
 * written out through a callback that fills a vector. A libheif object is handed to a smart
 * pointer as soon as its creation succeeds, so an early return with no result frees what was made
 * so far.
 */
#include "Platform/Imaging/HEICEncoder.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace tavlo::HEICEncoder {
namespace {

constexpr const char* encoderPreset = "ultrafast";

struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct EncoderDeleter {
    void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

// Walks by `bytesPerRow`, so padding after a row's last pixel is never looked at, and stops at the
// first alpha other than 255.
bool isOpaque(const RGBABitmap& bitmap)
{
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* pixel = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.bytesPerRow;
        for (std::int32_t column = 0; column < bitmap.width; ++column, pixel += 4) {
            if (pixel[3] != 255)
                return false;
        }
    }
    return true;
}

// The bitmap's pixels in a libheif image: RGB when opaque, else RGBA with straight alpha.
std::unique_ptr<heif_image, ImageDeleter> imageOf(const RGBABitmap& bitmap)
{
    const bool opaque = isOpaque(bitmap);
    const heif_chroma chroma = opaque ? heif_chroma_interleaved_RGB : heif_chroma_interleaved_RGBA;
    const int channels = opaque ? 3 : 4;
    heif_image* created = nullptr;
    if (heif_image_create(bitmap.width, bitmap.height, heif_colorspace_RGB, chroma, &created).code != heif_error_Ok)
        return nullptr;
    std::unique_ptr<heif_image, ImageDeleter> image(created);
    if (heif_image_add_plane(image.get(), heif_channel_interleaved, bitmap.width, bitmap.height, 8).code != heif_error_Ok)
        return nullptr;
    // libheif chooses the stride, which may be more than width times channels, so each target row
    // is found from it.
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    if (plane == nullptr)
        return nullptr;
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* source = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.bytesPerRow;
        std::uint8_t* target = plane + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride);
        for (std::int32_t column = 0; column < bitmap.width; ++column, source += 4, target += channels) {
            const unsigned alpha = source[3];
            for (int channel = 0; channel < 3; ++channel) {
                // Undoes the premultiplication, rounding to nearest: 64 at alpha 128 gives (16320
                // + 64) / 128 = 128. Alpha 0 is copied as it is, since it would divide by zero,
                // and a channel above its alpha, such as 200 at alpha 100, would give 510 and is
                // held to 255.
                target[channel] = alpha == 255 || alpha == 0
                    ? source[channel]
                    : static_cast<std::uint8_t>(std::min(255u, (source[channel] * 255u + alpha / 2) / alpha));
            }
            if (!opaque)
                target[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

// `target` is the vector whose address `encode` passes to heif_context_write; appending keeps the
// output whole even if it comes in several pieces.
heif_error appendToBytes(heif_context*, const void* data, std::size_t size, void* target)
{
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(target);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "Success"};
}

} // namespace

std::optional<std::vector<std::uint8_t>> encode(const RGBABitmap& bitmap, int quality)
{
    if (bitmap.width < 1 || bitmap.height < 1)
        return std::nullopt;
    // Threads that encode at the same time wait here until the one initialisation is done.
    static std::once_flag initialised;
    std::call_once(initialised, [] { heif_init(nullptr); });
    const std::unique_ptr<heif_context, ContextDeleter> context(heif_context_alloc());
    if (!context)
        return std::nullopt;
    heif_encoder* createdEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &createdEncoder).code != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_encoder, EncoderDeleter> encoder(createdEncoder);
    heif_encoder_set_lossy_quality(encoder.get(), quality);
    heif_encoder_set_parameter_string(encoder.get(), "preset", encoderPreset);

    const auto image = imageOf(bitmap);
    if (!image)
        return std::nullopt;
    heif_image_handle* createdHandle = nullptr;
    if (heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, &createdHandle).code != heif_error_Ok)
        return std::nullopt;
    // Held only to be released; the context keeps the encoded image that is written below.
    const std::unique_ptr<heif_image_handle, HandleDeleter> handle(createdHandle);

    heif_writer writer{1, appendToBytes};
    std::vector<std::uint8_t> bytes;
    if (heif_context_write(context.get(), &writer, &bytes).code != heif_error_Ok)
        return std::nullopt;
    return bytes;
}

} // namespace tavlo::HEICEncoder
