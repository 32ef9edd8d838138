// Registration of the packaged faces and the choice of face per design and weight. Qt reports the
// family it read from each file (a medium face may come as its own family, "M PLUS 2 Medium"), so
// fonts ask for that family at the file's own weight.
#include "Platform/UI/Text/FontLibrary.h"

#include "Platform/UI/Text/QtFonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace tavlo::ui {
namespace {

// One font file. Its path is also the key in `registeredFamilies`, its package is named in error
// messages, and its weight is the one `qtFont` asks Qt for.
struct Face {
    const char* path;
    const char* package;
    QFont::Weight weight;
};

constexpr Face interRegular{"/usr/share/fonts/opentype/inter/Inter-Regular.otf", "fonts-inter", QFont::Normal};
constexpr Face interMedium{"/usr/share/fonts/opentype/inter/Inter-Medium.otf", "fonts-inter", QFont::Medium};
constexpr Face interSemibold{"/usr/share/fonts/opentype/inter/Inter-SemiBold.otf", "fonts-inter", QFont::DemiBold};
constexpr Face interBold{"/usr/share/fonts/opentype/inter/Inter-Bold.otf", "fonts-inter", QFont::Bold};
constexpr Face roundedRegular{"/usr/share/fonts/opentype/mplus/Mplus2-Regular.otf", "fonts-mplus", QFont::Normal};
constexpr Face roundedMedium{"/usr/share/fonts/opentype/mplus/Mplus2-Medium.otf", "fonts-mplus", QFont::Medium};
constexpr Face roundedSemibold{"/usr/share/fonts/opentype/mplus/Mplus2-SemiBold.otf", "fonts-mplus", QFont::DemiBold};
constexpr Face roundedBold{"/usr/share/fonts/opentype/mplus/Mplus2-Bold.otf", "fonts-mplus", QFont::Bold};
constexpr Face monoBook{"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "fonts-dejavu-core", QFont::Normal};
constexpr Face monoBold{"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core", QFont::Bold};
constexpr Face serifBook{"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "fonts-dejavu-core", QFont::Normal};
constexpr Face serifBold{"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "fonts-dejavu-core", QFont::Bold};
constexpr Face symbols{"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
                       "fonts-material-design-icons-iconfont", QFont::Normal};

// A face used by `faceOf` or `qtSymbolFont` must be listed here: only these are registered, and
// `familyOf` throws for a path it does not find.
constexpr std::array allFaces{interRegular, interMedium, interSemibold, interBold, roundedRegular, roundedMedium, roundedSemibold,
                              roundedBold,  monoBook,    monoBold,      serifBook, serifBold,      symbols};

// The face of each weight (regular, medium, semibold, bold), per design.
const Face& faceOf(Font::Design design, Font::Weight weight)
{
    // Rows follow the order of Font::Design and columns that of Font::Weight, since the enum
    // values are the indices; a change to either enum must be made here too. The monospaced and
    // serif designs have two files each, so medium takes the book face and semibold the bold one.
    static constexpr std::array<std::array<const Face*, 4>, 4> faces{{
        {&interRegular, &interMedium, &interSemibold, &interBold},
        {&monoBook, &monoBook, &monoBold, &monoBold},
        {&roundedRegular, &roundedMedium, &roundedSemibold, &roundedBold},
        {&serifBook, &serifBook, &serifBold, &serifBold},
    }};
    return *faces[static_cast<std::size_t>(design)][static_cast<std::size_t>(weight)];
}

// The family Qt registered for each file.
std::map<std::string, QString>& registeredFamilies()
{
    static std::map<std::string, QString> families;
    return families;
}

const QString& familyOf(const Face& face)
{
    // Registration comes first, so the lookup works on first use. Once it has succeeded the map no
    // longer changes, which is why it is read here without the lock.
    FontLibrary::registerFonts();
    return registeredFamilies().at(face.path);
}

} // namespace

void FontLibrary::registerFonts()
{
    static std::mutex mutex;
    static bool registered = false;
    // Held through the whole loop, so a second thread waits until every face is registered instead
    // of finding a half-filled map.
    std::lock_guard lock(mutex);
    if (registered)
        return;
    for (const Face& face : allFaces) {
        // Checked apart from loading, so that a missing file and an unreadable one give different
        // advice.
        if (!std::filesystem::exists(face.path))
            throw FontError(std::string("The font file ") + face.path + " is missing: install the Debian package " + face.package
                            + " (run scripts/install-deps.sh)");
        int id = QFontDatabase::addApplicationFont(QString::fromUtf8(face.path));
        // A negative id means that Qt could not load the file; it becomes an empty list, so both
        // failures end in the same error.
        QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            throw FontError(std::string("The font file ") + face.path + " cannot be read: reinstall the Debian package " + face.package);
        registeredFamilies()[face.path] = families.front();
    }
    // Set only after the last face: if one throws, the flag stays false and the next call tries
    // them all again.
    registered = true;
}

const std::string& FontLibrary::symbolFontPath()
{
    // Kept as a static string because the caller gets a reference. Asking for the path registers
    // no fonts.
    static const std::string path = symbols.path;
    return path;
}

QFont qtSymbolFont(int pixelSize)
{
    QFont qt(familyOf(symbols));
    qt.setPixelSize(pixelSize);
    return qt;
}

QFont qtFont(const Font& font)
{
    const Face& face = faceOf(font.design, font.weight);
    QFont qt(familyOf(face));
    // Qt tries the families in order, so a character the rounded face lacks is taken from the
    // default design at the same weight.
    if (font.design == Font::Design::rounded)
        qt.setFamilies({familyOf(face), familyOf(faceOf(Font::Design::default_, font.weight))});
    // The weight of the chosen file, not the one asked for: monospaced semibold uses the bold file
    // and asks for Bold, monospaced medium uses the book file and asks for Normal. Asking for a
    // weight the file does not have could make Qt embolden it artificially.
    qt.setWeight(face.weight);
    qt.setPointSizeF(font.size);
    // Without hinting, glyph outlines are not fitted to the pixel grid, so text keeps its
    // proportions across sizes.
    qt.setHintingPreference(QFont::PreferNoHinting);
    qt.setKerning(true);
    return qt;
}

} // namespace tavlo::ui
