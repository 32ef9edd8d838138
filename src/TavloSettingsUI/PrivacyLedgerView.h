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

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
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

protected:
    // The search field takes the keyboard when the window first shows.
    void showEvent(QShowEvent* event) override;

private:
    // The entry's sentence, asking for each application's name once per pass over the entries.
    std::string sentenceOf(const LedgerEntry& entry) const;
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
    // Application names by identifier, for one pass; emptied before each.
    mutable std::map<std::string, std::optional<std::string>> appNames_;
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
