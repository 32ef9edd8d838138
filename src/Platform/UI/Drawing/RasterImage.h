// Pixels drawn offscreen (OffscreenRenderer.h): width and height in device pixels, each pixel's
// colour as 8-bit sRGB channels with straight alpha, and PNG encoding for snapshots and goldens;
// or the pixels as an image views draw without decoding.
// Cheap to copy: copies share the pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tavlo::ui {

class Image;

struct PixelColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;

    bool operator==(const PixelColor&) const = default;
};

class RasterImage {
public:
    RasterImage();

    int width() const;
    int height() const;
    // Throws std::out_of_range outside the image.
    PixelColor pixel(int x, int y) const;

    std::vector<std::uint8_t> encodePNG() const;
    // The pixels as an image a view draws as they are (no encoding to decode on every draw).
    Image image() const;
    // Throws ImageError (Image.h) when the bytes are not a PNG image.
    static RasterImage decodePNG(const std::vector<std::uint8_t>& bytes);

    struct Storage;
    explicit RasterImage(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) { }
    const Storage& storage() const { return *storage_; }

private:
    std::shared_ptr<const Storage> storage_;
};

} // namespace tavlo::ui
