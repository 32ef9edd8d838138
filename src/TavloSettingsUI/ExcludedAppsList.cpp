/*
 * Shows the applications that carry a save rule and turns clicks, picks and drops into saved
 * profiles. No action edits the rows directly: each one saves a changed profile through the model,
 * and the observer on the model's profiles rebuilds all rows and the suggestion. Files from the
 * chooser and from a drop take the same path, from desktop file to application id to a rule that
 * saves nothing. The free functions hold the decisions about ids, listing and suggestions,
 * separate from the widgets.
 */
#include "TavloSettingsUI/ExcludedAppsList.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/DesktopEntryFile.h"
#include "Platform/Desktop/DesktopEntryIndex.h"
#include "Platform/Text/LocalizedInteger.h"
#include "Platform/Text/MessageLanguage.h"
#include "TavloDomain/ApplicationAliases.h"
#include "TavloDomain/PasswordManagers.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloSettingsUI/AppLabel.h"
#include "TavloSettingsUI/ApplicationChooserDialog.h"
#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/SettingsChoices.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace tavlo::settingsui {

namespace {

// Tests the alternatives in turn, and whatever is neither an exception nor a time limit reads as
// "nothing saved". The exception text has its own string key for each content type, built from the
// type's raw value, so a new type needs a new string.
std::string ruleText(const AppRule& rule, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    if (const auto* except = std::get_if<AppRule::EverythingExcept>(&rule.value))
        return strings.string("settings.privacy.neverSave.except." + std::string(rawValue(except->type)), locale);
    if (const auto* keep = std::get_if<AppRule::KeepFor>(&rule.value))
        return strings.formatted("settings.privacy.neverSave.keepFor %lld", {localizedInteger(keep->minutes, locale)}, locale);
    return strings.string("settings.privacy.neverSave.nothing", locale);
}

// Returns at once and saves in the background. The model is passed as a bare pointer, so it has to
// outlive the save.
void save(ProfilesModel& profiles, MainExecutor& main, AppProfile profile)
{
    // A failed save leaves the list as the store has it; the model records nothing to show here.
    spawnDetached(main, [](ProfilesModel* model, AppProfile saved) -> Task<void> {
        co_await model->saveProfile(std::move(saved));
    }(&profiles, std::move(profile)));
}

// Applies the rule to the profile the model already gives for this id, so the application's other
// settings are carried along. An application listed under another rule is switched to saving
// nothing.
void exclude(ProfilesModel& profiles, MainExecutor& main, const std::string& bundleID)
{
    save(profiles, main, AppRule{AppRule::Nothing{}}.applied(profiles.profile(bundleID)));
}

// The dashed zone that takes .desktop files dropped on it.
class DropZone final : public QLabel {
public:
    DropZone(std::function<void(const std::string&)> exclude, const Locale& locale)
        : QLabel(settingsText("settings.privacy.neverSave.drop", locale)), exclude_(std::move(exclude))
    {
        setObjectName("dropZone");
        setAlignment(Qt::AlignCenter);
        setMinimumHeight(32);
        setAcceptDrops(true);
        setTargeted(false);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Qt sends no drop to a widget that has not accepted the drag, so text without URLs never
        // lights up the zone. Which of the files are applications is only checked on the drop.
        if (!event->mimeData()->hasUrls())
            return;
        event->acceptProposedAction();
        setTargeted(true);
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { setTargeted(false); }
    void dropEvent(QDropEvent* event) override
    {
        setTargeted(false);
        if (!event->mimeData()->hasUrls())
            return;
        // Accepted as soon as it carries files; what is no application entry is skipped silently.
        event->acceptProposedAction();
        // Each file is judged on its own: dropping one application entry together with two
        // pictures excludes one application. Web links are passed over because the id is worked
        // out from a path on disk.
        for (const QUrl& url : event->mimeData()->urls()) {
            if (!url.isLocalFile())
                continue;
            if (const std::optional<std::string> id = applicationIDOf(url.toLocalFile().toStdString()))
                exclude_(*id);
        }
    }

private:
    // The selector uses the object name set in the constructor, so the two must change together.
    // The colours are read from the palette at each call.
    void setTargeted(bool targeted)
    {
        setProperty("targeted", targeted);
        setStyleSheet(QStringLiteral("QLabel#dropZone { border: 1px dashed %1; border-radius: 8px; }")
                          .arg(targeted ? palette().color(QPalette::Highlight).name() : palette().color(QPalette::Mid).name()));
    }

    std::function<void(const std::string&)> exclude_;
};

// The list widget. It keeps plain pointers to the model and the executor, so both must outlive it.
class ExcludedAppsView final : public QWidget {
public:
    ExcludedAppsView(ProfilesModel& profiles, MainExecutor& main, Locale locale, ApplicationChooser choose)
        : profiles_(&profiles), main_(&main), locale_(std::move(locale)), choose_(std::move(choose))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        rows_ = new QVBoxLayout;
        layout->addLayout(rows_);
        layout->addWidget(new DropZone([this](const std::string& id) { exclude(*profiles_, *main_, id); }, locale_));
        auto* actions = new QHBoxLayout;
        actions->setSpacing(12);
        auto* add = new QPushButton(settingsText("settings.privacy.neverSave.add", locale_), this);
        add->setObjectName("add");
        QObject::connect(add, &QPushButton::clicked, this, [this] {
            // The chooser answers by return value, and a cancelled one gives an empty list, so the
            // loop does nothing. Each chosen file leads to a save of its own.
            for (const std::filesystem::path& file : choose_(this, true)) {
                if (const std::optional<std::string> id = applicationIDOf(file))
                    exclude(*profiles_, *main_, *id);
            }
        });
        actions->addWidget(add);
        actions->addStretch();
        suggestion_ = new QLabel(this);
        suggestion_->setObjectName("suggestion");
        actions->addWidget(suggestion_);
        suggest_ = new QPushButton(settingsText("settings.privacy.neverSave.suggestion.add", locale_), this);
        suggest_->setObjectName("suggest");
        QObject::connect(suggest_, &QPushButton::clicked, this, [this] {
            if (suggested_)
                exclude(*profiles_, *main_, *suggested_);
        });
        actions->addWidget(suggest_);
        layout->addLayout(actions);
        // Fills the list from the current value first, then follows later changes. This comes last
        // because it uses the row layout and the suggestion widgets made above.
        show(profiles.profiles.get());
        subscription_ = profiles.profiles.observe([this](const std::vector<AppProfile>& all) { show(all); });
    }

private:
    // Rebuilds everything from the given profiles instead of patching rows, so the list cannot
    // drift from the model.
    void show(const std::vector<AppProfile>& all)
    {
        // Every item in this layout must be a widget, as a spacer or nested layout would give a
        // null widget here. Old rows are hidden and detached at once but deleted later, so a
        // rebuild set off from a row's own button does not destroy it while its signal is still
        // running. The layout item is not a QObject and is deleted directly.
        while (QLayoutItem* item = rows_->takeAt(0)) {
            item->widget()->hide();
            item->widget()->setParent(nullptr);
            item->widget()->deleteLater();
            delete item;
        }
        const std::vector<AppProfile> listed = excludedApps(all);
        if (listed.empty()) {
            QLabel* empty = makeSettingsFootnote("settings.privacy.neverSave.empty", locale_);
            rows_->addWidget(empty);
        }
        for (const AppProfile& profile : listed)
            rows_->addWidget(row(profile));
        // Worked out afresh on each rebuild, so once a suggested application is listed the next
        // candidate takes its place, or the label and button disappear.
        suggested_ = excludedAppsSuggestion(listed, [](const std::string& id) { return InstalledApp::lookUp(id).isInstalled(); });
        suggestion_->setVisible(suggested_.has_value());
        suggest_->setVisible(suggested_.has_value());
        if (suggested_)
            suggestion_->setText(QString::fromStdString(SettingsUIStrings::shared().formatted(
                "settings.privacy.neverSave.suggestion %@", {InstalledApp::lookUp(*suggested_).displayName()}, locale_)));
    }

