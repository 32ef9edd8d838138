/*
 * Assembles the pane from four sections whose controls are bound to the preferences. Two rows
 * depend on more than their own setting: the solid background follows the reduce-transparency
 * switch, and avoiding the text cursor follows the accessibility permission. Both combine their
 * sources through condition(), which is given the observables that must trigger a new reading. The
 * callbacks refer to the permissions model and the switch without owning them, so both must
 * outlive the widgets.
 */
#include "TavloSettingsUI/PanelPane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AccessibilityRequirementNote.h"
#include "TavloSettingsUI/AnchoredSection.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/PanelPanePieces.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// While reduce transparency is on the toggle shows on, greyed, with the forced line, and neither
// reads nor writes the stored choice, which comes back when the switch goes off.
QWidget* solidBackgroundRow(Preferences& preferences, Observable<bool>& reduceTransparency, const Locale& locale)
{
    SettingBinding<bool> stored = bindingTo(preferences.solidBackground);
    // The shown value is the switch or the stored choice: with false stored, turning the switch on
    // shows true and turning it off shows false again. The observer is taken from a condition over
    // both sources, since watching the setting alone would leave the checkbox stale when the
    // switch changes.
    SettingBinding<bool> shown{[stored, &reduceTransparency] { return reduceTransparency.get() || stored.get(); },
                               [stored, &reduceTransparency](bool value) {
                                   // Drops the write while the switch is on; otherwise the forced
                                   // state could end up in the setting.
                                   if (!reduceTransparency.get())
                                       stored.set(value);
                               },
                               condition([stored, &reduceTransparency] { return reduceTransparency.get() || stored.get(); },
                                         {changeOf(preferences.solidBackground), changeOf(reduceTransparency)})
                                   .observe};
    // The last argument is the key of the forced line, and also the object name by which the label
    // is looked up below.
    QWidget* row = makeToggleRow("settings.panel.solidBackground", shown, locale, "settings.panel.solidBackground.forced");
    auto* forcedLine = row->findChild<QLabel*>(QStringLiteral("settings.panel.solidBackground.forced"));
    const SettingBinding<bool> free{
        [&reduceTransparency] { return !reduceTransparency.get(); }, [](bool) {},
        condition([&reduceTransparency] { return !reduceTransparency.get(); }, {changeOf(reduceTransparency)}).observe};
    // Passes the checkbox and not the row, so the forced line is not greyed with it.
    enableWhen(row->findChild<QCheckBox*>(), free);
    if (forcedLine)
        showWhen(forcedLine, condition([&reduceTransparency] { return reduceTransparency.get(); }, {changeOf(reduceTransparency)}));
    return row;
}

// Puts the toggle and its note in one widget, so the section receives them as a single item. The
// two follow opposite readings of the same permission: with it granted the toggle is enabled and
// the note hidden, without it the toggle is greyed and the note shown.
QWidget* avoidCursorRows(const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    PermissionsModel& permissions = *app.permissions;
    // Read from the model at every call, so a status that arrives after the pane is built still
    // takes effect through changeOf.
    const SettingBinding<bool> granted =
        condition([&permissions] { return permissions.status.get().accessibility; }, {changeOf(permissions.status)});
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    // Bound straight to the preference: losing the permission changes what can be clicked, not
    // what is stored.
    QWidget* toggle =
        makeToggleRow("settings.panel.palette.avoidCursor", bindingTo(app.preferences->paletteAvoidsTextCursor), environment.locale);
    enableWhen(toggle->findChild<QCheckBox*>(), granted);
    QWidget* note = makeAccessibilityRequirementNote("settings.panel.palette.avoidCursor.needsAccessibility", environment);
    showWhen(note, condition([&permissions] { return !permissions.status.get().accessibility; }, {changeOf(permissions.status)}));
    column->addWidget(toggle);
    column->addWidget(note);
    return rows;
}

// A switch that starts off, for callers without one. It is static because the pane's callbacks
// keep a reference to it after this call returns; a local object would leave them dangling.
Observable<bool>& opaqueDesktop()
{
    static Observable<bool> never(false);
    return never;
}

} // namespace

QWidget* makePanelPane(const SettingsPaneEnvironment& environment)
{
    return makePanelPane(environment, opaqueDesktop());
}

