/*
 * Makes picture and PDF bytes for tests and tells where the mark lies in a decoded bitmap. A
 * bitmap, drawn text or noise becomes a libvips image, which a saver picked by suffix turns into
 * bytes; BMP and PPM are written by hand. PDFs are put together as text with counted offsets,
 * while exiftool and qpdf change finished files in temporary folders. The public functions that
 * reach libvips call ImagingLibrary::prepare first, and the private helpers count on that.
 */
#include "MediaFixtures/MediaFixtures.h"

#include "Platform/Imaging/ImagingLibrary.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include <vips/vips.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

// Leaks inside the encoder, font and recognition libraries, which keep process-wide caches they
// never free; leaks of our own code still fail the suites that use these fixtures.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this hook up by its C name and reads one pattern per line.
    return "leak:libx265.so\n"
           "leak:libfontconfig.so\n"
           "leak:libtesseract.so\n";
}

namespace tavlo::testing {
namespace {

// Owns one image of the library.
struct Image {
    // Null when empty or moved from; otherwise one reference, which the destructor drops. The
    // declared moves rule out copies, so no reference is dropped twice.
    VipsImage* image = nullptr;
    Image() = default;
    explicit Image(VipsImage* owned) : image(owned) { }
    Image(Image&& other) noexcept : image(std::exchange(other.image, nullptr)) { }
    Image& operator=(Image&& other) noexcept
    {
        // The image held before goes to the other object and is released with it.
        std::swap(image, other.image);
        return *this;
    }
    ~Image()
    {
        if (image)
            g_object_unref(image);
    }
};

void check(int status, const char* what)
{
    if (status != 0) {
        // The text is copied before the buffer is cleared; libvips appends to that buffer, so a
        // later failure would otherwise repeat this one.
        std::string message = std::string(what) + ": " + vips_error_buffer();
        vips_error_clear();
        throw std::runtime_error(message);
    }
}

template <typename Operation> Image made(const char* what, Operation&& operation)
{
    // The result owns the output before the status is checked, so an image set by a failing
    // operation is still released when check throws.
    Image result;
    check(operation(&result.image), what);
    return result;
}

Bytes saved(VipsImage* image, std::string_view suffix)
{
    void* buffer = nullptr;
    std::size_t length = 0;
    // The suffix is copied because a string_view need not end in a null; the closing nullptr ends
    // the option list.
    check(vips_image_write_to_buffer(image, std::string(suffix).c_str(), &buffer, &length, nullptr), "saving a picture");
    Bytes bytes(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + length);
    // The buffer comes from GLib's allocator, so it goes back through g_free once copied.
    g_free(buffer);
    return bytes;
}

// Straight (not premultiplied) RGBA of the bitmap as a library image.
Image imageOf(const RGBABitmap& bitmap)
{
    // Rows are packed here without padding, as libvips expects of raw memory, whatever bytesPerRow
    // the bitmap has.
    Bytes straight(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const std::uint8_t* source = bitmap.pixels.data() + row * bitmap.bytesPerRow + column * 4;
            std::uint8_t* target = straight.data() + (static_cast<std::size_t>(row) * bitmap.width + column) * 4;
            const unsigned alpha = source[3];
            // Undoes the premultiplication: 64 at alpha 128 gives 64 * 255 / 128 = 127. Alpha 0
            // would divide by zero and becomes black; the cap handles a channel larger than its
            // alpha.
            for (int channel = 0; channel < 3; ++channel)
                target[channel] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, source[channel] * 255u / alpha));
            target[3] = source[3];
        }
    }
    // The copying variant is needed because the pixel buffer dies on return.
    Image image(vips_image_new_from_memory_copy(straight.data(), straight.size(), bitmap.width, bitmap.height, 4, VIPS_FORMAT_UCHAR));
    vips_image_set_int(image.image, "interpretation", VIPS_INTERPRETATION_sRGB);
    return image;
}

