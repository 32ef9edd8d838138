/*
 * Builds the table of paste formats per application and redraws it from the profiles model.
 * PerAppShapesTable::make creates the frame once and registers a callback that clears the rows,
 * asks lines what to show and has shapeLine turn each entry into a widget. Clicks do not edit the
 * widgets: they start a task on the main executor that changes the model, and a change of the two
 * observed lists runs the callback again. The model is shared by the callbacks through a shared
 * pointer, while the executor is held by reference and has to outlive the table.
 */
#include "TavloSettingsUI/PerAppShapesTable.h"

#include "TavloAppCore/AppModel.h"
#include "TavloDomain/ApplicationAliases.h"
#include "TavloAppCore/CuratedShape.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/AppLabel.h"
#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/ModelTask.h"
#include "TavloSettingsUI/RemoveButton.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

using Source = PerAppShapeRow::Source;

QLabel* shapeTextLabel(const QString& text, const TavloColorToken& color, QWidget* parent)
{
    // The colour is resolved against the label itself, so the label has to exist first. The
    // palette is then copied, changed in one role and set back, which leaves its other colours as
    // they were.
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, tokenColor(color, *label));
    label->setPalette(palette);
    return label;
}

QLabel* sourceBadge(Source source, const Locale& locale, QWidget* parent)
{
    // The key ends in the raw value of the source, so a new source also needs a string under that
    // name.
    QLabel* badge = shapeTextLabel(settingsText("settings.paste.perAppShapes.source." + std::string(rawValue(source)), locale),
                                   TavloColor::textSecondary(), parent);
    badge->setObjectName("source");
    badge->setFont(tokenFont(TavloFont::meta));
    // HexArgb keeps the alpha of the colour in the style sheet; the default form of QColor::name
    // would drop it and paint the badge opaque.
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 7px; padding: 1px 6px; }")
                             .arg(tokenColor(TavloColor::surfaceWellStrong(), *badge).name(QColor::HexArgb)));
    return badge;
}

void removeShapeRow(const PerAppShapeRow& row, ProfilesModel& profiles, MainExecutor& main)
{
    switch (row.source) {
    case Source::you: {
        // The default shape lives inside the profile, so the whole profile is read, stripped of
        // that one field and saved. Its other settings survive the removal.
        AppProfile profile = profiles.profile(row.bundleID);
        profile.defaultShape = std::nullopt;
        startModelTask(main, profiles.saveProfile(std::move(profile)));
        return;
    }
    case Source::remembered:
        // A remembered shape is forgotten by kind and application together. A row without a kind
        // lacks half of that pair, so nothing is started for it.
        if (row.kind)
            startModelTask(main, profiles.forgetShape(*row.kind, row.bundleID));
        return;
    // A built-in row has nothing stored to delete. The case is listed so that the switch covers
    // all sources, although shapeLine also disables the button of such a row.
    case Source::tavlo:
        return;
    }
}

QWidget* shapeLine(const PerAppShapesTable::Line& line, ProfilesModel& profiles, MainExecutor& main, const Locale& locale)
{
    const PerAppShapeRow& row = line.row;
    auto* widget = new QWidget;
    widget->setObjectName(QString::fromStdString(row.id()));
    widget->setMinimumHeight(28);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // What the user sees and hears comes from shownID, while removal works on row.bundleID. For a
    // built-in row the two can differ, so they must not be swapped.
    QWidget* app = makeAppLabel(line.shownID, locale, widget);
    app->setMinimumWidth(120);
    layout->addWidget(app);
    // A row without a kind applies to no particular one and gets the "any kind" text in place of a
    // kind's name.
    const QString kindText =
        settingsText(row.kind ? "settings.kind." + std::string(rawValue(*row.kind)) : "settings.paste.perAppShapes.anyKind", locale);
    QLabel* kind = shapeTextLabel(kindText, TavloColor::textSecondary(), widget);
    kind->setObjectName("kind");
    layout->addWidget(kind);
    layout->addStretch(1);
    auto* shape = new QLabel(settingsText("settings.shape." + std::string(rawValue(row.shape)), locale), widget);
    shape->setObjectName("shape");
    layout->addWidget(shape);
    QLabel* badge = sourceBadge(row.source, locale, widget);
    layout->addWidget(badge);
    const std::string name = InstalledApp::lookUp(line.shownID).displayName();
    QToolButton* removeButton =
        makeRemoveButton(QString::fromStdString(SettingsUIStrings::shared().formatted("settings.list.remove %@", {name}, locale)), widget);
    layout->addWidget(removeButton);
    if (row.source == Source::tavlo) {
        // Keeps its place in the line, but can be neither seen nor pressed.
        QSizePolicy kept = removeButton->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        removeButton->setSizePolicy(kept);
        removeButton->setEnabled(false);
        removeButton->hide();
    }
    // The row is captured by value because the list it comes from is local to the redraw and is
    // gone by the time of a click. With the widget as context, the connection ends when the line
    // is deleted.
    QObject::connect(removeButton, &QToolButton::clicked, widget, [row, &profiles, &main] { removeShapeRow(row, profiles, main); });
    widget->setAccessibleName(QString::fromStdString(name) + ", " + kindText + ", " + shape->text() + ", " + badge->text());
    return widget;
}

} // namespace

