/*
 * Wraps a bitmap's memory without copying it, or decodes an encoded file into premultiplied
 * pixels.
 */
#include "Platform/UI/Drawing/QtImage.h"

namespace tavlo::ui {

QImage decodedImage(const Image& image)
{
    if (const RGBABitmap* bitmap = image.bitmap())
        return QImage(bitmap->pixels.data(), bitmap->width, bitmap->height, static_cast<qsizetype>(bitmap->bytesPerRow),
                      QImage::Format_RGBA8888_Premultiplied);
    QImage read = QImage::fromData(image.bytes().data(), static_cast<int>(image.bytes().size()));
    // Converting a null image gives a null image, so failed decoding passes through.
    return read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace tavlo::ui
