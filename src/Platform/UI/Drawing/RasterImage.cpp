// Reading pixels and PNG bytes through QImage.
#include "Platform/UI/Drawing/RasterImage.h"

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/QtRasterImage.h"

#include <QBuffer>
#include <QByteArray>

#include <stdexcept>
#include <string>

namespace tavlo::ui {

// Implements the raster image over a shared, constant QImage: size and pixel queries read it in
// place, while the conversions to a view image and to PNG bytes build new data from it. Decoding
// goes the other way, wrapping a new QImage in storage. A default-constructed image holds a null
// QImage, so its size is 0 × 0 and each pixel query throws.
RasterImage::RasterImage() : storage_(std::make_shared<const Storage>())
{
}

int RasterImage::width() const
{
    return storage_->image.width();
}

int RasterImage::height() const
{
    return storage_->image.height();
}

PixelColor RasterImage::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw std::out_of_range("The pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the "
                                + std::to_string(width()) + " × " + std::to_string(height()) + " image");
    // QColor carries straight alpha, so a premultiplied image is divided back by its alpha here;
    // at low alpha the channels may be rounded.
    QColor color = storage_->image.pixelColor(x, y);
    return {color.red(), color.green(), color.blue(), color.alpha()};
}

Image RasterImage::image() const
{
    return Image::fromBitmap(std::make_shared<const RGBABitmap>(bitmapOf(storage_->image)));
}

std::vector<std::uint8_t> RasterImage::encodePNG() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    storage_->image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

RasterImage RasterImage::decodePNG(const std::vector<std::uint8_t>& bytes)
{
    QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
    if (image.isNull())
        throw ImageError("The bytes are not a PNG image");
    // Decoded images get one premultiplied 8-bit format whatever the PNG held.
    return rasterImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace tavlo::ui
