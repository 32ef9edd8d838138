#include "Platform/Imaging/ImageSource.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Imaging/ImagingLibrary.h"
#include "Platform/Imaging/JPEGDecoding.h"
#include "Platform/Imaging/PNGDecoding.h"
#include "Platform/Imaging/VipsBitmap.h"
#include "Platform/Imaging/VipsReference.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace tavlo {
namespace {

// The loaders stop at a truncated file instead of filling the rest in grey.
constexpr const char* loaderOptions = "fail_on=truncated";

// The loaders a picture may reach, by the names of their source forms. Each is asked whether the
// bytes are its format, and only the one that says so reads them: the library's own choice of a
// loader would first ask every loader it has, ImageMagick's among them, blocked or not, and
// ImageMagick sets itself up (its configuration, its coders) to answer.
constexpr std::array<const char*, 6> allowedLoaders{"pngload_source",  "jpegload_source", "gifload_source",
                                                    "tiffload_source", "webpload_source", "heifload_source"};

// The header alone is read here; pixels follow when the image is computed. Sequential access lets
// the loader stream rows instead of decoding the whole picture first.
VipsImageReference loadImage(VipsSource* source, VipsAccess access = VIPS_ACCESS_SEQUENTIAL)
{
    for (const char* loader : allowedLoaders) {
        if (vips_foreign_is_a_source(loader, source))
            return vipsResult([&](VipsImage** out) {
                return vips_call(loader, source, out, "access", access, "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr);
            });
    }
    return {};
}

enum class Format { png, jpeg, heif, other };

Format formatOf(VipsImage* header)
{
    const char* loader = nullptr;
    if (vips_image_get_typeof(header, VIPS_META_LOADER) == 0 || vips_image_get_string(header, VIPS_META_LOADER, &loader) != 0
        || loader == nullptr)
        return Format::other;
    const std::string_view name(loader);
    if (name.starts_with("pngload"))
        return Format::png;
    if (name.starts_with("jpegload"))
        return Format::jpeg;
    if (name.starts_with("heifload"))
        return Format::heif;
    return Format::other;
}

} // namespace

struct ImageSource::State {
    VipsReference<VipsSource> source;
    VipsImageReference header;
    Format format = Format::other;
    // The bytes of a source made from memory, which its maker keeps alive; empty for a file.
    std::span<const std::uint8_t> bytes;
};

std::optional<ImageSource> ImageSource::opened(VipsSource* source, std::span<const std::uint8_t> bytes)
{
    auto state = std::make_unique<State>();
    state->source = VipsReference<VipsSource>(source);
    if (!state->source)
        return std::nullopt;
    state->header = loadImage(state->source.get());
    if (!state->header) {
        vips_error_clear();
        return std::nullopt;
    }
    state->format = formatOf(state->header.get());
    state->bytes = bytes;
    return ImageSource(std::move(state));
}

std::optional<ImageSource> ImageSource::fromBytes(std::span<const std::uint8_t> bytes)
{
    ImagingLibrary::prepare();
    if (bytes.empty())
        return std::nullopt;
    return opened(vips_source_new_from_memory(bytes.data(), bytes.size()), bytes);
}

std::optional<ImageSource> ImageSource::fromFile(const std::filesystem::path& file)
{
    ImagingLibrary::prepare();
    const FileDescriptor descriptor = FileDescriptor::open(file, O_RDONLY | O_NONBLOCK);
    struct stat status { };
    if (!descriptor.isOpen() || fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // The library keeps a duplicate of the descriptor for as long as the source lives.
    return opened(vips_source_new_from_descriptor(descriptor.get()), {});
}

ImageSource::ImageSource(std::unique_ptr<State> state) : state_(std::move(state))
{
}
ImageSource::ImageSource(ImageSource&&) noexcept = default;
ImageSource& ImageSource::operator=(ImageSource&&) noexcept = default;
ImageSource::~ImageSource() = default;

std::int64_t ImageSource::storedWidth() const
{
    return vips_image_get_width(state_->header.get());
}

std::int64_t ImageSource::storedHeight() const
{
    return vips_image_get_height(state_->header.get());
}

int ImageSource::orientation() const
{
    const int value = vips_image_get_orientation(state_->header.get());
    return value >= 1 && value <= 8 ? value : 1;
}

bool ImageSource::fitsPixelBudget() const
{
    return storedWidth() * storedHeight() <= ImagingLibrary::pixelBudget;
}

std::optional<RGBABitmap> ImageSource::thumbnail(int maxPixelSize) const
{
    if (!fitsPixelBudget())
        return std::nullopt;
    const int size = std::max(maxPixelSize, 1);
    VipsImageReference thumbnail;
    if (state_->format == Format::heif) {
        // The image itself, never the smaller picture a HEIF file may carry beside it.
        const VipsImageReference image = loadImage(state_->source.get());
        if (!image)
            return std::nullopt;
        thumbnail = vipsResult(
            [&](VipsImage** out) { return vips_thumbnail_image(image.get(), out, size, "height", size, "size", VIPS_SIZE_DOWN, nullptr); });
    } else {
        thumbnail = vipsResult([&](VipsImage** out) {
            return vips_thumbnail_source(state_->source.get(), out, size, "height", size, "size", VIPS_SIZE_DOWN, "option_string",
                                         loaderOptions, nullptr);
        });
    }
    if (!thumbnail)
        return std::nullopt;
    return bitmapOfImage(thumbnail.get());
}

std::optional<RGBABitmap> ImageSource::decode() const
{
    if (!fitsPixelBudget())
        return std::nullopt;
    // Upright PNGs and JPEGs in memory, the pictures copied most, are decoded straight into the
    // bitmap; the library's path below takes every other picture and any the direct decoders
    // decline.
    if (!state_->bytes.empty() && orientation() == 1) {
        std::optional<RGBABitmap> direct;
        if (state_->format == Format::png)
            direct = decodeCommonPNG(state_->bytes);
        else if (state_->format == Format::jpeg)
            direct = decodeCommonJPEG(state_->bytes);
        if (direct)
            return direct;
    }
    // Turning a picture upright reads its rows out of order.
    const VipsImageReference image = loadImage(state_->source.get(), VIPS_ACCESS_RANDOM);
    if (!image)
        return std::nullopt;
    const VipsImageReference upright = vipsResult([&](VipsImage** out) { return vips_autorot(image.get(), out, nullptr); });
    if (!upright)
        return std::nullopt;
    return bitmapOfImage(upright.get());
}

} // namespace tavlo