Image withoutAlphaFor(Image image, std::string_view suffix)
{
    if (suffix != ".jpg")
        return image;
    // JPEG has no alpha, so the first three bands are kept as they are, without blending: a fully
    // clear pixel comes out black.
    return made("dropping alpha", [&](VipsImage** out) { return vips_extract_band(image.image, out, 0, "n", 3, nullptr); });
}

Image textMask(std::string_view text, int pointSize)
{
    const std::string font = "DejaVu Sans " + std::to_string(pointSize);
    // libvips reads the text as Pango markup, so a literal & or < has to be passed escaped.
    Image mask = made("drawing text",
                      [&](VipsImage** out) { return vips_text(out, std::string(text).c_str(), "font", font.c_str(), "dpi", 72, nullptr); });
    // The drawn mask has bright letters on zero; inverting gives dark letters on white, which the
    // white margin then continues.
    Image dark = made("inverting text", [&](VipsImage** out) { return vips_invert(mask.image, out, nullptr); });
    const int margin = pointSize;
    return made("adding a margin", [&](VipsImage** out) {
        // The canvas grows by the margin on both sides: at 20 points, a 200 × 24 text becomes 240
        // × 64.
        return vips_embed(dark.image, out, margin, margin, vips_image_get_width(dark.image) + 2 * margin,
                          vips_image_get_height(dark.image) + 2 * margin, "extend", VIPS_EXTEND_WHITE, nullptr);
    });
}

Image uchar(const Image& image)
{
    // Clips values to 0..255, which the floating-point noise needs; images already in bytes keep
    // their values.
    return made("casting", [&](VipsImage** out) { return vips_cast_uchar(image.image, out, nullptr); });
}

} // namespace

RGBABitmap solidBitmap(int width, int height, Colour colour)
{
    RGBABitmap bitmap{width, height, static_cast<std::size_t>(width) * 4, {}};
    bitmap.pixels.resize(bitmap.bytesPerRow * height);
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. At alpha
    // 255 the channel is unchanged.
    const auto premultiplied = [&](std::uint8_t channel) { return static_cast<std::uint8_t>((channel * colour.alpha + 127) / 255); };
    for (std::size_t index = 0; index < bitmap.pixels.size(); index += 4) {
        bitmap.pixels[index] = premultiplied(colour.red);
        bitmap.pixels[index + 1] = premultiplied(colour.green);
        bitmap.pixels[index + 2] = premultiplied(colour.blue);
        bitmap.pixels[index + 3] = colour.alpha;
    }
    return bitmap;
}

namespace {

// Formats whose savers the image library blocks with their loaders: written by hand.
Bytes uncommonFormat(const RGBABitmap& bitmap, std::string_view suffix)
{
    // Alpha is left out and the premultiplied colours are written as stored, so a half-clear pixel
    // looks as if laid over black.
    Bytes bytes;
    const auto add = [&](std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); };
    const auto little = [&](std::uint32_t value, int size) {
        for (int index = 0; index < size; ++index)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
    };
    // Rounds a BMP row up to a multiple of four: 5 pixels take 15 bytes, stored as 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(bitmap.width) * 3 + 3) / 4 * 4;
    if (suffix == ".ppm")
        add("P6\n" + std::to_string(bitmap.width) + " " + std::to_string(bitmap.height) + "\n255\n");
    else {
        // A 14-byte file header (total size, reserved, pixel offset 54), then the 40-byte
        // information header: size, one plane, 24 bits per pixel and six zero fields, the first
        // meaning no compression. The positive height is what makes the rows run bottom up.
        add("BM");
        little(static_cast<std::uint32_t>(54 + rowBytes * bitmap.height), 4);
        little(0, 4);
        little(54, 4);
        little(40, 4);
        little(static_cast<std::uint32_t>(bitmap.width), 4);
        little(static_cast<std::uint32_t>(bitmap.height), 4);
        little(1, 2);
        little(24, 2);
        for (int field = 0; field < 6; ++field)
            little(0, 4);
    }
    for (int line = 0; line < bitmap.height; ++line) {
        // BMP rows go from the bottom, blue first, padded to four bytes.
        const int row = suffix == ".ppm" ? line : bitmap.height - 1 - line;
        const std::uint8_t* pixel = bitmap.pixels.data() + row * bitmap.bytesPerRow;
        for (int column = 0; column < bitmap.width; ++column, pixel += 4) {
            if (suffix == ".ppm")
                bytes.insert(bytes.end(), {pixel[0], pixel[1], pixel[2]});
            else
                bytes.insert(bytes.end(), {pixel[2], pixel[1], pixel[0]});
        }
        if (suffix != ".ppm")
            bytes.resize(bytes.size() + rowBytes - static_cast<std::size_t>(bitmap.width) * 3);
    }
    return bytes;
}

} // namespace

