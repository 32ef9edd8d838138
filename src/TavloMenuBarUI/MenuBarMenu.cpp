/*
 * Fills a QMenu from entry values and keeps a copy of the entry beside the action made for it.
 * Painting, commands, the Alt swap and key matching all look the action up in that map, so
 * populate() must rebuild actions, entries and submenus together. Submenus are menus of the same
 * class: the Alt state and key searches go down into them, and chosen commands travel up through
 * onCommand to the outermost menu.
 */
#include "TavloMenuBarUI/MenuBarMenu.h"

#include "TavloAppCore/KeyComboText.h"
#include "TavloMenuBarUI/MenuBarItemImages.h"
#include "TavloMenuBarUI/MenuBarMenuStyle.h"
#include "TavloPreviews/ClipRowThumbnail.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleOptionMenuItem>

namespace tavlo {

namespace {

using Modifiers = KeyCombo::Modifiers;

// Ctrl stands for the design's command, Alt for option and the Meta key for control, so Ctrl+Alt+1
// becomes command and option. Other flags, such as the one Qt sets for the numeric keypad, are
// dropped and do not prevent a match.
Modifiers designModifiers(Qt::KeyboardModifiers held)
{
    Modifiers modifiers;
    if (held & Qt::ControlModifier)
        modifiers.insert(Modifiers::command);
    if (held & Qt::AltModifier)
        modifiers.insert(Modifiers::option);
    if (held & Qt::ShiftModifier)
        modifiers.insert(Modifiers::shift);
    if (held & Qt::MetaModifier)
        modifiers.insert(Modifiers::control);
    return modifiers;
}

// Gives the lower-case spelling the key equivalents use, whatever the Shift state: Key_C is two
// past Key_A and gives "c". Keys outside letters, digits and comma give none, which leaves arrows,
// Enter and Escape to QMenu.
std::optional<std::string> keyCharacter(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
    if (key == Qt::Key_Comma)
        return std::string(",");
    return std::nullopt;
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

MenuBarMenu::MenuBarMenu(QWidget* parent) : QMenu(parent)
{
    // QWidget does not take ownership of a style, so one shared instance can serve the menu and
    // its submenus.
    setStyle(MenuBarMenuStyle::shared());
}

MenuBarMenu::~MenuBarMenu() = default;

QString MenuBarMenu::keyText(const MenuBarMenuItem::KeyEquivalent& key)
{
    // An equivalent may carry modifiers without a key, as the plain-text alternates after the
    // ninth clip do; such a row shows nothing in the key column.
    if (key.key.empty())
        return {};
    const std::string modifiers = KeyComboText::modifierSymbols(key.modifiers);
    const QString name = qs(key.key).toUpper();
    return modifiers.empty() ? name : qs(modifiers) + "+" + name;
}

void MenuBarMenu::populate(const std::vector<MenuBarMenuItem>& items, const MenuBarMenuRendering& rendering)
{
    // clear() deletes the actions this menu owns, which are the keys of entries_, so the map must
    // be emptied with it. Pointers obtained earlier from entry() or action() are invalid
    // afterwards. Submenus are not deleted by clear() and are removed by hand.
    clear();
    entries_.clear();
    for (MenuBarMenu* submenu : submenus_)
        delete submenu;
    submenus_.clear();
    for (const MenuBarMenuItem& item : items) {
        // Alternates are added directly after their entry, so the swap on Alt happens in the same
        // place of the menu.
        addAction(makeAction(item, rendering, false));
        for (const MenuBarMenuItem& alternate : item.alternates)
            addAction(makeAction(alternate, rendering, true));
    }
    // New actions start visible; this applies the last known Alt state, otherwise entries and
    // their alternates would show side by side.
    showAlternates(altHeld_);
}

QAction* MenuBarMenu::makeAction(const MenuBarMenuItem& item, const MenuBarMenuRendering& rendering, bool isAlternate)
{
    auto* action = new QAction(this);
    // Separators return before an entry is recorded, so entry() gives null for them and QMenu
    // draws them from its own option text.
    if (item.kind == MenuBarMenuItem::Kind::separator) {
        action->setSeparator(true);
        return action;
    }
    action->setText(qs(item.accessibilityLabel.value_or(item.title)));
    action->setEnabled(item.isEnabled);
    action->setCheckable(item.isChecked);
    action->setChecked(item.isChecked);
    if (item.image && rendering.images) {
        using Case = MenuBarMenuItem::Image::Case;
        const MenuBarMenuItem::Image& image = *item.image;
        QPixmap picture;
        if (image.imageCase == Case::queue) {
            picture = rendering.images->queueBadge(rendering.isDarkAppearance, rendering.increasedContrast);
        } else if (image.imageCase == Case::warning) {
            picture = rendering.images->warningBadge();
        } else if (image.summary) {
            // Only clip images use thumbnails. Other images with a summary, such as that of a
            // one-time code, always get the kind badge.
            const std::optional<QPixmap> thumbnail =
                image.imageCase == Case::clip ? rendering.images->thumbnail(image.summary->id) : std::nullopt;
            if (thumbnail) {
                picture = *thumbnail;
            } else {
                // The request goes out only when no thumbnail is cached. The kind badge is set as
                // the icon below and stays until the thumbnail arrives.
                if (image.imageCase == Case::clip && rendering.loadThumbnail && ClipRowThumbnail::hasThumbnail(*image.summary))
                    rendering.loadThumbnail(*image.summary, action);
                picture =
                    rendering.images->typeBadge(*image.summary, rendering.isDarkAppearance, rendering.increasedContrast, rendering.cache);
            }
        }
        action->setIcon(QIcon(picture));
    }
    if (item.submenu) {
        auto* submenu = new MenuBarMenu(this);
        submenu->setTitle(qs(item.title));
        // The handler is read when a command arrives, not when the submenu is built, so onCommand
        // may be set or replaced after populate(). With nested submenus the command climbs one
        // level at a time.
        submenu->onCommand = [this](const MenuBarCommand& command) {
            if (onCommand)
                onCommand(command);
        };
        submenu->populate(*item.submenu, rendering);
        submenus_.push_back(submenu);
        // setMenu() does not pass ownership to the action; the submenu belongs to this menu as its
        // child and is listed in submenus_ for the next populate().
        action->setMenu(submenu);
    }
    if (item.command)
        connect(action, &QAction::triggered, this, [this, action] {
            // The entry is looked up when the action triggers, by which time it has been recorded
            // below. command() returns a copy, so the handler does not hold a reference into
            // entries_.
            if (const std::optional<MenuBarCommand> chosen = command(action); chosen && onCommand)
                onCommand(*chosen);
        });
    entries_.emplace(action, Entry{item, isAlternate});
    return action;
}

const MenuBarMenuItem* MenuBarMenu::entry(const QAction* action) const
{
    const auto found = entries_.find(action);
    return found == entries_.end() ? nullptr : &found->second.item;
}

std::optional<MenuBarCommand> MenuBarMenu::command(const QAction* action) const
{
    const MenuBarMenuItem* item = entry(action);
    return item ? item->command : std::nullopt;
}

// Searches this menu first, then its submenus depth first, and finds hidden alternates too. The
// map has no defined order, so identifiers must be unique within a menu for a definite result.
QAction* MenuBarMenu::action(std::string_view id) const
{
    for (const auto& [action, entry] : entries_)
        if (entry.item.id == id)
            return const_cast<QAction*>(action);
    for (const MenuBarMenu* submenu : submenus_)
        if (QAction* found = submenu->action(id))
            return found;
    return nullptr;
}

std::vector<QAction*> MenuBarMenu::shownActions() const
{
    std::vector<QAction*> shown;
    for (QAction* each : actions())
        if (each->isVisible())
            shown.push_back(each);
    return shown;
}

void MenuBarMenu::showAlternates(bool altHeld)
{
    altHeld_ = altHeld;
    for (auto& [action, entry] : entries_) {
        // Alternates and the entries that have them swap visibility; entries without alternates
        // are left alone.
        if (entry.isAlternate)
            const_cast<QAction*>(action)->setVisible(altHeld);
        else if (!entry.item.alternates.empty())
            const_cast<QAction*>(action)->setVisible(!altHeld);
    }
    for (MenuBarMenu* submenu : submenus_)
        submenu->showAlternates(altHeld);
}

void MenuBarMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    // The base class must fill the option first, since it writes the action's plain text, which is
    // then replaced by the packed fields for the style.
    QMenu::initStyleOption(option, action);
    if (entry(action))
        option->text = MenuBarMenuStyle::pack(styleFields(action));
}

MenuBarMenuStyle::Fields MenuBarMenu::styleFields(const QAction* action) const
{
    const MenuBarMenuItem* item = entry(action);
    if (!item)
        return {};
    MenuBarMenuStyle::Fields fields{qs(item->title), qs(item->subtitle.value_or("")), {}, -1, 0};
    if (item->keyEquivalent)
        fields.key = keyText(*item->keyEquivalent);
    // The emphasis is the first occurrence in the title, counted in QString units: "123 456" in
    // "Paste 123 456" starts at 6 with length 7. An empty text is skipped because it would be
    // found at 0, and a text not found leaves start -1 and length 0.
    if (item->emphasizedTitle && !item->emphasizedTitle->empty()) {
        const QString emphasized = qs(*item->emphasizedTitle);
        fields.emphasisStart = fields.title.indexOf(emphasized);
        fields.emphasisLength = fields.emphasisStart >= 0 ? emphasized.size() : 0;
    }
    return fields;
}

void MenuBarMenu::showEvent(QShowEvent* event)
{
    // Alt may have gone down before the menu could receive key events, so the keyboard is asked
    // directly, before the menu appears.
    showAlternates(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    QMenu::showEvent(event);
}

QAction* MenuBarMenu::actionForKey(const QKeyEvent& event) const
{
    const std::optional<std::string> key = keyCharacter(event.key());
    if (!key)
        return nullptr;
    const MenuBarMenuItem::KeyEquivalent pressed{*key, designModifiers(event.modifiers())};
    // Qt treats an invisible action as disabled, so the enabled test also passes over alternates
    // and entries that are swapped out at the moment. This menu's own rows come before those of
    // its submenus.
    for (const auto& [action, entry] : entries_)
        if (entry.item.keyEquivalent == pressed && action->isEnabled())
            return const_cast<QAction*>(action);
    for (const MenuBarMenu* submenu : submenus_)
        if (QAction* found = submenu->actionForKey(event))
            return found;
    return nullptr;
}

void MenuBarMenu::keyPressEvent(QKeyEvent* event)
{
    // Runs before the match, so that Ctrl+Alt+1 finds the alternate already shown. The Alt key is
    // tested as well because the modifiers of its own press may not include it yet.
    showAlternates(event->modifiers() & Qt::AltModifier || event->key() == Qt::Key_Alt);
    if (QAction* matched = actionForKey(*event)) {
        // The match may sit in a submenu that was never opened; triggering its action still sends
        // the command up through the submenu handlers.
        event->accept();
        // Close the whole chain of menus, as a click does, before the command runs.
        for (QWidget* menu = this; dynamic_cast<QMenu*>(menu); menu = menu->parentWidget())
            menu->hide();
        matched->trigger();
        return;
    }
    QMenu::keyPressEvent(event);
}

void MenuBarMenu::keyReleaseEvent(QKeyEvent* event)
{
    // The modifiers sent with the release of Alt may still include it, so that key ends the swap
    // whatever they say.
    showAlternates(event->key() != Qt::Key_Alt && (event->modifiers() & Qt::AltModifier));
    QMenu::keyReleaseEvent(event);
}

} // namespace tavlo
