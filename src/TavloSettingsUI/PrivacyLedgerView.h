// The Privacy Ledger window's content: for a period counted back from the moment the window
// opened, how many entries were saved, skipped, masked and deleted and how many network requests
// were made, then the entries grouped by day (newest first), narrowed by a category chip and by
// words typed into the search field; the footer exports and clears the ledger through the shell.
//
// The counts ignore the chip and the search. Only a change of period (or a clear) loads entries;
// the chips and the search filter what is loaded. Search folds case, accents and width and reads
// the dotted and dotless i as i; every word must occur in the entry's sentence or its label.
#pragma once

#include "Platform/Text/Calendar.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/LedgerCategory.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloDomain/LedgerEntry.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace tavlo {
class LedgerModel;
class MainExecutor;
class Preferences;
} // namespace tavlo

namespace tavlo::settingsui {

class LedgerListModel;
class ViewButton;

class PrivacyLedgerView final : public QWidget {
public:
    enum class Period { today, sevenDays, thirtyDays, ninetyDays };

    struct Services {
        std::shared_ptr<LedgerModel> ledger;
        std::shared_ptr<Preferences> preferences;
        SettingsActions actions;
        MainExecutor* main = nullptr;
    };
    struct Moment {
        // When the window opened; every period and the today header stay relative to it.
        Timestamp now;
        // The user's zone; tests fix one.
        std::string timeZone;
    };

    PrivacyLedgerView(Services services, Moment moment, Locale locale, QWidget* parent = nullptr);
    ~PrivacyLedgerView() override;

    static std::string searchForm(std::string_view text);
    // The query's words in search form, split at spaces only.
    static std::vector<std::string> searchTokens(std::string_view query);

    Timestamp periodStart(Period period) const;
    Period period() const { return period_; }
    // The loaded entries in the period, then those passing the chip and the search.
    std::vector<LedgerEntry> periodEntries() const;
    std::vector<LedgerEntry> filteredEntries() const;
    // "Today" for the day the window opened in, else weekday, day and month without a year.
    QString dayTitle(std::int64_t instant) const;

    QListView* list() const { return list_; }

    // What the list shows of one loaded entry. Worked out once per load: formatting times and
    // sentences, finding days and folding for search would otherwise cost every keystroke a pass
    // over thousands of entries.
    struct PresentedEntry {
        LedgerEntry entry;
        // The start of its day in the view's zone.
        std::int64_t day = 0;
        std::string time;
        std::string label;
        std::string sentence;
    };

protected:
    // The search field takes the keyboard when the window first shows.
    void showEvent(QShowEvent* event) override;

private:
    // The window's parts, top to bottom; each connects its own controls.
    QLayout* makeToolbar();
    QWidget* makeSummary();
    QWidget* makeCategoryChips();
    QWidget* makeContent();
    QLayout* makeFooter();
    // Presents the loaded entries, asking for each application's name and formatting each minute once.
    void present();
    // Whether the presented entry at that index passes the period from `start`, the chip and the search's words.
    bool passes(std::size_t index, Timestamp start, const std::vector<std::string>& words) const;
    // Sentence and label in search form, folded when a search first needs them.
    const std::string& searchTextOf(std::size_t index) const;
    void load();
    void refresh();
    void confirmClear();

    Services services_;
    Moment moment_;
    Locale locale_;
    Calendar calendar_;
    Period period_ = Period::today;
    std::optional<LedgerCategory> category_;
    std::string query_;
    std::uint64_t loadGeneration_ = 0;
    bool shown_ = false;
    // Loaded order; shared with the list's rows, which point into it.
    std::shared_ptr<const std::vector<PresentedEntry>> presented_;
    // Indexes into `presented_`: days newest first, within a day newest first, equal times in the loaded order.
    std::vector<std::size_t> listOrder_;
    std::map<std::int64_t, QString, std::greater<>> dayTitles_;
    mutable std::vector<std::optional<std::string>> searchTexts_;
    bool presentedIsStale_ = true;
    QComboBox* periodMenu_;
    QLineEdit* search_;
    QLabel* networkCount_;
    QLabel* networkPeriod_;
    QLabel* summary_;
    std::vector<std::pair<ViewButton*, std::optional<LedgerCategory>>> chips_;
    QStackedWidget* content_;
    QListView* list_;
    LedgerListModel* model_;
    QLabel* footer_;
};

} // namespace tavlo::settingsui
