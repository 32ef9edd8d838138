// The tray menu as a QMenu, filled from MenuBarMenuItem values. QMenu lacks what the menu shows,
// so each action keeps its entry and the menu's style (MenuBarMenuStyle) draws the title with its
// emphasized part, the second line and the key column. An action's text is what screen readers
// read: the entry's accessibility label, else its title.
//
// Alternates are hidden actions shown in their entry's place while Alt is held (read when the
// menu shows and on every key event while it is open). The key equivalents are matched by the
// menu itself while it is open, in their desktop spelling (Ctrl+1, Ctrl+Alt+1, Ctrl+Q).
#pragma once

#include "TavloMenuBarUI/MenuBarMenuItem.h"
#include "TavloMenuBarUI/MenuBarMenuStyle.h"

#include <QMenu>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QAction;
class QKeyEvent;

namespace tavlo {

class ClipPreviewCache;
class MenuBarItemImages;

// What filling a menu needs besides the entries.
struct MenuBarMenuRendering {
    MenuBarItemImages* images = nullptr;
    bool isDarkAppearance = false;
    bool increasedContrast = false;
    ClipPreviewCache* cache = nullptr;
    // Asked for each action of a clip that can have a thumbnail not cached yet; it sets the
    // thumbnail on the action when it arrives.
    std::function<void(const ClipSummary&, QAction*)> loadThumbnail;
};

class MenuBarMenu final : public QMenu {
public:
    explicit MenuBarMenu(QWidget* parent = nullptr);
    ~MenuBarMenu() override;

    // Empties the menu and fills it from the entries.
    void populate(const std::vector<MenuBarMenuItem>& items, const MenuBarMenuRendering& rendering);

    // The entry an action shows; none for actions of other menus and separators.
    const MenuBarMenuItem* entry(const QAction* action) const;
    // The command an action sends; none for informational entries.
    std::optional<MenuBarCommand> command(const QAction* action) const;
    // The action of the entry with that identifier, in this menu or its submenus.
    QAction* action(std::string_view id) const;
    // The actions the menu shows now, in order (alternates swapped in while Alt is held).
    std::vector<QAction*> shownActions() const;
    // What the style draws of an action: title, emphasized part, second line and key column.
    MenuBarMenuStyle::Fields styleFields(const QAction* action) const;
    // Shows the alternates (Alt held) or their entries.
    void showAlternates(bool altHeld);

    // Heard for every chosen action of this menu and its submenus.
    std::function<void(const MenuBarCommand&)> onCommand;

    // The text of a key equivalent in the desktop's spelling: "Ctrl+Alt+1"; empty without a key.
    static QString keyText(const MenuBarMenuItem::KeyEquivalent& key);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Entry {
        MenuBarMenuItem item;
        bool isAlternate = false;
    };
    QAction* makeAction(const MenuBarMenuItem& item, const MenuBarMenuRendering& rendering, bool isAlternate);
    // The enabled, shown action whose key equivalent the event is; searched in submenus too.
    QAction* actionForKey(const QKeyEvent& event) const;

    std::unordered_map<const QAction*, Entry> entries_;
    std::vector<MenuBarMenu*> submenus_;
    bool altHeld_ = false;
};

} // namespace tavlo
