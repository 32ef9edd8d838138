// Which loaded libraries only some named ones bring in, over small load graphs, and the loader's
// list of this test program.
#include "Platform/Process/LoadedLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace tavlo {
namespace {

using LoadedLibraries::Library;

// Works on its own copy, so the order in which libraries are returned does not matter; the
// expected lists in the cases must be written in sorted order.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LoadedLibraries, OnlyWhatNoOtherPathReachesIsBroughtInByTheNamedLibraries)
{
    // Parts of file names, not whole ones: the first covers libvips.so.42 whatever its version,
    // the second covers modules such as vips-heif.so.
    constexpr std::array<std::string_view, 2> pictures{"libvips.", "vips-"};
    // A load graph as a list: each library is a file name with the names it needs, and the empty
    // name is the program itself.
    struct Case {
        const char* name;
        std::vector<Library> libraries;
        std::vector<std::string> expected;
    };
    // In the first case the program reaches glib and png through Qt without passing libvips, so
    // they stay; x265 is reached through libvips alone and goes. In the second, cairo and rsvg
    // need each other, so counting who needs a library would keep both; what matters is whether a
    // path from outside reaches it. In the third, nobody needs libqxcb.so or vips-heif.so, so each
    // was opened on its own: the first keeps libxcb-shm, but the second is named and keeps
    // nothing.
    const std::vector<Case> cases{
        {"a codec only the image library needs goes with it; what the program needs too stays",
         {{"", {"libQt6Gui.so.6", "libvips.so.42"}},
          {"libQt6Gui.so.6", {"libglib-2.0.so.0", "libpng16.so.16"}},
          {"libvips.so.42", {"libglib-2.0.so.0", "libpng16.so.16", "libx265.so.199"}},
          {"libglib-2.0.so.0", {}},
          {"libpng16.so.16", {}},
          {"libx265.so.199", {}}},
         {"libvips.so.42", "libx265.so.199"}},
        {"the codec's own needs go too, down every level, through cycles",
         {{"", {"libvips.so.42"}},
          {"libvips.so.42", {"librsvg-2.so.2"}},
          {"librsvg-2.so.2", {"libcairo.so.2", "libxml2.so.2"}},
          {"libcairo.so.2", {"libpixman-1.so.0", "librsvg-2.so.2"}},
          {"libpixman-1.so.0", {}},
          {"libxml2.so.2", {}}},
         {"libcairo.so.2", "libpixman-1.so.0", "librsvg-2.so.2", "libvips.so.42", "libxml2.so.2"}},
        {"a plugin opened on its own keeps what it needs; a named module opened on its own does not",
         {{"", {"libvips.so.42"}},
          {"libvips.so.42", {"libxcb-shm.so.0", "libheif.so.1"}},
          {"libqxcb.so", {"libxcb-shm.so.0"}},
          {"vips-heif.so", {"libheif.so.1", "libde265.so.0"}},
          {"libxcb-shm.so.0", {}},
          {"libheif.so.1", {}},
          {"libde265.so.0", {}}},
         {"libde265.so.0", "libheif.so.1", "libvips.so.42", "vips-heif.so"}},
        {"a named library the program's other libraries need is still named; what it needs alone goes",
         {{"", {"libQt6Gui.so.6"}}, {"libQt6Gui.so.6", {"libvips.so.42"}}, {"libvips.so.42", {"libexif.so.12"}}, {"libexif.so.12", {}}},
         {"libexif.so.12", "libvips.so.42"}},
        {"nothing named is loaded", {{"", {"libc.so.6"}}, {"libc.so.6", {}}}, {}},
    };
    // The case's name goes with a failure, as every case runs through this one line.
    for (const Case& test : cases)
        EXPECT_EQ(sorted(LoadedLibraries::broughtInOnlyBy(test.libraries, pictures)), test.expected) << test.name;
}

TEST(LoadedLibraries, TheLoadersListHoldsTheProgramAndWhatItNeeds)
{
    const std::vector<Library> libraries = LoadedLibraries::current();
    const auto program = std::find_if(libraries.begin(), libraries.end(), [](const Library& library) { return library.fileName.empty(); });
    // Stops the test here, because the next line looks inside the entry.
    ASSERT_NE(program, libraries.end());
    EXPECT_NE(std::find(program->needed.begin(), program->needed.end(), "libc.so.6"), program->needed.end());
    const auto standardLibrary =
        std::find_if(libraries.begin(), libraries.end(), [](const Library& library) { return library.fileName == "libstdc++.so.6"; });
    ASSERT_NE(standardLibrary, libraries.end());
    // The program's needs alone would not show that the list is filled in for libraries too; this
    // checks one edge between two libraries.
    EXPECT_NE(std::find(standardLibrary->needed.begin(), standardLibrary->needed.end(), "libc.so.6"), standardLibrary->needed.end());
}

} // namespace
} // namespace tavlo
