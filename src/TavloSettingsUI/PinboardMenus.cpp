/*
 * Builds the sort button and the icon button of a pinboard's row, each with a popup menu filled
 * once from the board passed in. A choice starts a detached coroutine on the main executor, which
 * holds its own reference to the organization model and awaits the change there; the button
 * neither waits nor redraws itself. The sort menu sends just the board's id and the new sort,
 * while the icon menu sends a full copy of the board it was built for.
 */
#include "TavloSettingsUI/PinboardMenus.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/View.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDesign/PinboardSymbols.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDomain/Pinboard.h"
#include "TavloSettingsUI/AccessibleValue.h"
#include "TavloSettingsUI/PaintedView.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace tavlo::settingsui {

namespace {

constexpr double boardIconSide = 14;
// Two points less than the face, which leaves one point on each side: (14 - 12) / 2.
constexpr double boardIconSymbolSize = 12;

// Draws the face along one of two paths: an emoji is painted as text in a fixed 14 by 14 frame at
// the button's pixel ratio, anything else goes through the symbol renderer. A board without a
// symbol gets the pinboard symbol in the tertiary text colour, which tells it from a chosen one.
QIcon boardIconFace(const std::optional<std::string>& symbolName, const QWidget& button)
{
    if (symbolName && pinboardSymbolIsEmoji(*symbolName))
        return QIcon(paintedView(ui::Text(*symbolName)
                                     .font(ui::Font::system(boardIconSymbolSize))
                                     .lineLimit(1)
                                     .fixedSize()
                                     .frame(ui::FixedFrame{boardIconSide, boardIconSide}),
                                 QSizeF(boardIconSide, boardIconSide), button.devicePixelRatioF()));
    return settingsSymbolIcon(symbolName.value_or(std::string(TavloSymbol::pinboard)),
                              symbolName ? TavloColor::glyphSecondary() : TavloColor::textTertiary(), boardIconSymbolSize, button);
}

} // namespace

std::string PinboardSortMenu::labelKey(PinboardSort sort)
{
    return "settings.boards.sort." + std::string(rawValue(sort));
}

QString PinboardSortMenu::helpText(PinboardSort sort, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    // The sort's label is looked up first and then filled into the pattern, both with the same
    // locale; the %@ is part of the key itself.
    return QString::fromStdString(strings.formatted("settings.boards.sort.current %@", {strings.string(labelKey(sort), locale)}, locale));
}

QToolButton* PinboardSortMenu::make(const Pinboard& board, const SettingsPaneEnvironment& environment, QWidget* parent)
{
    const Locale& locale = environment.locale;
    const QString title = settingsText(labelKey(board.sort), locale);
    auto* button = new QToolButton(parent);
    // Before anything else: any change of the button's texts makes its accessible interface.
    setAccessibleValue(button, title);
    button->setObjectName(QStringLiteral("settings.boards.sort"));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFont(tokenFont(TavloFont::meta));
    button->setText(title);
    button->setIcon(settingsSymbolIcon("arrow.up.arrow.down", TavloColor::glyphSecondary(), 11, *button));
    button->setToolTip(helpText(board.sort, locale));
    button->setAccessibleName(settingsText("settings.boards.sort", locale));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
    auto* menu = new QMenu(button);
    std::shared_ptr<OrganizationModel> organization = environment.context->app().organization;
    MainExecutor* main = environment.main;
    for (const std::string_view raw : RawValues<PinboardSort>::texts) {
        // The texts come from the enum's own table, so parsing them back is expected to succeed;
        // the dereference has no check for a text without a case.
        const PinboardSort sort = *fromRawValue<PinboardSort>(raw);
        QAction* item = menu->addAction(settingsText(labelKey(sort), locale));
        item->setCheckable(true);
        item->setChecked(sort == board.sort);
        // The model applies the sort to its own current copy of the board.
        QObject::connect(item, &QAction::triggered, item, [organization, main, sort, id = board.id] {
            // The coroutine lambda captures nothing and takes its values as parameters, because
            // parameters are copied into the coroutine frame. Captures would stay in the temporary
            // lambda, which may be gone when the coroutine resumes.
            spawnDetached(*main, [](std::shared_ptr<OrganizationModel> model, PinboardSort chosen, PinboardID pinboard) -> Task<void> {
                co_await model->setSort(chosen, pinboard);
            }(organization, sort, id));
        });
    }
    button->setMenu(menu);
    return button;
}

const std::vector<std::string>& PinboardIconMenu::symbols()
{
    return pinboardIconSymbols();
}

bool PinboardIconMenu::isEmoji(std::string_view symbolName)
{
    return pinboardSymbolIsEmoji(symbolName);
}

QToolButton* PinboardIconMenu::make(const Pinboard& board, const SettingsPaneEnvironment& environment, QWidget* parent)
{
    const Locale& locale = environment.locale;
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("settings.boards.icon"));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    // Qt draws a small arrow on a button with a menu; hiding it leaves the whole button to the
    // icon.
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    button->setIconSize(QSize(boardIconSide, boardIconSide));
    button->setIcon(boardIconFace(board.symbolName, *button));
    button->setToolTip(settingsText("settings.boards.icon", locale));
    button->setAccessibleName(button->toolTip());
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    std::shared_ptr<OrganizationModel> organization = environment.context->app().organization;
    MainExecutor* main = environment.main;
    // Holds the board by value, since the reference passed to make need not outlive the call. The
    // captured board is const in here, so each choice edits a fresh copy of it; a second choice
    // from the same menu starts again from the board as built, not from the first result.
    const auto choose = [organization, main, board](std::optional<std::string> symbolName) {
        Pinboard copy = board;
        copy.symbolName = std::move(symbolName);
        spawnDetached(*main, [](std::shared_ptr<OrganizationModel> model, Pinboard saved) -> Task<void> {
            co_await model->savePinboard(std::move(saved));
        }(organization, std::move(copy)));
    };
    auto* menu = new QMenu(button);
    QAction* none = menu->addAction(settingsText("settings.boards.icon.none", locale));
    // No value clears the stored symbol, and a row built from the saved board then shows the
    // pinboard symbol.
    QObject::connect(none, &QAction::triggered, none, [choose] { choose(std::nullopt); });
    menu->addSeparator();
    for (const std::string& symbol : symbols()) {
        // Only the image shows; the symbol's name is what assistive technology reads.
        QAction* item = menu->addAction(settingsSymbolIcon(symbol, TavloColor::glyphSecondary(), 16, *button), QString());
        item->setObjectName(QString::fromStdString(symbol));
        item->setToolTip(QString::fromStdString(symbol));
        item->setIconText(QString::fromStdString(symbol));
        QObject::connect(item, &QAction::triggered, item, [choose, symbol] { choose(symbol); });
    }
    button->setMenu(menu);
    return button;
}

} // namespace tavlo::settingsui
