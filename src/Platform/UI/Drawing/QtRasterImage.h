// The QImage behind a RasterImage; for the layer's Qt code only.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"
#include "Platform/UI/Drawing/RasterImage.h"

#include <QImage>

#include <cstring>

namespace tavlo::ui {

struct RasterImage::Storage {
    QImage image;
};

inline RasterImage rasterImage(QImage image)
{
    return RasterImage(std::make_shared<const RasterImage::Storage>(RasterImage::Storage{std::move(image)}));
}

// The image's pixels in the layout views share (premultiplied RGBA, rows from the top).
inline RGBABitmap bitmapOf(const QImage& image)
{
    const QImage premultiplied = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    RGBABitmap bitmap{premultiplied.width(), premultiplied.height(), static_cast<std::size_t>(premultiplied.width()) * 4, {}};
    bitmap.pixels.resize(bitmap.bytesPerRow * static_cast<std::size_t>(premultiplied.height()));
    for (int row = 0; row < premultiplied.height(); ++row)
        std::memcpy(bitmap.pixels.data() + bitmap.bytesPerRow * static_cast<std::size_t>(row), premultiplied.constScanLine(row),
                    bitmap.bytesPerRow);
    return bitmap;
}

} // namespace tavlo::ui
