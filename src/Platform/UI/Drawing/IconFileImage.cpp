/*
 * Turns an icon file into a square bitmap: the file is read into memory under a size limit, its
 * bytes are taken for SVG or for a raster picture, and the matching routine fits them into the
 * square. Both routines give premultiplied RGBA, so the last conversion sees a single pixel
 * format. A failure at any step travels on as an empty optional or a null image and ends as no
 * result.
 */
#include "Platform/UI/Drawing/IconFileImage.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/UI/Drawing/QtRasterImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

namespace tavlo::ui {
namespace {

std::optional<QByteArray> regularFileBytes(const std::filesystem::path& file)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would block. The checks below ask the
    // open descriptor, not the path, so they concern the very file that is read.
    const FileDescriptor descriptor = FileDescriptor::open(file, O_RDONLY | O_NONBLOCK);
    struct stat status { };
    if (!descriptor.isOpen() || fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::size_t>(status.st_size) > maximumIconFileBytes)
        return std::nullopt;
    // The limit is passed again because the file may have grown since its size was asked.
    const std::optional<std::vector<std::uint8_t>> bytes = readAll(descriptor.get(), maximumIconFileBytes);
    if (!bytes || bytes->empty())
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

bool isSVG(const std::filesystem::path& file, const QByteArray& bytes)
{
    const std::string extension = file.extension().string();
    // The name counts as well as the content: the compressed bytes of an .svgz file match neither
    // prefix.
    return extension == ".svg" || extension == ".svgz" || bytes.startsWith("<svg") || bytes.startsWith("<?xml");
}

QImage renderedSVG(const QByteArray& bytes, int pixels)
{
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid())
        return {};
    QImage image(pixels, pixels, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // A drawing without a size of its own takes the whole square. Otherwise its proportions hold:
    // 200 by 100 in a square of 64 becomes 64 by 32, drawn 16 down from the top.
    QSizeF drawn = renderer.defaultSize().isEmpty() ? QSizeF(pixels, pixels) : QSizeF(renderer.defaultSize());
    drawn.scale(pixels, pixels, Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF((pixels - drawn.width()) / 2, (pixels - drawn.height()) / 2), drawn));
    return image;
}

QImage decodedRaster(QByteArray bytes, int pixels)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // The reader can give the size without decoding the pixels, so an oversized picture is refused
    // before memory is spent on it.
    const QSize size = reader.size();
    // A picture that claims more pixels than a large icon could need is not decoded at all.
    if (!size.isValid() || size.width() > 4 * maximumIconPixels || size.height() > 4 * maximumIconPixels)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() != pixels || image.height() != pixels) {
        // Small pictures are enlarged too; the side left short is filled with transparent margins.
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage square(pixels, pixels, QImage::Format_RGBA8888_Premultiplied);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.drawImage(QPoint((pixels - image.width()) / 2, (pixels - image.height()) / 2), image);
        painter.end();
        return square;
    }
    return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

} // namespace

std::optional<RGBABitmap> iconFileImage(const std::filesystem::path& file, int pixels)
{
    if (pixels <= 0 || pixels > maximumIconPixels)
        return std::nullopt;
    std::optional<QByteArray> bytes = regularFileBytes(file);
    if (!bytes)
        return std::nullopt;
    const QImage image = isSVG(file, *bytes) ? renderedSVG(*bytes, pixels) : decodedRaster(std::move(*bytes), pixels);
    if (image.isNull())
        return std::nullopt;
    return bitmapOf(image);
}

} // namespace tavlo::ui