    QWidget* row(const AppProfile& profile)
    {
        auto* row = new QWidget;
        row->setObjectName(QString::fromStdString(profile.bundleID));
        row->setMinimumHeight(28);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(makeAppLabel(profile.bundleID, locale_, row));
        layout->addStretch();
        auto* picker = new QComboBox(row);
        picker->setAccessibleName(settingsText("settings.privacy.neverSave.rule", locale_));
        const std::span<const AppRule> choices = AppRule::choices();
        for (const AppRule& choice : choices)
            picker->addItem(QString::fromStdString(ruleText(choice, locale_)));
        // Rows are made only for profiles that have a rule, so the fallback is not reached from
        // the list.
        const AppRule current = AppRule::of(profile).value_or(AppRule{AppRule::Nothing{}});
        const auto position = std::ranges::find(choices, current);
        if (position == choices.end())
            picker->addItem(QString::fromStdString(ruleText(current, locale_))); // a rule the picker does not offer
        // A rule outside the choices is the extra last entry. With three choices it sits at index
        // 3, the count is 4, and 4 - 1 selects it.
        picker->setCurrentIndex(position == choices.end() ? picker->count() - 1 : static_cast<int>(position - choices.begin()));
        // The activated signal comes from the user's choice and not from setting the index in
        // code, so building a row saves nothing. Picking the extra entry is ignored because its
        // index is not below the number of choices.
        QObject::connect(picker, &QComboBox::activated, row, [this, profile](int index) {
            if (static_cast<std::size_t>(index) < AppRule::choices().size())
                save(*profiles_, *main_, AppRule::choices()[static_cast<std::size_t>(index)].applied(profile));
        });
        layout->addWidget(picker);
        auto* remove = new QToolButton(row);
        remove->setObjectName("remove");
        remove->setText(QStringLiteral("−"));
        remove->setAutoRaise(true);
        remove->setAccessibleName(QString::fromStdString(SettingsUIStrings::shared().formatted(
            "settings.list.remove %@", {InstalledApp::lookUp(profile.bundleID).displayName()}, locale_)));
        QObject::connect(remove, &QToolButton::clicked, row, [this, profile] {
            // Removing a row does not delete the profile. It clears the fields that make up a rule
            // and saves the rest as it was when the row was built.
            AppProfile freed = profile;
            freed.captureExcluded = false;
            freed.expiresAfter = std::nullopt;
            freed.ignoredContent.clear();
            save(*profiles_, *main_, std::move(freed));
        });
        layout->addWidget(remove);
        return row;
    }

