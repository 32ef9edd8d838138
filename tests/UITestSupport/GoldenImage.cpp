// Golden comparison pixel by pixel.
#include "UITestSupport/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector rather than an error, so the caller
    // checks that the golden exists first.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // An ofstream does not create missing folders, so a golden in a new directory needs this
    // first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

void expectMatchesGolden(const ui::RasterImage& image, const std::filesystem::path& golden, int tolerance, int allowedPixels)
{
    const char* update = std::getenv("TAVLO_UPDATE_GOLDENS");
    // Only the exact value "1" rewrites the golden; any other value, such as "true", still
    // compares. The early return means nothing is compared in an updating run.
    if (update != nullptr && std::string(update) == "1") {
        writeFile(golden, image.encodePNG());
        std::cout << "Wrote the golden " << golden << "\n";
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << "The golden " << golden << " is missing; make it with TAVLO_UPDATE_GOLDENS=1";
    ui::RasterImage expected = ui::RasterImage::decodePNG(readFile(golden));
    // Called only inside assertion messages, which GoogleTest evaluates on failure, so a passing
    // comparison writes no file.
    auto saveActual = [&] {
        std::filesystem::path actual = std::filesystem::current_path() / (golden.stem().string() + ".actual.png");
        writeFile(actual, image.encodePNG());
        return actual;
    };
    // Both sizes must match before the loops below, which use the render's bounds to index both
    // images. A fatal assertion returns from this function only; the calling test carries on.
    ASSERT_EQ(image.width(), expected.width()) << "The render differs in size from " << golden << "; see " << saveActual();
    ASSERT_EQ(image.height(), expected.height()) << "The render differs in size from " << golden << "; see " << saveActual();
    int differing = 0;
    std::string first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ui::PixelColor a = image.pixel(x, y);
            ui::PixelColor b = expected.pixel(x, y);
            // Each channel is judged alone, with the limit included: at tolerance 8, reds of 200
            // and 208 match, while 200 and 209 make the pixel count once, however many channels
            // are off.
            if (std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance && std::abs(a.blue - b.blue) <= tolerance
                && std::abs(a.alpha - b.alpha) <= tolerance)
                continue;
            if (differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_LE(differing, allowedPixels) << differing << " pixels differ from " << golden << " by more than " << tolerance
                                        << ", the first at " << first << "; see " << saveActual()
                                        << " (regenerate with TAVLO_UPDATE_GOLDENS=1 if the change is meant)";
}

} // namespace tavlo::testing
