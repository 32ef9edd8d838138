/*
 * Lays out a transform chain as two labels, a shortcut recorder and an Edit button. A recorded
 * combination goes to the profiles model as a task, and the model's bindings come back to the
 * recorder through followChanges. The labels are filled once, so a changed chain needs a new row.
 */
#include "TavloSettingsUI/ChainRow.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/ModelTask.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/ShortcutLists.h"
#include "TavloSettingsUI/ShortcutRecorder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

std::string ChainRow::stepsLine(const TransformChain& chain)
{
    std::string line;
    for (const TransformID& step : chain.steps) {
        // The arrow goes in front of a title once the line holds text, so a single step shows none
        // and nothing trails the last one.
        if (!line.empty())
            line += " \u2192 ";
        line += AppModel::transformTitle(step);
    }
    return line;
}

// The row is returned without a parent, so the caller must place it. The callbacks share ownership
// of the model but hold the executor by reference, so that must outlive the row.
QWidget* ChainRow::make(const TransformChain& chain, std::function<void()> edit, const SettingsPaneEnvironment& environment)
{
    std::shared_ptr<ProfilesModel> profiles = environment.context->app().profiles;
    MainExecutor& main = *environment.main;
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString(chain.id.uuid().uuidString()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    auto* name = new QLabel(QString::fromStdString(chain.name), row);
    name->setObjectName("name");
    name->setFont(tokenFont(TavloFont::bodyEmphasis));
    labels->addWidget(name);
    QLabel* steps = makeNoteLabel(TavloColor::textSecondary(), row);
    steps->setObjectName("steps");
    steps->setText(QString::fromStdString(stepsLine(chain)));
    labels->addWidget(steps);
    layout->addLayout(labels, 1);

    // The binding is keyed by the chain's id, so renaming the chain does not detach its shortcut.
    const HotkeyAction action = HotkeyAction::runChain(chain.id);
    auto* recorder = new ShortcutRecorder(
        bindingIn(profiles->hotkeyBindings.get(), action), ShortcutContext::global(action),
        [profiles, &main, action](std::optional<KeyCombo> combo) { startModelTask(main, profiles->bindHotkey(combo, action)); },
        environment, row);
    name->setBuddy(recorder->field());
    layout->addWidget(recorder, 0, Qt::AlignTop);
    // Looks up this action again on any change of the bindings, so one made elsewhere shows here
    // too.
    followChanges(recorder, {changeOf(profiles->hotkeyBindings)},
                  [recorder, profiles, action] { recorder->setCombo(bindingIn(profiles->hotkeyBindings.get(), action)); });
    auto* editButton = new QPushButton(settingsText("settings.common.edit", environment.locale), row);
    editButton->setObjectName("edit");
    // Each row's button reads the same, so the chain's name tells them apart for a screen reader.
    editButton->setAccessibleDescription(name->text());
    QObject::connect(editButton, &QPushButton::clicked, row, std::move(edit));
    layout->addWidget(editButton, 0, Qt::AlignTop);
    return row;
}

} // namespace tavlo::settingsui