Bytes encoded(const RGBABitmap& bitmap, std::string_view suffix)
{
    if (suffix == ".bmp" || suffix == ".ppm")
        return uncommonFormat(bitmap, suffix);
    // Needed before the first libvips call; the hand-written formats above do without it.
    ImagingLibrary::prepare();
    const Image image = withoutAlphaFor(imageOf(bitmap), suffix);
    return saved(image.image, suffix);
}

Bytes markedPicture(int width, int height, std::string_view suffix)
{
    RGBABitmap bitmap = solidBitmap(width, height, Colour{230, 230, 230});
    const int side = width / 4;
    // The height bound matters for flat pictures: at 400 × 50 the side is 100, but only 50 rows
    // exist.
    for (int row = 0; row < side && row < height; ++row) {
        std::uint8_t* pixel = bitmap.pixels.data() + row * bitmap.bytesPerRow;
        // Clears alpha along with the colours, so the loop below must restore it, or the square
        // would be transparent instead of black.
        std::fill(pixel, pixel + side * 4, std::uint8_t{0});
        for (int column = 0; column < side; ++column)
            pixel[column * 4 + 3] = 255;
    }
    return encoded(bitmap, suffix);
}

Bytes textPicture(std::string_view text, int pointSize, std::string_view suffix)
{
    ImagingLibrary::prepare();
    const Image picture = uchar(textMask(text, pointSize));
    return saved(picture.image, suffix);
}

Bytes textPictureOfSize(std::string_view text, int pointSize, int width, int height, std::string_view suffix)
{
    ImagingLibrary::prepare();
    const Image mask = textMask(text, pointSize);
    const Image canvas = made("placing text", [&](VipsImage** out) {
        return vips_gravity(mask.image, out, VIPS_COMPASS_DIRECTION_CENTRE, width, height, "extend", VIPS_EXTEND_WHITE, nullptr);
    });
    const Image picture = uchar(canvas);
    return saved(picture.image, suffix);
}

Bytes textPictureTaggedSideways(std::string_view text, int pointSize)
{
    ImagingLibrary::prepare();
    const Image picture = uchar(textMask(text, pointSize));
    // Orientation 6 means "turn a quarter clockwise to show": store it turned the other way.
    const Image turned = made("turning", [&](VipsImage** out) { return vips_rot(picture.image, out, VIPS_ANGLE_D270, nullptr); });
    // The tag is added to the finished JPEG. A 240 × 64 text is stored as 64 × 240, and the
    // viewer's clockwise quarter completes the full turn.
    return withOrientation(saved(turned.image, ".jpg"), 6);
}

