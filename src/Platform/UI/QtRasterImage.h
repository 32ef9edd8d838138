// The QImage behind a RasterImage; for the layer's Qt code only.
#pragma once

#include "Platform/UI/RasterImage.h"

#include <QImage>

namespace tavlo::ui {

struct RasterImage::Storage {
    QImage image;
};

inline RasterImage rasterImage(QImage image)
{
    return RasterImage(std::make_shared<const RasterImage::Storage>(RasterImage::Storage{std::move(image)}));
}

} // namespace tavlo::ui
