// tavlo-app-icons: draws the application's icon for the desktop's icon theme: the product glyph in
// white on a rounded tile of the reference accent colour, so that it reads on light and dark
// panels alike. Writes, below the folder it is given, "scalable/apps/com.pemtar.Tavlo.svg" and
// one "<N>x<N>/apps/com.pemtar.Tavlo.png" for each size named after the folder, each PNG rendered
// from that same SVG. Run by the build; not installed.
#include "Platform/UI/Drawing/ProductGlyph.h"
#include "TavloDesign/TavloColor.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* iconName = "com.pemtar.Tavlo";

std::string hexChannel(double value)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", static_cast<int>(std::lround(value * 255)));
    return text;
}

// The glyph's 24-unit square, shrunk to three quarters about its centre, on a tile of the same
// square.
std::string iconSVG()
{
    const tavlo::TavloRGBA accent = tavlo::TavloColor::referenceAccent.light;
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)";
    svg += R"(<rect width="24" height="24" rx="5.5" fill="#)" + hexChannel(accent.red) + hexChannel(accent.green) + hexChannel(accent.blue)
        + R"("/>)";
    svg += R"svg(<g transform="translate(3 3) scale(0.75)" fill="#FFFFFF">)svg";
    for (const tavlo::ui::ProductGlyphPath& path : tavlo::ui::productGlyphPaths()) {
        svg += "<path";
        if (path.evenOdd)
            svg += R"( fill-rule="evenodd")";
        svg += R"( d=")" + std::string(path.data) + R"("/>)";
    }
    return svg + "</g></svg>\n";
}

bool write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream output(file, std::ios::binary | std::ios::trunc);
    output << text;
    return static_cast<bool>(output.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: tavlo-app-icons THEME-FOLDER [SIZE...]\n";
        return 2;
    }
    const std::filesystem::path theme = argv[1];
    const std::string svg = iconSVG();
    if (!write(theme / "scalable" / "apps" / (std::string(iconName) + ".svg"), svg)) {
        std::cerr << "tavlo-app-icons: cannot write into " << theme << "\n";
        return 1;
    }
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    for (int index = 2; index < argc; ++index) {
        const int side = std::atoi(argv[index]);
        if (side <= 0) {
            std::cerr << "tavlo-app-icons: \"" << argv[index] << "\" is no size in pixels\n";
            return 2;
        }
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path file = theme / size / "apps" / (std::string(iconName) + ".png");
        std::filesystem::create_directories(file.parent_path());
        if (!picture.save(QString::fromStdString(file.string()), "PNG")) {
            std::cerr << "tavlo-app-icons: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
