/*
 * Shows a panel command's key binding and lets the user record another or reset it. The recorder
 * and the reset button both write through setCommandBinding into the preferences, and a follower
 * of that preference then updates both controls, so the stored map is the one source of what the
 * row shows.
 */
#include "TavloSettingsUI/CommandShortcutRow.h"

#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/KeycapLabel.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/ShortcutLists.h"
#include "TavloSettingsUI/ShortcutRecorder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tavlo::settingsui {

namespace {

// Copies the map, changes one entry and writes the whole map back, which carries the other
// commands' bindings over. No combination means the entry is removed; insert_or_assign replaces an
// existing entry where a plain insert would keep the old one.
void setCommandBinding(Preferences& preferences, CommandID command, std::optional<KeyCombo> combo)
{
    CommandBindings bindings = preferences.commandBindings.get();
    if (combo)
        bindings.insert_or_assign(command, *combo);
    else
        bindings.erase(command);
    preferences.commandBindings.set(std::move(bindings));
}

std::optional<KeyCombo> bindingOf(const Preferences& preferences, CommandID command)
{
    return bindingIn(preferences.commandBindings.get(), command);
}

QWidget* alternateGroup(const KeyCombo& alternate, const Locale& locale, QWidget* parent)
{
    auto* group = new QWidget(parent);
    group->setObjectName("alternate");
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* title = makeNoteLabel(TavloColor::textSecondary(), group);
    title->setWordWrap(false);
    title->setText(settingsText("settings.shortcuts.alternate", locale));
    layout->addWidget(title);
    layout->addWidget(makeKeycapLabel(alternate, locale, group));
    return group;
}

} // namespace

// The callbacks hold the preferences by reference, so these must outlive the row.
QWidget* makeCommandShortcutRow(CommandID command, const SettingsPaneEnvironment& environment)
{
    Preferences& preferences = *environment.context->app().preferences;
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // A command without a second combination gets no group at all, and the recorder comes first.
    if (const std::optional<KeyCombo> alternate = alternateCombo(command))
        layout->addWidget(alternateGroup(*alternate, environment.locale, content), 0, Qt::AlignTop);
    auto* recorder = new ShortcutRecorder(
        bindingOf(preferences, command), ShortcutContext::panel(command),
        [&preferences, command](std::optional<KeyCombo> combo) { setCommandBinding(preferences, command, combo); }, environment, content);
    layout->addWidget(recorder, 0, Qt::AlignTop);
    auto* reset = new QToolButton(content);
    reset->setObjectName("reset");
    reset->setAutoRaise(true);
    reset->setIcon(settingsSymbolIcon("arrow.uturn.backward", TavloColor::glyphSecondary(), 14, *content));
    reset->setToolTip(settingsText("settings.shortcuts.reset", environment.locale));
    reset->setAccessibleName(reset->toolTip());
    // Writes the shipped combination as an ordinary binding and leaves the controls to the
    // follower below.
    QObject::connect(reset, &QToolButton::clicked, content,
                     [&preferences, command] { setCommandBinding(preferences, command, defaultKeyCombo(command)); });
    layout->addWidget(reset, 0, Qt::AlignTop);
    // Covers changes from this row and from elsewhere alike. The optionals are compared whole:
    // where a combination is shipped, a cleared binding differs from it and so leaves the reset
    // button enabled.
    followChanges(content, {changeOf(preferences.commandBindings)}, [&preferences, command, recorder, reset] {
        const std::optional<KeyCombo> binding = bindingOf(preferences, command);
        recorder->setCombo(binding);
        reset->setEnabled(binding != defaultKeyCombo(command));
    });
    // The title's key is built from the command's raw value, so a new command needs a string under
    // that key.
    return makeSettingsRow("settings.command." + std::string(rawValue(command)), content, environment.locale);
}

} // namespace tavlo::settingsui
