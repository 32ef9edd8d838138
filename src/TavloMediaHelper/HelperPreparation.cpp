#include "TavloMediaHelper/HelperPreparation.h"

#include "Platform/Imaging/HEICEncoder.h"
#include "Platform/Imaging/ImageSource.h"
#include "Platform/Imaging/ImagingLibrary.h"
#include "Platform/Imaging/PDFDocument.h"
#include "Platform/Sandbox/PreopenedFiles.h"

#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tavlo {
namespace {

// Where poppler-data puts the renderer's character maps, encodings and Unicode tables.
constexpr std::string_view popplerData = "/usr/share/poppler";
// Bounds of the folders listed, far above what they hold on a desktop.
constexpr std::size_t largestDataFolder = 4096;

// One page with a line in Helvetica, which no PDF embeds: drawing it sets up the renderer's
// global state and fontconfig's configuration and font list.
constexpr std::string_view warmingPage = "%PDF-1.4\n"
                                         "1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj\n"
                                         "2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>> endobj\n"
                                         "3 0 obj <</Type /Page /Parent 2 0 R /MediaBox [0 0 24 24] /Contents 4 0 R"
                                         " /Resources <</Font <</F1 5 0 R>>>>>> endobj\n"
                                         "4 0 obj <</Length 30>> stream\nBT /F1 12 Tf 2 8 Td (Tv) Tj ET\nendstream endobj\n"
                                         "5 0 obj <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> endobj\n"
                                         "trailer <</Root 1 0 R>>\n%%EOF\n";

void warmPictureLibraries()
{
    ImagingLibrary::prepare();
    const RGBABitmap grey{8, 8, 32, std::vector<std::uint8_t>(8 * 32, 128)};
    if (const std::optional<std::vector<std::uint8_t>> heic = HEICEncoder::encode(grey, 80)) {
        if (const std::optional<ImageSource> source = ImageSource::fromBytes(*heic))
            (void)source->decode();
    }
    // The renderer's global state lives while a document does, and is made again, its data
    // folders scanned again, for the next document once none is left: this one stays.
    const std::span page(reinterpret_cast<const std::uint8_t*>(warmingPage.data()), warmingPage.size());
    static const std::optional<PDFDocument> kept = PDFDocument::fromBytes(page);
    if (kept) {
        if (const std::optional<PDFPage> first = kept->page(0))
            (void)first->render(24, 24);
    }
}

// The conversions zbar's QR reader opens for the character sets a code may declare.
void holdCodeConversions()
{
    static std::vector<iconv_t> held;
    std::vector<std::string> sets{"ISO8859-1", "SJIS", "BIG-5", "CP437", "UTF-8"};
    for (int part = 2; part <= 16; ++part)
        sets.push_back("ISO8859-" + std::to_string(part));
    for (const std::string& set : sets) {
        const iconv_t conversion = iconv_open("UTF-8", set.c_str());
        if (conversion != reinterpret_cast<iconv_t>(-1))
            held.push_back(conversion);
    }
}

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// Every font file fontconfig lists; its configuration is never scanned again, as the files it
// would read then cannot be opened.
void openFonts()
{
    FcInit();
    FcConfigSetRescanInterval(nullptr, 0);
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return;
    for (int index = 0; index < fonts->nfont; ++index) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file) == FcResultMatch)
            PreopenedFiles::add(reinterpret_cast<const char*>(file));
    }
}

} // namespace

void prepareForSandbox(const std::filesystem::path& recognitionData)
{
    warmPictureLibraries();
    holdCodeConversions();
    openFonts();
    PreopenedFiles::addFolder(recognitionData, largestDataFolder);
    PreopenedFiles::addFolder(std::filesystem::path(popplerData), largestDataFolder);
    // How many processors are online and how busy they are, which the encoder's and the
    // recognition engine's thread pools read each time they size themselves.
    for (const char* system : {"/sys/devices/system/cpu/online", "/proc/stat", "/proc/loadavg"})
        PreopenedFiles::add(system);
}

} // namespace tavlo
