/*
 * Copies the icon theme's name and its on-disk search folders out of Qt into plain standard types
 * that hold no Qt objects.
 */
#include "Platform/UI/Drawing/DesktopIconTheme.h"

#include <QGuiApplication>
#include <QIcon>
#include <QThread>

namespace tavlo::ui {

std::optional<DesktopIconTheme> desktopIconTheme()
{
    const QCoreApplication* application = QGuiApplication::instance();
    // The null test comes first because the thread comparison dereferences the application.
    if (application == nullptr || QThread::currentThread() != application->thread())
        return std::nullopt;
    DesktopIconTheme theme{QIcon::themeName().toStdString(), {}};
    for (const QString& folder : QIcon::themeSearchPaths()) {
        if (!folder.startsWith(QLatin1Char(':')))
            theme.searchPaths.emplace_back(folder.toStdString());
    }
    return theme;
}

} // namespace tavlo::ui
