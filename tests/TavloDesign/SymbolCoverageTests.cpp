// Every symbol the design system names is drawn by the view layer's symbol catalogue, and the
// catalogue mirrors exactly the glyphs the design says face a direction.
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloSymbolKind.h"

#include "Platform/UI/Drawing/SymbolCatalog.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace tavlo {
namespace {

// The values of the role constants, read from their header so that a role added later is covered
// without a second list to keep.
std::set<std::string> roleSymbols()
{
    std::ifstream file(testing::sourceTree() / "src/TavloDesign/TavloSymbol.h");
    const std::string declaration = "inline constexpr std::string_view ";
    std::set<std::string> names;
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(declaration))
            continue;
        const std::size_t open = line.find('"');
        const std::size_t close = line.find('"', open + 1);
        if (open != std::string::npos && close != std::string::npos)
            names.insert(line.substr(open + 1, close - open - 1));
    }
    return names;
}

TEST(SymbolCoverage, EveryRoleAndKindSymbolResolvesAndMirroringAgrees)
{
    std::set<std::string> names = roleSymbols();
    ASSERT_GT(names.size(), 80u) << "the role constants were not found in their header";
    for (std::size_t index = 0; index < RawValues<TavloSymbol::Kind>::texts.size(); ++index) {
        const auto kind = static_cast<TavloSymbol::Kind>(index);
        names.insert(std::string(TavloSymbol::symbolName(kind)));
        names.insert(std::string(TavloSymbol::symbolName(kind, ui::LayoutDirection::rightToLeft)));
    }
    ASSERT_TRUE(names.contains("text.alignright"));
    for (const std::string& name : names)
        EXPECT_TRUE(ui::SymbolCatalog::glyph(name)) << name << " has no glyph";

    std::set<std::string> mirrored;
    for (std::string_view name : ui::SymbolCatalog::names()) {
        if (ui::SymbolCatalog::glyph(name)->mirrorsInRightToLeft)
            mirrored.insert(std::string(name));
    }
    EXPECT_EQ(mirrored, std::set<std::string>(TavloSymbol::mirrorsInRightToLeft.begin(), TavloSymbol::mirrorsInRightToLeft.end()));
}

} // namespace
} // namespace tavlo