std::vector<PerAppShapesTable::Line> PerAppShapesTable::lines(std::span<const AppProfile> profiles,
                                                              std::span<const RememberedShape> remembered,
                                                              const std::function<bool(const std::string&)>& isInstalled)
{
    std::vector<Line> listed;
    // The temporary list lives as long as the loop, so its rows can be moved out rather than
    // copied. Their order is kept; built-in rows may be skipped, but none is reordered.
    for (PerAppShapeRow& row : PerAppShapeRow::rows(profiles, remembered, CuratedShape::all())) {
        if (row.source != Source::tavlo) {
            // Copied before the row is moved on the next line, since a moved-from bundleID can no
            // longer be relied on.
            std::string shown = row.bundleID;
            listed.push_back({std::move(row), std::move(shown)});
            continue;
        }
        const std::span<const std::string_view> identities = ApplicationAliases::linuxIDs(row.bundleID);
        if (identities.empty())
            continue;
        // Not installed, the row goes under the application's reverse-domain desktop-file id, whose
        // last part names it ("com.slack.Slack"), never under the other platform's identifier,
        // whose name reads as junk here ("Slackmacgap").
        std::string shown(identities.back());
        // The first installed identity wins, in the order of the alias list. With identities a, b
        // and c, of which b and c are installed, the row shows b; with none installed it keeps c,
        // the last one.
        for (std::string_view identity : identities) {
            if (isInstalled(std::string(identity))) {
                shown = identity;
                break;
            }
        }
        listed.push_back({std::move(row), std::move(shown)});
    }
    return listed;
}

QWidget* PerAppShapesTable::make(const SettingsPaneEnvironment& environment)
{
    std::shared_ptr<ProfilesModel> profiles = environment.context->app().profiles;
    MainExecutor& main = *environment.main;
    const Locale locale = environment.locale;
    const auto [table, rows, reset] = makeRowListTable("perAppShapes", "settings.paste.resetRemembered", locale);
    QObject::connect(reset, &QPushButton::clicked, table, [profiles, &main] { startModelTask(main, profiles->resetRememberedShapes()); });
    followChanges(table, {changeOf(profiles->profiles), changeOf(profiles->rememberedShapes)}, [rows, reset, profiles, &main, locale] {
        clearRows(rows);
        const std::vector<Line> listed = lines(profiles->profiles.get(), profiles->rememberedShapes.get(),
                                               [](const std::string& id) { return InstalledApp::lookUp(id).isInstalled(); });
        if (listed.empty())
            rows->addWidget(makeSettingsFootnote("settings.paste.perAppShapes.empty", locale));
        for (const Line& line : listed)
            rows->addWidget(shapeLine(line, *profiles, main, locale));
        // Depends on the remembered shapes alone, not on the listed rows: a table that holds just
        // the user's defaults and built-in rows still has nothing to reset.
        reset->setEnabled(!profiles->rememberedShapes.get().empty());
    });
    return table;
}

} // namespace tavlo::settingsui
