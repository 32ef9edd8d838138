/*
 * Turns a pane value into a page by calling the builder that belongs to it and handing back the
 * widget that builder returns. The environment is passed on unchanged, and nothing is stored here
 * between calls, so asking for the same pane twice runs its builder twice.
 */
#include "TavloSettingsUI/SettingsPaneContent.h"

#include "TavloSettingsUI/AutomationPane.h"
#include "TavloSettingsUI/CapturePane.h"
#include "TavloSettingsUI/DataPane.h"
#include "TavloSettingsUI/GeneralPane.h"
#include "TavloSettingsUI/PanelPane.h"
#include "TavloSettingsUI/PastePane.h"
#include "TavloSettingsUI/PinboardsSnippetsPane.h"
#include "TavloSettingsUI/HistoryPane.h"
#include "TavloSettingsUI/PermissionsPane.h"
#include "TavloSettingsUI/PrivacyPane.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/ShortcutsPane.h"

#include <QWidget>

namespace tavlo::settingsui {

QWidget* makeSettingsPaneContent(SettingsPane pane, const SettingsPaneEnvironment& environment)
{
    // With no default label, a compiler that checks switches over enumerations can point out a
    // pane that was added to the enumeration but has no page here.
    switch (pane) {
    case SettingsPane::general:
        return makeGeneralPane(environment);
    case SettingsPane::panel:
        return makePanelPane(environment);
    case SettingsPane::capture:
        return makeCapturePane(environment);
    case SettingsPane::privacy:
        return makePrivacyPane(environment);
    case SettingsPane::history:
        return makeHistoryPane(environment);
    case SettingsPane::paste:
        return makePastePane(environment);
    case SettingsPane::pinboardsSnippets:
        return makePinboardsSnippetsPane(environment);
    case SettingsPane::shortcuts:
        return makeShortcutsPane(environment);
    case SettingsPane::automation:
        return makeAutomationPane(environment);
    case SettingsPane::data:
        return makeDataPane(environment);
    case SettingsPane::permissions:
        return makePermissionsPane(environment);
    }
    // Reached only by a value that matches none of the cases; the caller then gets null instead of
    // a page.
    return nullptr;
}

} // namespace tavlo::settingsui
