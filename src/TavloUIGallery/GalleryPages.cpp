// The list of pages. A module with views of its own adds its page here.
#include "TavloUIGallery/GalleryPage.h"

#include "TavloUIGallery/CardsPage.h"
#include "TavloUIGallery/ComponentsPage.h"
#include "TavloUIGallery/ControlsPage.h"
#include "TavloUIGallery/DesignMatrixPage.h"
#include "TavloUIGallery/DetailsPage.h"
#include "TavloUIGallery/FocusPage.h"
#include "TavloUIGallery/MenuBarGlyphsPage.h"
#include "TavloUIGallery/PreviewsPage.h"
#include "TavloUIGallery/PrimitivesPage.h"
#include "TavloUIGallery/ScopeTabsPage.h"
#include "TavloUIGallery/ShelfCardsPage.h"
#include "TavloUIGallery/SymbolsPage.h"

#include <algorithm>

namespace tavlo::gallery {

const std::vector<GalleryPage>& galleryPages()
{
    // Built on the first call and kept until the program ends. Nothing changes the vector
    // afterwards, so the pointers galleryPage hands out into it stay valid. Each page function
    // runs once here, while the pages' views wait for their build functions to be called.
    static const std::vector<GalleryPage> pages{
        primitivesPage(), symbolsPage(), controlsPage(),    designMatrixPage(), componentsPage(),    focusPage(),     previewsPage(),
        cardsPage(),      detailsPage(), codeDetailsPage(), richDetailsPage(),  menuBarGlyphsPage(), scopeTabsPage(), shelfCardsPage()};
    return pages;
}

const GalleryPage* galleryPage(const std::string& name)
{
    const auto& pages = galleryPages();
    // The name must match exactly, case included. With two pages of one name the earlier in the
    // list would win.
    auto found = std::find_if(pages.begin(), pages.end(), [&](const GalleryPage& page) { return page.name == name; });
    return found == pages.end() ? nullptr : &*found;
}

} // namespace tavlo::gallery
