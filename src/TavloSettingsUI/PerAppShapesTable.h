// The per-application paste formats of the Paste pane: the user's own default per application
// (source you), the shapes remembered from earlier pastes (remembered) and the built-in ones
// (tavlo), in that order of groups. Your and remembered rows can be removed, all remembered shapes
// forgotten at once; built-in rows keep an invisible, disabled remove button so the columns line up.
//
// The built-in table keeps the design's identifiers. A built-in row is listed under the first of
// its Linux identities that is installed, else under its own identifier; a row whose application
// has no Linux build (no identity at all) stays in the lookup but is not listed, since it would
// advise an application a Linux user cannot have. A default of yours under any identity of an
// application hides that application's built-in rows.
//
// The table holds nothing: it is rebuilt from the profiles model's lists after each change.
#pragma once

#include "TavloSettingsUI/SettingsChoices.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace tavlo {
struct AppProfile;
struct RememberedShape;
} // namespace tavlo

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

struct PerAppShapesTable {
    struct Line {
        PerAppShapeRow row;
        // The application the line shows: the row's own, or the installed Linux identity of a
        // built-in row.
        std::string shownID;
        bool operator==(const Line&) const = default;
    };

    static std::vector<Line> lines(std::span<const AppProfile> profiles, std::span<const RememberedShape> remembered,
                                   const std::function<bool(const std::string&)>& isInstalled);

    // Each line is named by its row's id; the forget-all button "settings.paste.resetRemembered".
    static QWidget* make(const SettingsPaneEnvironment& environment);
};

} // namespace tavlo::settingsui
