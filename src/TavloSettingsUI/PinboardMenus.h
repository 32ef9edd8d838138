// The two small menus of a pinboard's row in the pinboards settings: how the board orders its
// clips, and its icon. Each is built for one board value and keeps nothing of its own: a choice
// goes to the organization model, and the row shows it once it is rebuilt with the saved board.
// Neither menu looks at the outcome of a save; a failed one leaves the model's list as it was.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/PinboardSort.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;
class QToolButton;
class QWidget;

namespace tavlo {
struct Pinboard;
}

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

struct PinboardSortMenu {
    // "settings.boards.sort." followed by the case name.
    static std::string labelKey(PinboardSort sort);
    // The tooltip: the current sort named.
    static QString helpText(PinboardSort sort, const Locale& locale);
    // A borderless button titled with the board's sort and the arrows symbol; its menu lists every
    // sort, the board's checked. Choosing any item, the checked one included, sets that sort.
    static QToolButton* make(const Pinboard& board, const SettingsPaneEnvironment& environment, QWidget* parent = nullptr);
};

struct PinboardIconMenu {
    // The symbols offered after "none", in menu order.
    static const std::vector<std::string>& symbols();
    // Whether a stored symbol name is drawn as text (an emoji) rather than as a symbol.
    static bool isEmoji(std::string_view symbolName);
    // A 14-point face showing the board's symbol (or emoji, or the pinboard symbol when it has
    // none); its menu offers none and the symbols, none marked. Choosing saves the whole board with
    // only its symbol replaced.
    static QToolButton* make(const Pinboard& board, const SettingsPaneEnvironment& environment, QWidget* parent = nullptr);
};

} // namespace tavlo::settingsui
