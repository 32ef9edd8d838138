// A page of the gallery: a name to ask for it by, the size it is drawn at, and how to build it.
// Building may render sample images, so it gets the renderer the gallery draws with. A page that
// shows clips can also be built with the clips of a real library in place of its samples.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <functional>
#include <string>
#include <vector>

namespace tavlo::ui {
class OffscreenRenderer;
}

namespace tavlo::gallery {

class GalleryLibrary;

struct GalleryPage {
    std::string name;
    ui::Size size;
    std::function<ui::View(ui::OffscreenRenderer& renderer)> build;
    // Empty for a page that shows no clips.
    std::function<ui::View(ui::OffscreenRenderer& renderer, const GalleryLibrary& library)> buildWithLibrary = {};
};

// Every page, in the order the gallery lists them.
const std::vector<GalleryPage>& galleryPages();
// The page of that name; none when there is no such page.
const GalleryPage* galleryPage(const std::string& name);

} // namespace tavlo::gallery
