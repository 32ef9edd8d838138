/*
 * Builds the permissions pane from rows that are partly fixed and partly live. makePermissionsPane
 * picks the texts that depend on the desktop backend, groups the rows into sections and starts a
 * refresh of the permissions model. The live rows share one pattern: a followChanges callback
 * reads the model and rewrites the status text, the dot and the accessible text in place, without
 * building new widgets. The desktop row, the explanations and the presence of the Wayland typing
 * row are settled while the pane is built. Callbacks hold references to the models, which
 * therefore have to outlive the pane.
 */
#include "TavloSettingsUI/PermissionsPane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/PaintedView.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace tavlo::settingsui {

namespace {

constexpr int dotSide = 8;

// Not yet asked and ask share one text, since in both the answer is still open. There is no
// default label, so a compiler can warn about a newly added state; the return after the switch
// covers a value outside the enumeration and treats it as unknown.
std::string pasteboardStatusKey(PasteboardAccessState state)
{
    switch (state) {
    case PasteboardAccessState::allowed:
        return "settings.permissions.pasteboard.allow";
    case PasteboardAccessState::notYetAsked:
    case PasteboardAccessState::ask:
        return "settings.permissions.pasteboard.ask";
    case PasteboardAccessState::denied:
        return "settings.permissions.pasteboard.deny";
    case PasteboardAccessState::unknown:
        return "settings.permissions.pasteboard.unknown";
    }
    return "settings.permissions.pasteboard.unknown";
}

// What a permission row shows at one moment. The callback asks for a fresh one on each run, so it
// holds no link to the model.
struct PermissionState {
    std::string statusKey;
    // Picks the colour of the dot and nothing else; the text comes from statusKey alone, so
    // whoever fills this has to keep the two in agreement.
    bool isGood = false;
};

// One permission: its name, a dot (green when as wanted) with the status, and the explanation.
QWidget* permissionRow(const std::string& titleKey, const std::string& explanationKey, PermissionsModel& permissions,
                       std::function<PermissionState(const PermissionsModel&)> stateOf, const Locale& locale)
{
    // The title key does three jobs: it names the search anchor, gives the title its text and,
    // with ".status" added, names the status label. Renaming the key changes all three.
    auto* row = new SettingsSearchAnchor(titleKey);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* title = new QLabel(settingsText(titleKey, locale), row);
    title->setFont(tokenFont(TavloFont::bodyEmphasis));
    auto* dot = new QLabel(row);
    auto* status = new QLabel(row);
    status->setObjectName(QString::fromStdString(titleKey + ".status"));
    status->setFont(tokenFont(TavloFont::body));
    QPalette secondary = status->palette();
    secondary.setColor(QPalette::WindowText, tokenColor(TavloColor::textSecondary(), *status));
    status->setPalette(secondary);
    line->addWidget(title);
    line->addStretch(1);
    line->addWidget(dot);
    line->addWidget(status);
    column->addLayout(line);
    column->addWidget(makeSettingsFootnote(explanationKey, locale, row));
    // The callback is what fills in the status and the dot, which are created empty above. It runs
    // on changes of permissions.status, so a stateOf that depends on something else in the model
    // would not be asked again when just that changes.
    followChanges(row, {changeOf(permissions.status)}, [row, dot, status, title, &permissions, stateOf, locale] {
        const PermissionState state = stateOf(permissions);
        status->setText(settingsText(state.statusKey, locale));
        // The pixmap is made for the row's device pixel ratio, so that the dot stays sharp on a
        // scaled display.
        dot->setPixmap(dotPixmap(tokenColor(state.isGood ? TavloColor::statusCapturing() : TavloColor::statusPaused(), *row), dotSide,
                                 row->devicePixelRatioF()));
        status->setAccessibleName(status->text());
        // The status is repeated as the title's description, so a screen reader on the title also
        // tells the state, which is otherwise given by a separate label and a colour.
        title->setAccessibleDescription(status->text());
    });
    return row;
}

QWidget* withoutPermission(const Locale& locale)
{
    auto* list = new SettingsSearchAnchor("settings.permissions.withoutPermission");
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The bullets appear in this order. The list is fixed text and reads nothing from the model,
    // so it looks the same whether or not the permissions are granted.
    static constexpr std::array keys{"settings.permissions.without.return", "settings.permissions.without.queue",
                                     "settings.permissions.without.cursor", "settings.permissions.without.menus"};
    for (const char* key : keys) {
        auto* label = new QLabel(QStringLiteral("• ") + settingsText(key, locale), list);
        // These are full sentences; without wrapping, the longest one would set the minimum width
        // of the pane.
        label->setWordWrap(true);
        label->setFont(tokenFont(TavloFont::body));
        column->addWidget(label);
    }
    column->addWidget(makeSettingsFootnote("settings.permissions.without.unchanged", locale, list));
    return list;
}

QWidget* runSetupRow(AppModel& app, const SettingsActions& actions, const Locale& locale)
{
    auto* row = new SettingsSearchAnchor("settings.permissions.runSetup");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* button = new QPushButton(settingsText("settings.permissions.runSetup", locale), row);
    layout->addWidget(button);
    // Onboarding is reset to its first step before it is shown, so it opens there and not where it
    // was left. Both parts are optional and checked separately. The show action is copied into the
    // handler because the actions come in by reference, while the app model is referenced and read
    // at the time of the click.
    QObject::connect(button, &QPushButton::clicked, button, [&app, show = actions.show] {
        if (app.onboarding)
            app.onboarding->restart(OnboardingModel::Step::welcome);
        if (show)
            show(SettingsDestination{SettingsDestination::Place::onboarding});
    });
    return row;
}

// What the compositor's lacks mean to the user, in words: one sentence for each missing part.
QString desktopDetail(const DesktopBackend& backend, const Locale& locale)
{
    // On X11 the compositor's features do not matter, so this is answered before they are looked
    // at.
    if (!backend.isWaylandSession())
        return settingsText("settings.permissions.desktop.x11", locale);
    const WaylandCompositorFeatures& offered = backend.compositor;
    // Without a connection the single features cannot be judged, so one sentence replaces the
    // whole list instead of reporting each part as missing.
    if (!offered.reachable)
        return settingsText("settings.permissions.desktop.unreachable", locale);
    // The sentences add up, with two exceptions: a missing primary selection or virtual keyboard
    // is mentioned only if data control is there. A compositor that offers none of the four parts
    // therefore gives two sentences, on data control and on toplevels; one that lacks just the
    // virtual keyboard gives one.
    QStringList sentences;
    // mutter hands Wayland windows' copies to XWayland at once; sway's XWayland only while an X11
    // window has focus.
    if (!offered.dataControl)
        sentences << settingsText(
            backend.isGnome ? "settings.permissions.desktop.noDataControl.gnome" : "settings.permissions.desktop.noDataControl", locale);
    else if (!offered.primarySelection)
        sentences << settingsText("settings.permissions.desktop.noPrimary", locale);
    if (!offered.foreignToplevels)
        sentences << settingsText("settings.permissions.desktop.noToplevels", locale);
    // Without data control the X11 adapters post through XWayland, where no virtual keyboard is needed.
    if (offered.dataControl && !offered.virtualKeyboard)
        sentences << settingsText("settings.permissions.desktop.noVirtualKeyboard", locale);
    // An empty list means that no lack worth telling was found, which gets a sentence of its own
    // so that the row is not left blank.
    return sentences.isEmpty() ? settingsText("settings.permissions.desktop.complete", locale) : sentences.join(QLatin1Char(' '));
}

// The clipboard row's explanation: X11 lets every client read; a Wayland compositor with data
// control lets Tavlo read every copy; without it Wayland windows' copies come only through XWayland.
const char* pasteboardExplanationKey(const DesktopBackend& backend)
{
    // The session is tested before the backend kind, because a Wayland session can still run on
    // another kind. That remaining case is the XWayland one, and it alone has a separate text for
    // GNOME.
    if (!backend.isWaylandSession())
        return "settings.permissions.pasteboard.explanation";
    if (backend.kind == DesktopBackend::Kind::wayland)
        return "settings.permissions.pasteboard.explanation.wayland";
    return backend.isGnome ? "settings.permissions.pasteboard.explanation.xwayland.gnome"
                           : "settings.permissions.pasteboard.explanation.xwayland";
}

// The session as the user knows it, without the names of the protocols Tavlo speaks.
const char* desktopStatusKey(const DesktopBackend& backend)
{
    // Splits the cases in the same order as pasteboardExplanationKey, so the desktop row and the
    // clipboard row describe the same situation. A change to one split belongs in the other as
    // well.
    if (!backend.isWaylandSession())
        return "settings.permissions.desktop.status.x11";
    return backend.kind == DesktopBackend::Kind::wayland ? "settings.permissions.desktop.status.wayland"
                                                         : "settings.permissions.desktop.status.xwayland";
}

// Which display server's protocols Tavlo speaks, and what the compositor lacks.
QWidget* desktopRow(const PermissionsModel& permissions, const Locale& locale)
{
    // Read once, as a copy, while the row is built. Nothing here follows the model, so the row
    // keeps describing the backend found at that moment.
    const DesktopBackend backend = permissions.desktopBackend();
    auto* row = new SettingsSearchAnchor("settings.permissions.desktop");
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    auto* title = new QLabel(settingsText("settings.permissions.desktop", locale), row);
    title->setFont(tokenFont(TavloFont::bodyEmphasis));
    auto* name = new QLabel(settingsText(desktopStatusKey(backend), locale), row);
    name->setObjectName(QStringLiteral("settings.permissions.desktop.status"));
    name->setFont(tokenFont(TavloFont::body));
    // The name of the session is attached to the title too, as the other rows do with their
    // status, so both can be heard together.
    title->setAccessibleDescription(name->text());
    line->addWidget(title);
    line->addStretch(1);
    line->addWidget(name);
    column->addLayout(line);
    auto* note = new QLabel(desktopDetail(backend, locale), row);
    note->setObjectName(QStringLiteral("settings.permissions.desktop.detail"));
    note->setWordWrap(true);
    note->setFont(tokenFont(TavloFont::meta));
    column->addWidget(note);
    return row;
}

// Typing into Wayland windows, where only the desktop's remote desktop portal lets Tavlo do it: the
// state, what the desktop's own dialog will ask, and the button that shows it. The dialog comes
// only from here and from onboarding, never at a paste.
QWidget* waylandTypingRow(PermissionsModel& permissions, MainExecutor* main, const Locale& locale)
{
    auto* row = new SettingsSearchAnchor("settings.permissions.waylandTyping");
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* title = new QLabel(settingsText("settings.permissions.waylandTyping", locale), row);
    title->setFont(tokenFont(TavloFont::bodyEmphasis));
    auto* dot = new QLabel(row);
    auto* status = new QLabel(row);
    status->setObjectName(QStringLiteral("settings.permissions.waylandTyping.status"));
    status->setFont(tokenFont(TavloFont::body));
    auto* allow = new QPushButton(settingsText("settings.permissions.waylandTyping.allow", locale), row);
    allow->setObjectName(QStringLiteral("settings.permissions.waylandTyping.allow"));
    line->addWidget(title);
    line->addStretch(1);
    line->addWidget(dot);
    line->addWidget(status);
    line->addWidget(allow);
    column->addLayout(line);
    // Tells the user beforehand whether the consent is kept or has to be given again on each run.
    // The choice is made once, when the row is built.
    column->addWidget(makeSettingsFootnote(permissions.keepsWaylandTypingConsent()
                                               ? "settings.permissions.waylandTyping.explanation"
                                               : "settings.permissions.waylandTyping.explanation.eachRun",
                                           locale, row));
    // The button is disabled at once, so a second click cannot start another request while the
    // first is under way. The callback below enables it again. The request is detached and the
    // handler returns immediately; its outcome arrives through waylandTyping.
    QObject::connect(allow, &QPushButton::clicked, row, [&permissions, main, allow] {
        allow->setEnabled(false);
        if (main)
            spawnDetached(*main, permissions.allowWaylandTyping());
    });
    followChanges(row, {changeOf(permissions.waylandTyping)}, [row, dot, status, title, allow, &permissions, locale] {
        const WaylandTyping typing = permissions.waylandTyping.get();
        const bool allowed = typing == WaylandTyping::allowed;
        // Allowed and not allowed are tested by name and whatever else the value may be reads as
        // not offered, so a new state would show up under that text until it gets its own.
        status->setText(settingsText(allowed                                   ? "settings.permissions.allowed"
                                         : typing == WaylandTyping::notAllowed ? "settings.permissions.notAllowed"
                                                                               : "settings.permissions.notOffered",
                                     locale));
        dot->setPixmap(dotPixmap(tokenColor(allowed ? TavloColor::statusCapturing() : TavloColor::statusPaused(), *row), dotSide,
                                 row->devicePixelRatioF()));
        // There is something to ask for only while typing is possible but not allowed. In the
        // other states the button is hidden, since a press could change nothing.
        allow->setVisible(typing == WaylandTyping::notAllowed);
        // Undoes the disabling done by the click handler, so the user can ask again if the answer
        // left typing not allowed.
        allow->setEnabled(true);
        status->setAccessibleName(status->text());
        title->setAccessibleDescription(status->text());
    });
    return row;
}

} // namespace