    ProfilesModel* profiles_;
    MainExecutor* main_;
    Locale locale_;
    ApplicationChooser choose_;
    QVBoxLayout* rows_;
    QLabel* suggestion_;
    QPushButton* suggest_;
    std::optional<std::string> suggested_;
    // Declared last and so destroyed first, before the other members that the observer's callback
    // uses.
    Subscription subscription_;
};

} // namespace

// Blocks in the dialog's own event loop until it closes. The chooser signature carries no locale,
// so the language of messages is used.
std::vector<std::filesystem::path> chooseApplications(QWidget* parent, bool several)
{
    ApplicationChooserDialog dialog(DesktopEntryIndex().listedApplications(), several, MessageLanguage::locale(), parent);
    dialog.exec();
    return dialog.chosenFiles();
}

std::optional<std::string> applicationIDOf(const std::filesystem::path& file)
{
    // The comparison is case-sensitive, so "viewer.desktop" passes and "viewer.DESKTOP" does not.
    // It also spares reading files that cannot be entries.
    if (file.extension() != ".desktop")
        return std::nullopt;
    const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(file);
    // An entry marked hidden counts as absent, the same as one that cannot be read.
    if (!entry || entry->hidden)
        return std::nullopt;
    return DesktopEntryFile::idOf(file, DesktopEntryIndex::standardFolders());
}

std::span<const std::string_view> suggestedPasswordManagers()
{
    return PasswordManagers::designIDs();
}

// Goes through the managers in their order and skips one entirely if any of its identities is
// listed, even when another of its aliases is installed. The answer is the installed alias, not
// the design id, so it can be stored as the profile's id directly.
std::optional<std::string> excludedAppsSuggestion(std::span<const AppProfile> listed,
                                                  const std::function<bool(const std::string&)>& isInstalled)
{
    for (std::string_view designID : PasswordManagers::designIDs()) {
        const bool isListed = std::ranges::any_of(
            listed, [designID](const AppProfile& profile) { return ApplicationAliases::matches(designID, profile.bundleID); });
        if (isListed)
            continue;
        for (std::string_view alias : ApplicationAliases::linuxIDs(designID)) {
            if (isInstalled(std::string(alias)))
                return std::string(alias);
        }
    }
    return std::nullopt;
}

std::vector<AppProfile> excludedApps(std::span<const AppProfile> profiles)
{
    std::vector<AppProfile> listed;
    std::ranges::copy_if(profiles, std::back_inserter(listed), [](const AppProfile& profile) { return AppRule::of(profile).has_value(); });
    return listed;
}

// The widget is returned without a parent, so the caller has to place it in a layout or own it.
QWidget* makeExcludedAppsList(ProfilesModel& profiles, MainExecutor& main, const Locale& locale, ApplicationChooser choose)
{
    return new ExcludedAppsView(profiles, main, locale, std::move(choose));
}

} // namespace tavlo::settingsui