// Starts the permission refresh without waiting for it, so the widgets are built from the status
// at hand and corrected when a new one arrives. The coroutine takes the shared pointer as a
// parameter, which lives in its frame and keeps the model alive while it runs; a lambda capture
// would be gone with the temporary lambda once the coroutine is suspended.
QWidget* makePanelPane(const SettingsPaneEnvironment& environment, Observable<bool>& reduceTransparency)
{
    AppModel& app = environment.context->app();
    Preferences& preferences = *app.preferences;
    const Locale& locale = environment.locale;
    // The palette section shows the permission as it is now, not as the last poll saw it.
    spawnDetached(*environment.main,
                  [](std::shared_ptr<PermissionsModel> permissions) -> Task<void> { co_await permissions->refresh(); }(app.permissions));

    // The tiles write panelLayout and the strip below them observes it, so the two need no direct
    // link.
    QWidget* layout = makeAnchoredSection(
        "settings.panel.layout",
        {LayoutSwitcher::make(bindingTo(preferences.panelLayout), locale), PanelPreviewStrip::make(preferences, *environment.main, locale)},
        locale);
    // Untitled, unlike the two sections after it. The display picker receives the function that
    // lists the screens and not a list, so it can ask again each time its menu opens.
    QWidget* general = makeSettingsSection(
        std::nullopt,
        {DisplayPicker::make(bindingTo(preferences.panelDisplay), environment.context->actions().screenIDs, locale),
         makeChoicePicker<AppearancePreference>("settings.panel.appearance", bindingTo(preferences.appearance),
                                                {{AppearancePreference::system, "settings.panel.appearance.system"},
                                                 {AppearancePreference::light, "settings.panel.appearance.light"},
                                                 {AppearancePreference::dark, "settings.panel.appearance.dark"}},
                                                locale),
         solidBackgroundRow(preferences, reduceTransparency, locale),
         makeChoicePicker<PanelTextSize>("settings.panel.textSize", bindingTo(preferences.textSize),
                                         {{PanelTextSize::small, "settings.panel.textSize.small"},
                                          {PanelTextSize::medium, "settings.panel.textSize.medium"},
                                          {PanelTextSize::large, "settings.panel.textSize.large"},
                                          {PanelTextSize::extraLarge, "settings.panel.textSize.extraLarge"},
                                          {PanelTextSize::largest, "settings.panel.textSize.largest"}},
                                         locale),
         makeChoicePicker<NumberBadgeVisibility>("settings.panel.numberBadges", bindingTo(preferences.numberBadges),
                                                 {{NumberBadgeVisibility::whileHoldingModifier, "settings.panel.numberBadges.holding"},
                                                  {NumberBadgeVisibility::always, "settings.panel.numberBadges.always"},
                                                  {NumberBadgeVisibility::never, "settings.panel.numberBadges.never"}},
                                                 locale),
         makeToggleRow("settings.panel.dayDividers", bindingTo(preferences.showDayDividers), locale),
         makeToggleRow("settings.panel.bestMatch", bindingTo(preferences.showBestMatch), locale)},
        locale);
    // Not tied to the chosen layout. Of these three settings only the density reaches the preview
    // strip, which draws its sample cards at half the preset's size.
    QWidget* shelf =
        makeSettingsSection("settings.panel.section.shelf",
                            {makeChoicePicker<ShelfEdge>("settings.panel.shelf.edge", bindingTo(preferences.shelfEdge),
                                                         {{ShelfEdge::auto_, "settings.panel.shelf.edge.auto"},
                                                          {ShelfEdge::bottom, "settings.panel.shelf.edge.bottom"},
                                                          {ShelfEdge::top, "settings.panel.shelf.edge.top"}},
                                                         locale),
                             makeChoicePicker<ShelfWidth>("settings.panel.shelf.width", bindingTo(preferences.shelfWidth),
                                                          {{ShelfWidth::fitScreen, "settings.panel.shelf.width.fit"},
                                                           {ShelfWidth::fullWidth, "settings.panel.shelf.width.full"}},
                                                          locale),
                             makeChoicePicker<ShelfDensity>("settings.panel.shelf.density", bindingTo(preferences.shelfDensity),
                                                            {{ShelfDensity::compact, "settings.panel.density.compact"},
                                                             {ShelfDensity::comfortable, "settings.panel.density.comfortable"},
                                                             {ShelfDensity::gallery, "settings.panel.density.gallery"}},
                                                            locale)},
                            locale);
    // avoidCursorRows adds one entry for the toggle with its note. The preview pane is a yes-or-no
    // setting shown as a picker of two named choices, true for shown and false for hidden. Row
    // density also changes the preview strip, but only while the palette layout is chosen.
    QWidget* palette = makeSettingsSection(
        "settings.panel.section.palette",
        {makeChoicePicker<PalettePosition>("settings.panel.palette.position", bindingTo(preferences.palettePosition),
                                           {{PalettePosition::upperThird, "settings.panel.palette.position.upperThird"},
                                            {PalettePosition::center, "settings.panel.palette.position.center"},
                                            {PalettePosition::top, "settings.panel.palette.position.top"},
                                            {PalettePosition::rememberLast, "settings.panel.palette.position.remember"}},
                                           locale),
         avoidCursorRows(environment),
         makeChoicePicker<PaletteSize>("settings.panel.palette.size", bindingTo(preferences.paletteSize),
                                       {{PaletteSize::compact, "settings.panel.palette.size.compact"},
                                        {PaletteSize::regular, "settings.panel.palette.size.regular"},
                                        {PaletteSize::large, "settings.panel.palette.size.large"}},
                                       locale),
         makeChoicePicker<bool>("settings.panel.palette.previewPane", bindingTo(preferences.palettePreviewPane),
                                {{true, "settings.panel.palette.previewPane.shown"}, {false, "settings.panel.palette.previewPane.hidden"}},
                                locale),
         makeChoicePicker<PaletteRowDensity>("settings.panel.palette.rowDensity", bindingTo(preferences.paletteRowDensity),
                                             {{PaletteRowDensity::standard, "settings.panel.palette.rowDensity.standard"},
                                              {PaletteRowDensity::compact, "settings.panel.palette.rowDensity.compact"}},
                                             locale)},
        locale);
    return makeSettingsForm({layout, general, shelf, palette});
}

} // namespace tavlo::settingsui
