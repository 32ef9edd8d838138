// The application's item in the desktop's tray: a QSystemTrayIcon (a StatusNotifierItem where the
// desktop hosts them, an XEmbed icon otherwise) whose menu holds one Quit entry, until the full
// menu-bar menu exists.
//
// Quit asks the router for an orderly quit. The panic-wipe confirmation asks the user first and
// then erases the unprotected history through the capture status model. Main thread only.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/MenuBarRouting.h"
#include "TavloSystem/ScreenRect.h"

#include <memory>
#include <optional>
#include <string>

class QMenu;
class QSystemTrayIcon;

namespace tavlo {

class AppModel;
class ShellDialogs;

class MenuBarController final {
public:
    struct Texts {
        std::string toolTip;
        std::string quit;
        std::string panicWipeTitle;
        std::string panicWipeMessage;
        std::string panicWipeConfirm;
        std::string cancel;

        // The application's own texts, in its language.
        static Texts standard();
    };

    MenuBarController(std::shared_ptr<AppModel> model, std::shared_ptr<MenuBarRouting> router, Texts texts,
                      ShellDialogs& dialogs);
    ~MenuBarController();
    MenuBarController(const MenuBarController&) = delete;
    MenuBarController& operator=(const MenuBarController&) = delete;

    // Creates the tray icon and its menu.
    void install();
    // Removes the tray icon; nothing when it is not there.
    void uninstall();
    bool isInstalled() const { return icon_ != nullptr; }
    // The icon's frame in screen points, when the tray says where it is.
    std::optional<ScreenRect> statusItemFrame() const;
    // Asks for confirmation, then erases the unprotected history.
    Task<void> confirmPanicWipe();

    QMenu* menu() const { return menu_.get(); }

private:
    std::weak_ptr<AppModel> model_;
    // Holds the shell weakly itself.
    std::shared_ptr<MenuBarRouting> router_;
    Texts texts_;
    ShellDialogs& dialogs_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace tavlo
