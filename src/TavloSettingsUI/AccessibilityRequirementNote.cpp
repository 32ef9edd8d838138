/*
 * Builds a row with a footnote that takes the spare width and, when the permissions model can open
 * the accessibility page, a flat button coloured as a link. A click starts the access request as a
 * detached coroutine on the main executor, and nothing here waits for its end.
 */
#include "TavloSettingsUI/AccessibilityRequirementNote.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavlo::settingsui {

QWidget* makeAccessibilityRequirementNote(const std::string& key, const SettingsPaneEnvironment& environment)
{
    auto* note = new QWidget;
    note->setObjectName(QString::fromStdString(key));
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(makeSettingsFootnote(key, environment.locale, note), 1);
    std::shared_ptr<PermissionsModel> permissions = environment.context->app().permissions;
    if (permissions->canOpen(PrivacyPane::accessibility)) {
        auto* open = new QPushButton(settingsText("settings.permissions.openSettings", environment.locale), note);
        open->setObjectName(QStringLiteral("settings.permissions.openSettings"));
        open->setFlat(true);
        open->setFont(tokenFont(TavloFont::meta));
        open->setCursor(Qt::PointingHandCursor);
        QPalette link = open->palette();
        link.setColor(QPalette::ButtonText, link.color(QPalette::Link));
        open->setPalette(link);
        row->addWidget(open, 0, Qt::AlignTop);
        // Copies the shared pointer and the executor pointer, since the environment is a reference
        // that may be gone by the time of a click. The executor itself must still exist then.
        QObject::connect(open, &QPushButton::clicked, open, [permissions, main = environment.main] {
            // The model is passed as a parameter, not captured: parameters are kept in the
            // coroutine frame, while captures would die with this temporary lambda.
            spawnDetached(*main, [](std::shared_ptr<PermissionsModel> model) -> Task<void> {
                co_await model->requestAccess(PrivacyPane::accessibility);
            }(permissions));
        });
    }
    return note;
}

} // namespace tavlo::settingsui