Bytes noisePicture(int width, int height, std::string_view suffix, int channels)
{
    ImagingLibrary::prepare();
    // 1 is grey, 2 grey with alpha, 3 colour, 4 colour with alpha: an even count means that the
    // last band is alpha.
    const bool grey = channels <= 2;
    const bool alpha = channels % 2 == 0;
    std::vector<Image> bands;
    for (int band = 0; band < channels; ++band) {
        Image noise = made("noise", [&](VipsImage** out) {
            // A fixed seed per band repeats the same picture on every run, while the differing
            // seeds keep the bands from being equal, which would look grey.
            return vips_gaussnoise(out, width, height, "mean", 128.0, "sigma", 60.0, "seed", band + 7, nullptr);
        });
        // The alpha band stays sharp, so that it reaches clear and opaque as well.
        if (alpha && band == channels - 1)
            bands.push_back(std::move(noise));
        else
            bands.push_back(made("blurring", [&](VipsImage** out) { return vips_gaussblur(noise.image, out, 3.0, nullptr); }));
    }
    // Borrowed pointers for the C call; the bands vector keeps ownership and must outlive the
    // join.
    std::vector<VipsImage*> parts;
    for (const Image& band : bands)
        parts.push_back(band.image);
    Image joined = made("joining bands", [&](VipsImage** out) { return vips_bandjoin(parts.data(), out, channels, nullptr); });
    Image picture = uchar(joined);
    // Tells the saver how to read the bands: in grey the second is alpha, in sRGB the fourth.
    vips_image_set_int(picture.image, "interpretation", grey ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB);
    return saved(picture.image, suffix);
}

Bytes withOrientation(const Bytes& jpeg, int orientation)
{
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder / "tagged.jpg";
    writeFile(file, jpeg);
    // With #= exiftool takes the raw number instead of the orientation's name; -overwrite_original
    // leaves no backup copy.
    standardOutputOf({"exiftool", "-q", "-overwrite_original", "-Orientation#=" + std::to_string(orientation), file.string()});
    return readFile(file);
}

Bytes pngHeaderClaiming(std::uint32_t width, std::uint32_t height)
{
    // A real small PNG, its IHDR rewritten to claim the size (and its checksum fixed).
    Bytes png = encoded(solidBitmap(1, 1, Colour{0, 0, 0}), ".png");
    // PNG stores numbers high byte first: 30000 becomes 00 00 75 30.
    const auto bigEndian = [&](std::size_t offset, std::uint32_t value) {
        for (int index = 0; index < 4; ++index)
            png[offset + index] = static_cast<std::uint8_t>(value >> (24 - 8 * index));
    };
    // Eight signature bytes, a four-byte length and the four-byte chunk type put the width at 16
    // and the height at 20.
    bigEndian(16, width);
    bigEndian(20, height);
    // CRC-32 over the chunk's type and its 13 data bytes, offsets 12 to 28; the length is not
    // covered. It must run after the size is written, or a reader would reject the header for its
    // checksum instead of its size.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t index = 12; index < 29; ++index) {
        crc ^= png[index];
        // The subtraction yields all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only then.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    bigEndian(29, crc ^ 0xFFFFFFFFu);
    return png;
}

Bytes truncated(const Bytes& bytes)
{
    // Rounds down, so 7 bytes leave 3, and empty input stays empty.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}

namespace {

// The objects, numbered from 1, as a PDF file with its cross-reference table; object 1 is the
// catalogue.
Bytes assembledPDF(const std::vector<std::string>& objects)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        // Taken before the object is appended, since the table must point at its first byte: 9 for
        // object 1, right after the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table also counts object 0, the head of the free list, hence one more than the objects
    // given.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        // An entry must be exactly 20 bytes, with the space before the newline included; the 21st
        // holds the terminating null.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return Bytes(pdf.begin(), pdf.end());
}

} // namespace