QWidget* makePermissionsPane(const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    PermissionsModel& permissions = *app.permissions;
    Preferences& preferences = *app.preferences;
    const Locale& locale = environment.locale;
    // The order of this list is the order on screen: desktop, accessibility, Wayland typing where
    // it applies, then the clipboard.
    std::vector<QWidget*> permissionRows{desktopRow(permissions, locale),
                                         permissionRow(
                                             "settings.permissions.accessibility",
                                             permissions.desktopBackend().kind == DesktopBackend::Kind::wayland
                                                 ? "settings.permissions.accessibility.explanation.wayland"
                                                 : "settings.permissions.accessibility.explanation",
                                             permissions,
                                             [](const PermissionsModel& model) {
                                                 // Being granted is tested first and outranks the
                                                 // offer. Granted gives "allowed"; not granted but
                                                 // offered gives "not allowed"; neither gives "not
                                                 // offered". The dot follows granted alone, so the
                                                 // last two share a colour and differ in their text.
                                                 const bool granted = model.canPostKeystrokes();
                                                 // A desktop that lets Tavlo type into no window has nothing to allow.
                                                 const bool offered = model.desktopBackend().postsKeystrokesItself();
                                                 return PermissionState{granted       ? "settings.permissions.allowed"
                                                                            : offered ? "settings.permissions.notAllowed"
                                                                                      : "settings.permissions.notOffered",
                                                                        granted};
                                             },
                                             locale)};
    // Decided once, while the pane is built. If the value stops being notNeeded later, the row
    // appears when the pane is next made.
    if (permissions.waylandTyping.get() != WaylandTyping::notNeeded)
        permissionRows.push_back(waylandTypingRow(permissions, environment.main, locale));
    // No desktop here keeps a list of applications allowed to send keys, so there is no tile to
    // drag into one: XTEST is there for every client or for none.
    permissionRows.push_back(permissionRow(
        "settings.permissions.pasteboard", pasteboardExplanationKey(permissions.desktopBackend()), permissions,
        [](const PermissionsModel& model) {
            // Just one state counts as good. Ask, denied and unknown all get the paused colour,
            // and the text tells them apart.
            const PasteboardAccessState state = model.status.get().pasteboard;
            return PermissionState{pasteboardStatusKey(state), state == PasteboardAccessState::allowed};
        },
        locale));
    QWidget* rows = makeSettingsSection(std::nullopt, permissionRows, locale);
    // Reading and writing go to different places: the toggle shows and observes the chosen value
    // of the copy-only model, but a click sets the paste mode preference. Turning it off writes
    // direct, not whichever mode was set before it was turned on.
    const SettingBinding<bool> copyOnly{
        [&app] { return app.copyOnly->chosen.get(); },
        [&preferences](bool on) { preferences.pasteMode.set(on ? PasteRequest::Mode::copyOnly : PasteRequest::Mode::direct); },
        [&app](std::function<void(const bool&)> observer) { return app.copyOnly->chosen.observe(std::move(observer)); }};
    QWidget* copyOnlySection = makeSettingsSection(
        std::nullopt, {makeToggleRow("settings.permissions.copyOnly", copyOnly, locale, "settings.permissions.copyOnly.footnote")}, locale);
    QWidget* without = makeSettingsSection("settings.permissions.withoutPermission", {withoutPermission(locale)}, locale);
    QWidget* setup = makeSettingsSection(std::nullopt, {runSetupRow(app, environment.context->actions(), locale)}, locale);
    // Started after the live rows have registered their callbacks, so what the refresh finds
    // reaches them as an ordinary change. It is detached, so the pane appears at once with the
    // state known so far. Without an executor the pane is still built, just not refreshed here.
    if (environment.main)
        spawnDetached(*environment.main, permissions.refresh());
    return makeSettingsForm({rows, copyOnlySection, without, setup});
}

} // namespace tavlo::settingsui
