// The settings window's content: a split view with the sidebar (a search field over the list of
// panes, each with its tile, title and, while a query is typed, the text of its first matching
// setting; a no-results note when nothing matches) and the selected pane's page under its title
// in a scroll area.
//
// Typing filters the sidebar and, when the selected pane no longer matches, selects the first
// listed one. Selecting a pane (by hand or so) and pressing Return in the search field highlight
// the pane's first matching row: 0.06 s later the page scrolls to centre it, and 1.6 s after that
// the highlight clears unless a newer hit replaced it. Timers run on the continuous clock and
// their work on the main executor; the fill fades on the frame clock.
#pragma once

#include "Platform/Text/MessageLanguage.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettingsUI/SettingsSearch.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSplitter;

namespace tavlo {
class AppModel;
class ContinuousClock;
class MainExecutor;
} // namespace tavlo

namespace tavlo::ui {
class FrameClock;
}

namespace tavlo::settingsui {

class SettingsContext;

class SettingsView final : public QWidget {
public:
    struct Services {
        MainExecutor& main;
        ContinuousClock& clock;
        // None: the window's own, on Qt's event loop.
        ui::FrameClock* frames = nullptr;
        bool reduceMotion = false;
    };

    struct Highlight {
        std::string key;
        // New for every hit, so a second hit on the same row is another highlight.
        std::uint64_t id = 0;
        bool operator==(const Highlight&) const = default;
    };

    // A fresh root: a new context (its layout read once through the actions), the selection at
    // `pane` (none selects nothing and shows the General pane), an empty query, no highlight.
    // The services must outlive the view.
    static SettingsView* make(std::shared_ptr<AppModel> app, SettingsActions actions, std::optional<SettingsPane> pane, Services services,
                              Locale locale = MessageLanguage::locale());
    ~SettingsView() override;

    std::optional<SettingsPane> selection() const { return selection_; }
    SettingsPane shownPane() const { return selection_.value_or(SettingsPane::general); }
    const std::optional<Highlight>& highlight() const { return highlight_; }
    QLineEdit& searchField() const { return *search_; }
    QListWidget& sidebar() const { return *sidebar_; }
    QLabel& noResults() const { return *noResults_; }
    QScrollArea& detail() const { return *detail_; }
    // The shown pane's page.
    QWidget& page() const;

    // What a user does: choose a listed pane, type, press Return in the search field.
    void choosePane(SettingsPane pane);
    void setQuery(const QString& query);
    void submitSearch();

private:
    SettingsView(std::shared_ptr<SettingsContext> context, std::optional<SettingsPane> pane, Services services, Locale locale);

    std::vector<std::string> queryWords() const;
    // The rows this window shows, which a search may find.
    SettingsSearchScope searchScope() const;
    void refreshSidebar();
    void followQuery();
    void select(std::optional<SettingsPane> pane);
    void showPane();
    void claimFocusForCurrentRowAgain();
    void highlightFirstMatch();
    void flashHighlight();
    void scrollToHighlight(const Highlight& highlight);
    void clearHighlight(const Highlight& highlight);
    void applyHighlight();
    // Runs `work` on the main executor at `delay` seconds from now, unless the view is gone.
    void after(double delay, std::function<void()> work);

    std::shared_ptr<SettingsContext> context_;
    Services services_;
    Locale locale_;
    std::unique_ptr<ui::FrameClock> ownFrames_;
    std::optional<SettingsPane> selection_;
    QString query_;
    std::optional<Highlight> highlight_;
    std::uint64_t nextHighlightID_ = 1;
    bool refreshing_ = false;
    QLineEdit* search_ = nullptr;
    QListWidget* sidebar_ = nullptr;
    QLabel* noResults_ = nullptr;
    QLabel* title_ = nullptr;
    QScrollArea* detail_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Cancelled with the view: a timer firing later would reach a main executor that may be gone
    // by then (the application's ends before the clock's thread).
    std::vector<std::uint64_t> timers_;
};

} // namespace tavlo::settingsui
