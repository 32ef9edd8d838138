// The three pieces only the Panel pane shows: the display picker, the two layout tiles and the
// live preview strip of sample clips.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/UI/Layout/Geometry.h"
#include "TavloSettings/PanelDisplay.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tavlo {
class MainExecutor;
class Preferences;
enum class PanelLayout;
enum class PanelTextSize;
enum class PaletteRowDensity;
enum class ShelfDensity;
namespace ui {
class View;
}
} // namespace tavlo

namespace tavlo::settingsui {

struct DisplayPicker {
    struct Option {
        PanelDisplay value;
        // A catalogue key for the fixed choices and the disconnected entry; a screen's own name.
        std::string label;
        bool labelIsKey = true;
        bool operator==(const Option&) const = default;
    };

    // Focused window, pointer, one per screen (its id is its name), then the stored display when
    // it is specific and none of the screens.
    static std::vector<Option> options(const std::vector<std::string>& screenIDs, const PanelDisplay& stored);
    // A titled row whose menu lists the options anew each time it opens; picking one writes it.
    static QWidget* make(SettingBinding<PanelDisplay> display, std::function<std::vector<std::string>()> screenIDs, const Locale& locale);
};

struct LayoutSwitcher {
    // The selection ring's line: the design's selection stroke on the chosen tile, a thin card line
    // on the other.
    static double ringWidth(bool selected);
    // A tile's card with its layout's drawing and ring.
    static ui::View card(PanelLayout layout, bool selected);
    // The two tiles side by side, checkable buttons; pressing one writes its layout, also the
    // chosen one's again.
    static QWidget* make(SettingBinding<PanelLayout> layout, const Locale& locale);
};

struct PanelPreviewStrip {
    static ui::Size sampleSize(PanelLayout layout, ShelfDensity density, PaletteRowDensity rowDensity);
    static ui::View body(PanelLayout layout, ShelfDensity density, PanelTextSize textSize, PaletteRowDensity rowDensity,
                         const Locale& locale);
    // Follows the four settings it draws; one accessibility element with the strip's label.
    static QWidget* make(Preferences& preferences, MainExecutor& main, const Locale& locale);
};

} // namespace tavlo::settingsui
