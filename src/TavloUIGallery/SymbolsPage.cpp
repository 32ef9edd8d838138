// The symbols page: four columns of symbols, each at 14 points beside its design name.
#include "TavloUIGallery/SymbolsPage.h"

#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"
#include "Platform/UI/Text/Text.h"

#include <string>

namespace tavlo::gallery {
namespace {

using namespace ui;

// Four entries of 180, three gaps of 8 and padding of 12 on both sides need 768 of the page's 772
// points.
constexpr std::size_t columns = 4;
constexpr double entryWidth = 180;
constexpr double entryHeight = 26;

// Equal minimum and maximum sizes fix the entry, so columns align whatever the length of a name; a
// long one loses its middle.
View entry(std::string name)
{
    return HStack(
               {.spacing = 8},
               {Symbol(name, 14),
                Text(name).font(Font::system(10, Font::Weight::regular, Font::Design::monospaced)).truncationMode(TruncationMode::middle)})
        .lineLimit(1)
        .frame(FrameLimits{.minWidth = entryWidth,
                           .maxWidth = entryWidth,
                           .minHeight = entryHeight,
                           .maxHeight = entryHeight,
                           .alignment = Alignment::leading});
}

View symbolsView(OffscreenRenderer&)
{
    std::vector<std::string> names;
    for (std::string_view name : SymbolCatalog::names())
        names.emplace_back(name);
    // Added after the catalogue's names, so it takes the last place in the grid.
    names.emplace_back("no.such.symbol");
    std::vector<View> rows;
    for (std::size_t start = 0; start < names.size(); start += columns) {
        std::vector<View> cells;
        // The last row may be short: with 10 names the row starting at 8 gets two cells.
        for (std::size_t index = start; index < std::min(start + columns, names.size()); ++index)
            cells.push_back(entry(names[index]));
        rows.push_back(GridRow(std::move(cells)));
    }
    return Grid({.alignment = Alignment::leading, .horizontalSpacing = 8, .verticalSpacing = 0}, std::move(rows))
        .padding(12)
        .foregroundColor(Color{0.11, 0.11, 0.12, 1})
        .background(Rectangle().fill(Color{1, 1, 1, 1}));
}

} // namespace

GalleryPage symbolsPage()
{
    // Less the padding, 804 leaves 780 points, which is 30 rows of 26 or 120 entries. A longer
    // list needs a taller page.
    return {"symbols", {772, 804}, symbolsView};
}

} // namespace tavlo::gallery
