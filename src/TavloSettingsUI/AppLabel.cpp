/*
 * Builds a small row, an icon and a name, from an application's identifier. One lookup supplies
 * the name and tells whether the application is installed; that answer then decides the icon, the
 * tooltip and the accessible name together, so the three can't disagree.
 */
#include "TavloSettingsUI/AppLabel.h"

#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/View.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/MiddleElidedLabel.h"
#include "TavloSettingsUI/PaintedView.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include <filesystem>

namespace tavlo::settingsui {

namespace {

constexpr int appIconSide = 16;

QPixmap iconOf(const InstalledApp& app, qreal pixelRatio)
{
    // The icon may be a file or a theme name: "/a/b.png" is loaded from disk, while "editor" is
    // looked up in the icon theme.
    const std::string name = app.iconName();
    const QIcon icon =
        std::filesystem::path(name).is_absolute() ? QIcon(QString::fromStdString(name)) : QIcon::fromTheme(QString::fromStdString(name));
    // The size is in logical pixels and the ratio asks for a sharper image: at ratio 2, a side of
    // 16 asks for 32 device pixels.
    return icon.pixmap(QSize(appIconSide, appIconSide), pixelRatio);
}

QPixmap missingAppSymbol(qreal pixelRatio)
{
    return paintedView(ui::Symbol("app.dashed", appIconSide).foregroundStyle(TavloColor::textTertiary()), QSizeF(appIconSide, appIconSide),
                       pixelRatio);
}

} // namespace

QWidget* makeAppLabel(const std::string& bundleID, const Locale& locale, QWidget* parent)
{
    const InstalledApp app = InstalledApp::lookUp(bundleID);
    const QString name = QString::fromStdString(app.displayName());
    auto* label = new QWidget(parent);
    label->setObjectName(QString::fromStdString(bundleID));
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(label);
    icon->setFixedSize(appIconSide, appIconSide);
    const qreal ratio = label->devicePixelRatioF();
    icon->setPixmap(app.isInstalled() ? iconOf(app, ratio) : missingAppSymbol(ratio));
    row->addWidget(icon);
    row->addWidget(new MiddleElidedLabel(name, label), 1);
    label->setToolTip(app.isInstalled() ? name : QString::fromStdString(bundleID));
    // The name is put into the localized text through its placeholder, so each translation can
    // place it where its grammar needs it.
    label->setAccessibleName(app.isInstalled()
                                 ? name
                                 : QString::fromStdString(fillObjectPlaceholders(
                                     SettingsUIStrings::shared().string("settings.app.notInstalled %@", locale), {app.displayName()})));
    return label;
}

} // namespace tavlo::settingsui