Bytes pdfDocument(int pages, double width, double height, int rotation)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Objects 1 and 2 are the catalogue and page tree, then each page is followed by its contents:
    // two pages are 3 and 5, with contents 4 and 6. The pushes below must keep this order.
    for (int page = 0; page < pages; ++page)
        kids += std::to_string(3 + 2 * page) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    std::ostringstream mark;
    const double side = width / 4;
    // PDF coordinates start at the bottom left, so the square begins at height - side: on a 200 ×
    // 100 page, a side of 50 starts at y = 50.
    mark << "0 0 0 rg 0 " << (height - side) << ' ' << side << ' ' << side << " re f\n";
    for (int page = 0; page < pages; ++page) {
        std::ostringstream dictionary;
        dictionary << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << width << ' ' << height << "] /Rotate " << rotation << " /Contents "
                   << 4 + 2 * page << " 0 R >>";
        objects.push_back(dictionary.str());
        objects.push_back("<< /Length " + std::to_string(mark.str().size()) + " >>\nstream\n" + mark.str() + "endstream");
    }
    return assembledPDF(objects);
}

Bytes pdfWithText(std::string_view text, double width, double height)
{
    std::ostringstream line;
    // On a 400 × 100 page this is size 25 starting at (20, 50). The text enters a PDF string
    // literal as given, so a backslash or unbalanced parenthesis would be read as syntax.
    line << "BT /F1 " << height / 4 << " Tf " << width / 20 << ' ' << height / 2 << " Td (" << text << ") Tj ET\n";
    std::ostringstream page;
    page << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << width << ' ' << height
         << "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>";
    return assembledPDF({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page.str(),
                         "<< /Length " + std::to_string(line.str().size()) + " >>\nstream\n" + line.str() + "endstream",
                         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

Bytes rotatedByQpdf(const Bytes& pdf, int degrees)
{
    const TemporaryDirectory folder;
    writeFile(folder / "in.pdf", pdf);
    // qpdf adds a signed angle to the page's rotation but sets an unsigned one outright; a
    // negative number brings its own sign.
    const std::string angle = (degrees >= 0 ? "+" : "") + std::to_string(degrees);
    standardOutputOf({"qpdf", (folder / "in.pdf").string(), "--rotate=" + angle, (folder / "out.pdf").string()});
    return readFile(folder / "out.pdf");
}

Bytes encryptedByQpdf(const Bytes& pdf, const std::string& userPassword)
{
    const TemporaryDirectory folder;
    writeFile(folder / "in.pdf", pdf);
    // 256 is the key length in bits, and the lone -- ends the encryption options before the file
    // names.
    standardOutputOf(
        {"qpdf", "--encrypt", userPassword, "owner-secret", "256", "--", (folder / "in.pdf").string(), (folder / "out.pdf").string()});
    return readFile(folder / "out.pdf");
}

Bytes readFile(const std::filesystem::path& file)
{
    // A file that cannot be opened gives empty bytes, not an exception.
    std::ifstream stream(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& file, const Bytes& bytes)
{
    // Replaces existing content; the stream closes on return, so a tool started next finds the
    // bytes written out.
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Corner darkCorner(const RGBABitmap& bitmap)
{
    // Samples a little inside the edges: at 160 × 80 the inset is 5, giving columns 5 and 154 and
    // rows 5 and 74.
    const int inset = std::max(1, std::min(bitmap.width, bitmap.height) / 16);
    const auto isDark = [&](int column, int row) {
        const std::uint8_t* pixel = bitmap.pixels.data() + row * bitmap.bytesPerRow + column * 4;
        // Dark means an average below 64; alpha is not looked at, so a clear premultiplied pixel
        // counts as dark.
        return pixel[0] + pixel[1] + pixel[2] < 3 * 64;
    };
    const int right = bitmap.width - 1 - inset;
    const int bottom = bitmap.height - 1 - inset;
    // The first dark corner wins, so an entirely dark bitmap reports topLeft.
    if (isDark(inset, inset))
        return Corner::topLeft;
    if (isDark(right, inset))
        return Corner::topRight;
    if (isDark(inset, bottom))
        return Corner::bottomLeft;
    if (isDark(right, bottom))
        return Corner::bottomRight;
    return Corner::none;
}

} // namespace tavlo::testing
