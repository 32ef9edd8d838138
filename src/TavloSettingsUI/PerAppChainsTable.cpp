/*
 * Lists the profiles that name a chain and lets the user change, clear or add that link. Each edit
 * goes through saveProfileChain, which hands the model a whole profile with its chain replaced.
 * The handlers leave the rows alone; these are rebuilt when the model's profiles or chains change.
 * The rebuild also records the first chain's id for the add button to use.
 */
#include "TavloSettingsUI/PerAppChainsTable.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloSettingsUI/AppLabel.h"
#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/ModelTask.h"
#include "TavloSettingsUI/RemoveButton.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavlo::settingsui {

namespace {

// Takes the profile by value, so the caller's copy stays as it was and every field but the chain
// is saved as that copy holds it. An empty chain clears the link.
void saveProfileChain(ProfilesModel& profiles, MainExecutor& main, AppProfile profile, std::optional<TransformChainID> chain)
{
    profile.chain = chain;
    startModelTask(main, profiles.saveProfile(std::move(profile)));
}

QWidget* chainLine(const AppProfile& profile, const std::vector<TransformChain>& chains, ProfilesModel& profiles, MainExecutor& main,
                   const Locale& locale)
{
    auto* widget = new QWidget;
    widget->setObjectName(QString::fromStdString(profile.bundleID));
    widget->setMinimumHeight(28);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeAppLabel(profile.bundleID, locale, widget));
    layout->addStretch(1);
    auto* picker = new QComboBox(widget);
    picker->setObjectName("chain");
    picker->setAccessibleName(settingsText("settings.paste.perAppChains.chain", locale));
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const TransformChain& chain : chains)
        picker->addItem(QString::fromStdString(chain.name));
    // The projection wraps each id in an optional to compare it with the profile's optional chain.
    // With chains A, B and C and a profile naming B, the index is 1; an id not found gives -1,
    // which leaves the box without a selection.
    const auto current = std::ranges::find(chains, profile.chain, [](const TransformChain& chain) { return std::optional(chain.id); });
    picker->setCurrentIndex(current == chains.end() ? -1 : static_cast<int>(current - chains.begin()));
    // Uses activated, which Qt emits for a user's choice and not for setCurrentIndex, so building
    // a line saves nothing. The chains are captured by value to keep the index matched to the
    // items this box was filled with.
    QObject::connect(picker, &QComboBox::activated, widget, [profile, chains, &profiles, &main](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < chains.size())
            saveProfileChain(profiles, main, profile, chains[static_cast<std::size_t>(index)].id);
    });
    layout->addWidget(picker);
    const std::string name = InstalledApp::lookUp(profile.bundleID).displayName();
    QToolButton* remove =
        makeRemoveButton(QString::fromStdString(SettingsUIStrings::shared().formatted("settings.list.remove %@", {name}, locale)), widget);
    QObject::connect(remove, &QToolButton::clicked, widget,
                     [profile, &profiles, &main] { saveProfileChain(profiles, main, profile, std::nullopt); });
    layout->addWidget(remove);
    return widget;
}

} // namespace

QWidget* PerAppChainsTable::make(const SettingsPaneEnvironment& environment, ApplicationChooser choose)
{
    std::shared_ptr<ProfilesModel> profiles = environment.context->app().profiles;
    MainExecutor& main = *environment.main;
    const Locale locale = environment.locale;
    const auto [table, rows, add] = makeRowListTable("perAppChains", "settings.paste.perAppChains.add", locale);
    // The chain the add button gives, as the table last showed the list.
    auto firstChain = std::make_shared<std::optional<TransformChainID>>();
    // The handler and the rebuild below share firstChain through the pointer, so a click uses the
    // latest recorded id. An application already listed has its chain replaced by the first one,
    // and a file that yields no identifier is skipped.
    QObject::connect(add, &QPushButton::clicked, table, [table, choose, firstChain, profiles, &main] {
        if (!*firstChain)
            return;
        for (const std::filesystem::path& file : choose(table, false)) {
            if (const std::optional<std::string> id = applicationIDOf(file))
                saveProfileChain(*profiles, main, profiles->profile(*id), *firstChain);
        }
    });
    // Follows both lists, because a changed chain alters the menus and the first id even when no
    // profile changed. The captured shared pointer keeps the model alive for the lines, which hold
    // it only by reference.
    followChanges(table, {changeOf(profiles->profiles), changeOf(profiles->chains)}, [rows, add, firstChain, profiles, &main, locale] {
        clearRows(rows);
        const std::vector<TransformChain> chains = profiles->chains.get();
        // An empty profile list is not the test for the note: profiles without a chain are
        // skipped, so there may be profiles and still no line.
        bool listedAny = false;
        for (const AppProfile& profile : profiles->profiles.get()) {
            if (!profile.chain)
                continue;
            rows->addWidget(chainLine(profile, chains, *profiles, main, locale));
            listedAny = true;
        }
        if (!listedAny)
            rows->insertWidget(0, makeSettingsFootnote("settings.paste.perAppChains.empty", locale));
        *firstChain = chains.empty() ? std::nullopt : std::optional(chains.front().id);
        // The button is hidden in the same case in which firstChain is empty, so it is offered
        // only when there is a chain to give.
        add->setVisible(!chains.empty());
    });
    return table;
}

} // namespace tavlo::settingsui
