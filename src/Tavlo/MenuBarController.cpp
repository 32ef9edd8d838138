/*
 * Puts an icon with a small menu in the desktop's tray and runs the confirmation that comes before
 * erasing the unprotected history. The icon and its menu are created and destroyed as a pair, so
 * the icon pointer alone tells whether both exist. Quit goes straight to the router, while the
 * wipe asks through the dialogs first and then awaits the capture status model. The dialogs are
 * held by reference and must outlive the controller.
 */
#include "Tavlo/MenuBarController.h"

#include "Platform/UI/ProductGlyph.h"
#include "Tavlo/AppStrings.h"
#include "Tavlo/ShellDialogs.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace tavlo {

namespace {

// Decoding the SVG depends on Qt having an SVG image handler at run time; when loading fails, the
// icon comes from the desktop theme instead.
QIcon productIcon()
{
    QPixmap pixmap;
    const std::string_view svg = ui::productGlyphSVG();
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(svg.data()), static_cast<uint>(svg.size()), "SVG"))
        return QIcon(pixmap);
    return QIcon::fromTheme("edit-paste");
}

} // namespace

MenuBarController::Texts MenuBarController::Texts::standard()
{
    // Filled by position, so the order here must match the order of the fields in Texts.
    return {AppStrings::text("app.menubar.tooltip"),     AppStrings::text("app.menubar.quit"),
            AppStrings::text("app.panicWipe.title"),     AppStrings::text("app.panicWipe.message"),
            AppStrings::text("app.panicWipe.confirm"),   AppStrings::text("app.common.cancel")};
}

MenuBarController::MenuBarController(std::shared_ptr<AppModel> model, std::shared_ptr<MenuBarRouting> router, Texts texts,
                                     ShellDialogs& dialogs)
    : model_(model), router_(std::move(router)), texts_(std::move(texts)), dialogs_(dialogs)
{
}

MenuBarController::~MenuBarController()
{
    uninstall();
}

void MenuBarController::install()
{
    if (icon_)
        return;
    menu_ = std::make_unique<QMenu>();
    QAction* quit = menu_->addAction(QString::fromStdString(texts_.quit));
    quit->setObjectName("menubar.quit");
    // Captures a copy of the router rather than this, so the action needs nothing from the
    // controller when it fires.
    QObject::connect(quit, &QAction::triggered, [router = router_] {
        if (router)
            router->quit();
    });
    icon_ = std::make_unique<QSystemTrayIcon>(productIcon());
    icon_->setToolTip(QString::fromStdString(texts_.toolTip));
    // The tray icon does not take ownership of the menu, which is why menu_ keeps it.
    icon_->setContextMenu(menu_.get());
    icon_->show();
}

void MenuBarController::uninstall()
{
    if (icon_)
        icon_->hide();
    // The icon goes first because it still points at the menu.
    icon_.reset();
    menu_.reset();
}

std::optional<ScreenRect> MenuBarController::statusItemFrame() const
{
    if (!icon_)
        return std::nullopt;
    const QRect frame = icon_->geometry();
    if (frame.isEmpty())
        return std::nullopt;
    return ScreenRect{static_cast<double>(frame.x()), static_cast<double>(frame.y()), static_cast<double>(frame.width()),
                      static_cast<double>(frame.height())};
}

Task<void> MenuBarController::confirmPanicWipe()
{
    const std::optional<std::size_t> answer =
        dialogs_.runAlert({ShellDialogs::Alert::Style::critical, texts_.panicWipeTitle, texts_.panicWipeMessage,
                           {texts_.panicWipeConfirm, texts_.cancel}});
    // The answer is a position in the button list: 0 is confirm, 1 is cancel. An empty answer also
    // differs from 0, so it erases nothing.
    if (answer != std::size_t{0})
        co_return;
    // Locked only after the alert, and held as a local so the model lives through the await below.
    const std::shared_ptr<AppModel> model = model_.lock();
    if (!model)
        co_return;
    const std::shared_ptr<CaptureStatusModel> capture = model->capture;
    // Its failure shows as the capture status model's issue.
    const ActionResult erased = co_await capture->eraseUnprotectedHistory();
    static_cast<void>(erased);
}

} // namespace tavlo
