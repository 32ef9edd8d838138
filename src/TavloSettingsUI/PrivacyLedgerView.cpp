/*
 * Shows a privacy ledger as a searchable list grouped by day, with period totals above it and a
 * note on retention below. Data flows one way: load() asks the ledger model for a period, a change
 * of its entries marks the presented copy stale, and refresh() rebuilds that copy through
 * present() before it fills the widgets. Changing the period, category or search text calls
 * refresh() without marking anything stale, so texts already composed are reused. List rows point
 * into the shared presented vector, so the list model receives the rows and their owner together.
 * The row delegate measures and draws with the same widths, which have to stay in step.
 */
#include "TavloSettingsUI/PrivacyLedgerView.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Drawing/ViewPainter.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/LedgerPresentation.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ViewButton.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <map>
#include <numeric>
#include <unordered_map>
#include <ranges>

namespace tavlo::settingsui {

namespace {

using Period = PrivacyLedgerView::Period;

// A position in this table is the numeric value of a Period, the row in the period menu and the
// index into ledgerPeriodDays, so all of them must keep one order. The names also complete text
// keys, as in "settings.ledger.period." followed by "today".
constexpr std::array<std::string_view, 4> ledgerPeriodNames{"today", "sevenDays", "thirtyDays", "ninetyDays"};
// The 0 just holds the place of today, which periodStart() answers from the calendar before it
// reads this table.
constexpr std::array<std::int64_t, 4> ledgerPeriodDays{0, 7, 30, 90};
constexpr std::int64_t ledgerDayMilliseconds = 86'400'000;
constexpr int ledgerRowMinimumHeight = 28;
constexpr int ledgerHeaderHeight = 30;
constexpr double ledgerTimeWidth = 44;
// The narrowest kind badge; a language whose labels are longer widens them all alike.
constexpr double ledgerBadgeMinimumWidth = 96;
constexpr double ledgerBadgeHeight = 18;

// Wide enough for the longest badge label in the locale's language: symbol, gap, text, padding.
double ledgerBadgeWidth(const Locale& locale)
{
    // These two labels are added by hand because the loop below covers just the categories, and a
    // badge can carry either kind of label.
    std::vector<std::string> keys{"settings.ledger.label.paused", "settings.ledger.label.started"};
    for (const LedgerCategory category : allLedgerCategories)
        keys.push_back(LedgerPresentation::categoryLabelKey(category));
    const QFontMetrics metrics(tokenFont(TavloFont::meta));
    int widest = 0;
    for (const std::string& key : keys)
        widest = std::max(widest, metrics.horizontalAdvance(settingsText(key, locale)));
    // The terms mirror the badge in LedgerRowDelegate::rowView: a symbol of 10, a gap of 4, the
    // text, 6 of padding on each side and 1 to spare. A widest label of 60 gives 87, so the
    // minimum of 96 applies; one of 80 gives 107. Change both places together.
    return std::max(ledgerBadgeMinimumWidth, 10.0 + 4 + widest + 12 + 1);
}

std::string ledgerPeriodName(Period period)
{
    return std::string(ledgerPeriodNames[static_cast<std::size_t>(period)]);
}

QLabel* ledgerLabel(const TavloTextStyle& style, const TavloColorToken& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(tokenFont(style));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, tokenColor(color, *label));
    label->setPalette(palette);
    return label;
}

QFrame* ledgerDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

// The day headers and the entries below them, one list; headers cannot be selected.
class LedgerListModel final : public QAbstractListModel {
public:
    // One line of the list: either a day header with its text, or an entry with shown set and
    // header left empty.
    struct Row {
        QString header;
        // Null for a header.
        const PrivacyLedgerView::PresentedEntry* shown = nullptr;

        bool isHeader() const { return shown == nullptr; }
    };

    // The rows point into `presented`, which they keep alive.
    void setRows(std::shared_ptr<const std::vector<PrivacyLedgerView::PresentedEntry>> presented, std::vector<Row> rows)
    {
        // Both members change inside one reset, so the view does not read old rows after the
        // vector they point into has been released. A reset also drops the view's selection.
        beginResetModel();
        presented_ = std::move(presented);
        rows_ = std::move(rows);
        endResetModel();
    }
    // The index is not checked, so callers pass the row of a valid index of this model; data() and
    // flags() test validity first.
    const Row& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        const Row& shown = row(index.row());
        if (shown.isHeader())
            return shown.header;
        // The delegate draws entries itself, so this joined text serves assistive tools and other
        // readers of the display role, for example "09:41, label, sentence".
        return QString::fromStdString(shown.shown->time + ", " + shown.shown->label + ", " + shown.shown->sentence);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Validity has to be tested before row() is called, as an invalid index has row -1.
        // Headers stay enabled but lack the selectable flag.
        if (!index.isValid() || row(index.row()).isHeader())
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    std::shared_ptr<const std::vector<PrivacyLedgerView::PresentedEntry>> presented_;
    std::vector<Row> rows_;
};

namespace {

// Headers in the section style; entries as time, kind badge and sentence on one row.
class LedgerRowDelegate final : public QStyledItemDelegate {
public:
    // The model is held by reference and must outlive the use of the delegate. The parent has to
    // be a QWidget, because paint() casts it to one to resolve the header colour.
    LedgerRowDelegate(const LedgerListModel& model, double badgeWidth, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), badgeWidth_(badgeWidth),
          painter_(std::make_unique<ui::ViewPainter>(ui::ViewPainter::sharedMeasurer()))
    {
    }

    // The fixed widths of time and badge make the columns line up from row to row, and the
    // sentence gets what is left, at most two lines. sizeHint() repeats this arithmetic with plain
    // numbers, so a change of spacing, padding or line limit here must be made there too.
    ui::View rowView(const PrivacyLedgerView::PresentedEntry& row) const
    {
        const ui::View badge =
            ui::HStack({.spacing = 4},
                       {ui::Symbol(std::string(LedgerPresentation::symbolName(row.entry.kind)), 10), ui::Text(row.label).lineLimit(1)})
                .modifier(tavloFont(TavloFont::meta))
                .padding(ui::EdgeInsets{.leading = 6, .trailing = 6})
                .frame(ui::FixedFrame{badgeWidth_, ledgerBadgeHeight, ui::Alignment::leading})
                .background(ui::Capsule().fill(TavloColor::surfaceWellStrong()));
        return ui::HStack({.spacing = 8},
                          {ui::Text(row.time)
                               .modifier(tavloFont(TavloFont::meta))
                               .foregroundStyle(TavloColor::textSecondary())
                               .frame(ui::FixedFrame{ledgerTimeWidth, std::nullopt, ui::Alignment::leading}),
                           badge, ui::Text(row.sentence).modifier(tavloFont(TavloFont::body)).lineLimit(2), ui::Spacer(0)})
            .padding(ui::EdgeInsets{.leading = 16, .trailing = 16});
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const LedgerListModel::Row& row = model_.row(index.row());
        if (row.isHeader()) {
            painter->save();
            painter->setFont(tokenFont(TavloFont::sectionHeader));
            painter->setPen(tokenColor(TavloColor::textSecondary(), *static_cast<QWidget*>(parent())));
            // The side inset of 16 matches the padding of entry rows, and the bottom alignment
            // with a gap of 4 sets the title close to the entries it heads.
            painter->drawText(option.rect.adjusted(16, 0, -16, -4), Qt::AlignLeft | Qt::AlignBottom, row.header);
            painter->restore();
            return;
        }
        // The highlight is filled first, since the row is drawn over it and would otherwise be
        // hidden.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight().color().lighter(170));
        painter_->paint(*painter, rowView(*row.shown), QRectF(option.rect));
    }

    // Every row is asked for on each change of the list; sentences repeat, so each is measured
    // once per width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const LedgerListModel::Row& row = model_.row(index.row());
        if (row.isHeader())
            return {option.rect.width(), ledgerHeaderHeight};
        // Whether a sentence wraps depends on the width, so a new width makes the cached heights
        // useless. The badge width is constant for a delegate and needs no place in the key.
        if (option.rect.width() != measuredWidth_) {
            measuredWidth_ = option.rect.width();
            heights_.clear();
        }
        // try_emplace does lookup and insertion in one step; the 0 is a placeholder that is
        // replaced below before the height is returned.
        auto [height, isNew] = heights_.try_emplace(row.shown->sentence, 0);
        if (isNew) {
            // What remains for the sentence after the time and badge columns, three gaps of 8
            // between the four items and 16 of padding at each side. With a row of 600 and a badge
            // of 96 that is 600 - 140 - 24 - 32 = 404. The floor of 80 keeps the measuring
            // rectangle usable in a very narrow list.
            const int sentenceWidth = std::max(80, option.rect.width() - static_cast<int>(ledgerTimeWidth + badgeWidth_) - 3 * 8 - 32);
            const QFontMetrics metrics(tokenFont(TavloFont::body));
            const bool wraps =
                metrics.boundingRect(QRect(0, 0, sentenceWidth, 1000), Qt::TextWordWrap, QString::fromStdString(row.shown->sentence))
                    .height()
                > metrics.lineSpacing();
            // The row shows two lines at most, so it is enough to know whether the text wraps at
            // all. With a line spacing of 16, one line gives 24 and is raised to 28, while two
            // give 40.
            height->second = std::max(ledgerRowMinimumHeight, (wraps ? 2 : 1) * metrics.lineSpacing() + 8);
        }
        return {option.rect.width(), height->second};
    }

private:
    const LedgerListModel& model_;
    double badgeWidth_;
    std::unique_ptr<ui::ViewPainter> painter_;
    // Starts at a value no laid-out row has, so the first request sets the real width. This and
    // the cache are mutable because sizeHint() is const.
    mutable int measuredWidth_ = -1;
    mutable std::unordered_map<std::string, int> heights_;
};

} // namespace

// calendar_ is built from the members moment_ and locale_, since the parameters have been moved
// from by then. Members are initialised in the order of their declaration, so both must be
// declared before calendar_.
PrivacyLedgerView::PrivacyLedgerView(Services services, Moment moment, Locale locale, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), moment_(std::move(moment)), locale_(std::move(locale)),
      calendar_(moment_.timeZone, locale_.identifier())
{
    setObjectName(QStringLiteral("privacyLedger"));
    setMinimumSize(560, 420);
    setAutoFillBackground(true);
    QPalette window = palette();
    window.setColor(QPalette::Window, tokenColor(TavloColor::surfaceWindow(), *this));
    setPalette(window);
    // The make functions create the widgets that refresh() writes to, so they run before changes
    // are followed and before the first load.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(makeToolbar());
    column->addWidget(makeSummary());
    column->addWidget(ledgerDivider(this));
    column->addWidget(makeCategoryChips());
    column->addWidget(makeContent(), 1);
    column->addWidget(ledgerDivider(this));
    column->addLayout(makeFooter());
    setTabOrder(periodMenu_, search_);
    // A new retention (rare) presents the entries again too, for one observation of both.
    followChanges(this, {changeOf(services_.ledger->entries), changeOf(services_.preferences->ledgerRetention)}, [this] {
        // Only this callback marks the presented entries stale; the rebuilding itself is left to
        // refresh(). The filter handlers call refresh() alone and so skip the costly composing of
        // sentences.
        presentedIsStale_ = true;
        refresh();
    });
    load();
}

// The period menu and the search field.
QLayout* PrivacyLedgerView::makeToolbar()
{
    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(16, 10, 16, 6);
    periodMenu_ = new QComboBox(this);
    periodMenu_->setObjectName(QStringLiteral("settings.ledger.period"));
    periodMenu_->setAccessibleName(settingsText("settings.ledger.period", locale_));
    for (const std::string_view name : ledgerPeriodNames)
        periodMenu_->addItem(settingsText("settings.ledger.period." + std::string(name), locale_));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("settings.ledger.search"));
    search_->setPlaceholderText(settingsText("settings.ledger.search", locale_));
    search_->setAccessibleName(search_->placeholderText());
    search_->setClearButtonEnabled(true);
    search_->setMaximumWidth(240);
    toolbar->addWidget(periodMenu_);
    toolbar->addStretch(1);
    toolbar->addWidget(search_);
    // activated reports a choice by the user, also when the same item is chosen again, hence the
    // comparison with period_. It is not emitted by setCurrentIndex(), so refresh() can set the
    // menu without coming back here.
    connect(periodMenu_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || static_cast<Period>(index) == period_)
            return;
        period_ = static_cast<Period>(index);
        // The load widens or narrows what the ledger holds, while refresh() at once shows the new
        // period from the entries at hand. If the load changes the entries, the followed change
        // refreshes the view again.
        load();
        refresh();
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        query_ = text.toStdString();
        refresh();
    });
    return toolbar;
}

// The network requests of the period, then its counts of saved, skipped, masked and deleted entries.
QWidget* PrivacyLedgerView::makeSummary()
{
    auto* summaryBlock = new QWidget(this);
    summaryBlock->setObjectName(QStringLiteral("ledgerSummary"));
    summaryBlock->setMinimumHeight(88);
    auto* summaryColumn = new QVBoxLayout(summaryBlock);
    summaryColumn->setContentsMargins(16, 16, 16, 16);
    summaryColumn->setSpacing(8);
    auto* network = new QHBoxLayout;
    network->setSpacing(8);
    auto* networkSymbol = new QLabel(summaryBlock);
    networkSymbol->setPixmap(settingsSymbolPixmap("network", TavloColor::glyphSecondary(), 15, *this));
    networkCount_ = ledgerLabel(TavloFont::counterLarge, TavloColor::textPrimary(), summaryBlock);
    networkCount_->setObjectName(QStringLiteral("networkCount"));
    networkPeriod_ = ledgerLabel(TavloFont::bodyEmphasis, TavloColor::textPrimary(), summaryBlock);
    QLabel* networkUse = ledgerLabel(TavloFont::meta, TavloColor::textSecondary(), summaryBlock);
    networkUse->setText(settingsText("settings.ledger.networkUse", locale_));
    network->addWidget(networkSymbol, 0, Qt::AlignBaseline);
    network->addWidget(networkCount_, 0, Qt::AlignBaseline);
    network->addWidget(networkPeriod_, 0, Qt::AlignBaseline);
    network->addStretch(1);
    network->addWidget(networkUse, 0, Qt::AlignBaseline);
    summaryColumn->addLayout(network);
    summary_ = ledgerLabel(TavloFont::body, TavloColor::textSecondary(), summaryBlock);
    summary_->setObjectName(QStringLiteral("ledgerCounts"));
    summaryColumn->addWidget(summary_);
    return summaryBlock;
}

// One chip for every category and one for all, in a row that scrolls when the language's labels
// are wider than the window.
QWidget* PrivacyLedgerView::makeCategoryChips()
{
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto* chipRow = new QWidget;
    auto* chips = new QHBoxLayout(chipRow);
    chips->setContentsMargins(16, 0, 16, 0);
    chips->setSpacing(6);
    // An empty optional stands for all categories and comes first. The same convention holds in
    // category_, where it switches the category test in passes() off.
    std::vector<std::optional<LedgerCategory>> categories{std::nullopt};
    categories.insert(categories.end(), allLedgerCategories.begin(), allLedgerCategories.end());
    const QFontMetrics chipMetrics(tokenFont(TavloFont::meta));
    for (const std::optional<LedgerCategory>& category : categories) {
        const std::string label = SettingsUIStrings::shared().string(LedgerPresentation::categoryLabelKey(category), locale_);
        const std::optional<std::string_view> symbol = LedgerPresentation::categorySymbol(category);
        auto face = [label, symbol](bool selected) {
            TavloChip chip{.label = label, .variant = TavloChip::Variant::filterTray(), .isSelected = selected};
            if (symbol)
                chip.leading = ui::Symbol(std::string(*symbol), 11);
            return ui::View(chip);
        };
        // Room for the label, its padding, the leading symbol and the check mark of the selected chip.
        const int width = chipMetrics.horizontalAdvance(QString::fromStdString(label)) + 20 + (symbol ? 18 : 0) + 18;
        // A label 50 wide gives 50 + 20 + 18 + 18 = 106 with a symbol and 88 without. Space for
        // the check mark is reserved even while the chip is not selected, so selecting it does not
        // shift its neighbours.
        auto* chip = new ViewButton(face, QSize(width, 26), chipRow);
        chip->setObjectName(QString::fromStdString(LedgerPresentation::categoryLabelKey(category)));
        chip->setCheckable(true);
        chip->setAccessibleName(QString::fromStdString(label));
        chips->addWidget(chip);
        chips_.emplace_back(chip, category);
        connect(chip, &QAbstractButton::clicked, this, [this, category] {
            // No load is needed here, since the category filters entries that the ledger already
            // holds for the period.
            category_ = category;
            refresh();
        });
    }
    chips->addStretch(1);
    auto* chipScroller = new QScrollArea(this);
    chipScroller->setObjectName(QStringLiteral("ledgerCategories"));
    chipScroller->setWidget(chipRow);
    chipScroller->setWidgetResizable(true);
    chipScroller->setFrameShape(QFrame::NoFrame);
    chipScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroller->setFixedHeight(40);
    return chipScroller;
}

// The list of entries, or the empty state when none passes.
QWidget* PrivacyLedgerView::makeContent()
{
    content_ = new QStackedWidget(this);
    // A view does not take ownership of its model or its delegate, so each gets a QObject parent:
    // the model this widget, the delegate the list.
    model_ = new LedgerListModel;
    model_->setParent(this);
    list_ = new QListView(content_);
    list_->setObjectName(QStringLiteral("ledgerEntries"));
    list_->setAccessibleName(settingsText("settings.ledger.title", locale_));
    list_->setModel(model_);
    list_->setItemDelegate(new LedgerRowDelegate(*model_, ledgerBadgeWidth(locale_), list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->viewport()->setAutoFillBackground(false);
    auto* empty = new QWidget(content_);
    empty->setObjectName(QStringLiteral("settings.ledger.empty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* emptySymbol = new QLabel(empty);
    emptySymbol->setPixmap(settingsSymbolPixmap(std::string(TavloSymbol::privacyLedger), TavloColor::textTertiary(), 40, *this));
    QLabel* emptyText = ledgerLabel(TavloFont::bodyEmphasis, TavloColor::textPrimary(), empty);
    emptyText->setText(settingsText("settings.ledger.empty", locale_));
    emptyColumn->addWidget(emptySymbol, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    // The order sets the page numbers that refresh() uses: 0 is the list and 1 the empty state.
    content_->addWidget(list_);
    content_->addWidget(empty);
    return content_;
}

// The retention note beside the export and clear buttons.
QLayout* PrivacyLedgerView::makeFooter()
{
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 4, 16, 4);
    footer->setSpacing(8);
    footer_ = ledgerLabel(TavloFont::meta, TavloColor::textSecondary(), this);
    footer_->setObjectName(QStringLiteral("ledgerFooter"));
    footer_->setWordWrap(true);
    auto* exportButton = new QPushButton(settingsText("settings.ledger.export", locale_), this);
    exportButton->setObjectName(QStringLiteral("settings.ledger.export"));
    auto* clearButton = new QPushButton(settingsText("settings.ledger.clear", locale_), this);
    clearButton->setObjectName(QStringLiteral("settings.ledger.clear"));
    footer->addWidget(footer_, 1);
    footer->addSpacing(8);
    footer->addWidget(exportButton);
    footer->addWidget(clearButton);
    // The export action may be unset, in which case a click does nothing; calling an empty
    // std::function would throw.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (services_.actions.show)
            services_.actions.show(SettingsDestination{SettingsDestination::Place::exportLedger});
    });
    connect(clearButton, &QPushButton::clicked, this, [this] { confirmClear(); });
    return footer;
}

PrivacyLedgerView::~PrivacyLedgerView() = default;

void PrivacyLedgerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus goes to the search field on the first showing only. On later ones, such as after
    // hiding the window, the focus stays where the user left it.
    if (!std::exchange(shown_, true))
        search_->setFocus(Qt::OtherFocusReason);
}

// Brings queries and entry texts to one comparable form; both sides must pass through it or
// matches are lost. Dotless and dotted Turkish i are turned into a plain i beforehand, so "ılık"
// becomes "ilik" and is found by either spelling.
std::string PrivacyLedgerView::searchForm(std::string_view text)
{
    std::string dotted(text);
    for (const std::string_view variant : {std::string_view("\u0131"), std::string_view("\u0130")}) {
        // Each replacement leaves a one-byte "i" at the found position, so the search goes on one
        // byte later and does not read any part twice.
        for (std::size_t at = dotted.find(variant); at != std::string::npos; at = dotted.find(variant, at + 1))
            dotted.replace(at, variant.size(), "i");
    }
    return folded(dotted, {.caseInsensitive = true, .diacriticInsensitive = true, .widthInsensitive = true});
}

// Splits the folded query at spaces and drops the empty pieces that leading, trailing or doubled
// spaces produce: "  mail  app" gives "mail" and "app". A blank query gives no tokens, which
// passes() treats as no search.
std::vector<std::string> PrivacyLedgerView::searchTokens(std::string_view query)
{
    std::vector<std::string> tokens;
    const std::string form = searchForm(query);
    for (const auto piece : std::string_view(form) | std::views::split(' ')) {
        if (!piece.empty())
            tokens.emplace_back(piece.begin(), piece.end());
    }
    return tokens;
}

// Today begins at midnight in the calendar's time zone, or at the present moment if the calendar
// gives no start of day. The other periods are rolling spans rather than whole days: seven days
// reach back exactly 604,800,000 milliseconds from now, so their oldest day may be shown in part.
Timestamp PrivacyLedgerView::periodStart(Period period) const
{
    if (period == Period::today)
        return Timestamp(calendar_.startOfDay(moment_.now.milliseconds).value_or(moment_.now.milliseconds));
    return Timestamp(moment_.now.milliseconds - ledgerPeriodDays[static_cast<std::size_t>(period)] * ledgerDayMilliseconds);
}

// Follows the period alone, like the totals in the summary; category and search text do not count
// here.
std::vector<LedgerEntry> PrivacyLedgerView::periodEntries() const
{
    const Timestamp start = periodStart(period_);
    std::vector<LedgerEntry> entries;
    for (const PresentedEntry& presented : *presented_) {
        if (presented.entry.at.milliseconds >= start.milliseconds)
            entries.push_back(presented.entry);
    }
    return entries;
}

// Applies the same test as the list, but keeps the order of the presented entries instead of the
// list's newest-first order.
std::vector<LedgerEntry> PrivacyLedgerView::filteredEntries() const
{
    const Timestamp start = periodStart(period_);
    const std::vector<std::string> words = searchTokens(query_);
    std::vector<LedgerEntry> entries;
    for (std::size_t index = 0; index < presented_->size(); ++index) {
        if (passes(index, start, words))
            entries.push_back((*presented_)[index].entry);
    }
    return entries;
}

// The cheap tests on time and category come first, so that search text is folded just for entries
// that could still pass. Each word must occur somewhere in the entry's text, in any order and also
// inside longer words.
bool PrivacyLedgerView::passes(std::size_t index, Timestamp start, const std::vector<std::string>& words) const
{
    const LedgerEntry& entry = (*presented_)[index].entry;
    if (entry.at.milliseconds < start.milliseconds || (category_ && categoryOf(entry.kind) != *category_))
        return false;
    if (words.empty())
        return true;
    const std::string& haystack = searchTextOf(index);
    return std::ranges::all_of(words, [&haystack](const std::string& word) { return haystack.find(word) != std::string::npos; });
}

// Fills the cache on first use, because folding a long ledger for each keystroke would be slow.
// The index is a position in presented_, and the reference holds until present() resets the cache.
const std::string& PrivacyLedgerView::searchTextOf(std::size_t index) const
{
    std::optional<std::string>& text = searchTexts_[index];
    if (!text) {
        const PresentedEntry& presented = (*presented_)[index];
        text = searchForm(presented.sentence + " " + presented.label);
    }
    return *text;
}

// Composes the texts of all loaded entries once, so that filtering needs no lookups. The maps live
// for this call and spare repeated work, as many entries share an app, a label or a minute.
void PrivacyLedgerView::present()
{
    const std::vector<LedgerEntry> loaded = services_.ledger->entries.get();
    std::map<std::string, std::optional<std::string>> appNames;
    std::map<std::string, std::string> labels;
    // Rows of one minute share their time text.
    std::map<std::int64_t, std::string> times;
    auto presented = std::make_shared<std::vector<PresentedEntry>>();
    presented->reserve(loaded.size());
    dayTitles_.clear();
    for (const LedgerEntry& entry : loaded) {
        std::optional<std::string> appName;
        if (entry.appBundleID) {
            auto known = appNames.find(*entry.appBundleID);
            // The stored value is itself optional, so an app whose name could not be found is
            // remembered too and not looked up again.
            if (known == appNames.end())
                known = appNames.emplace(*entry.appBundleID, InstalledApp::lookUp(*entry.appBundleID).displayName()).first;
            appName = known->second;
        }
        const std::string key = LedgerPresentation::labelKey(entry.kind);
        auto label = labels.find(key);
        if (label == labels.end())
            label = labels.emplace(key, SettingsUIStrings::shared().string(key, locale_)).first;
        // Rounds down to the full minute. The remainder is taken twice because % gives negative
        // results for times before 1970: 125,000 becomes 120,000, and -1 becomes -60,000 rather
        // than 0.
        const std::int64_t minuteStart = entry.at.milliseconds - ((entry.at.milliseconds % 60'000) + 60'000) % 60'000;
        auto time = times.find(minuteStart);
        if (time == times.end())
            time =
                times.emplace(minuteStart, formattedDateFromSkeleton(minuteStart, "jmm", {locale_.identifier(), moment_.timeZone})).first;
        // The start of the day serves as the key that groups entries under a header. If the
        // calendar has none, the entry's own time is the key.
        const std::int64_t day = calendar_.startOfDay(entry.at.milliseconds).value_or(entry.at.milliseconds);
        if (!dayTitles_.contains(day))
            dayTitles_.emplace(day, dayTitle(day));
        presented->push_back({.entry = entry,
                              .day = day,
                              .time = time->second,
                              .label = label->second,
                              .sentence = LedgerPresentation::sentence(entry, appName, locale_)});
    }
    // Sorts positions instead of entries, so presented_ and searchTexts_ keep sharing one index.
    // Newest days come first, then newest entries; a day's entries stay together, which refresh()
    // relies on for one header per day. Entries of the same millisecond keep the ledger's order.
    listOrder_.resize(presented->size());
    std::iota(listOrder_.begin(), listOrder_.end(), std::size_t{0});
    std::ranges::stable_sort(listOrder_, [&](std::size_t left, std::size_t right) {
        const PresentedEntry& a = (*presented)[left];
        const PresentedEntry& b = (*presented)[right];
        return a.day != b.day ? a.day > b.day : a.entry.at.milliseconds > b.entry.at.milliseconds;
    });
    // The cache must be reset together with presented_, as its texts belong to positions in the
    // old vector.
    searchTexts_.assign(presented->size(), std::nullopt);
    // A new vector replaces the old one, which is not altered: the list model still shares it, and
    // its rows point into it until refresh() hands over new ones.
    presented_ = std::move(presented);
    presentedIsStale_ = false;
}

QString PrivacyLedgerView::dayTitle(std::int64_t instant) const
{
    if (calendar_.day(instant) == calendar_.day(moment_.now.milliseconds))
        return settingsText("settings.ledger.today", locale_);
    return QString::fromStdString(formattedDateFromSkeleton(instant, "EEEEdMMMM", {locale_.identifier(), moment_.timeZone}));
}

void PrivacyLedgerView::load()
{
    // Choosing two periods quickly gives, say, generations 2 and 3; when the task for 2 starts it
    // sees 3 and returns without loading. The comparison is made once, before the load begins.
    const std::uint64_t generation = ++loadGeneration_;
    spawnDetached(
        *services_.main,
        [](std::shared_ptr<LedgerModel> ledger, Timestamp since, QPointer<PrivacyLedgerView> view, std::uint64_t asked) -> Task<void> {
            // A newer period's load replaces this one.
            if (!view || view->loadGeneration_ != asked)
                co_return;
            co_await ledger->load(since);
        }(services_.ledger, periodStart(period_), QPointer<PrivacyLedgerView>(this), generation));
}

void PrivacyLedgerView::refresh()
{
    if (presentedIsStale_)
        present();
    const Timestamp start = periodStart(period_);
    // The totals cover the whole period whatever category or search text is set. Each slot belongs
    // to the category of that numeric value and fills the placeholder at the same place in the
    // summary text; categories beyond the fourth are left out.
    std::array<std::int64_t, 4> counts{};
    std::int64_t requests = 0;
    for (const PresentedEntry& presented : *presented_) {
        if (presented.entry.at.milliseconds < start.milliseconds)
            continue;
        const auto category = static_cast<std::size_t>(categoryOf(presented.entry.kind));
        if (category < counts.size())
            ++counts[category];
        if (presented.entry.kind == LedgerEntry::Kind::networkRequest)
            ++requests;
    }
    networkCount_->setText(QString::fromStdString(localizedInteger(requests, locale_)));
    networkPeriod_->setText(settingsText("settings.ledger.networkRequests." + ledgerPeriodName(period_), locale_));
    std::vector<std::string> figures;
    for (const std::int64_t count : counts)
        figures.push_back(localizedInteger(count, locale_));
    summary_->setText(
        QString::fromStdString(SettingsUIStrings::shared().formatted("settings.ledger.summary %lld %lld %lld %lld", figures, locale_)));
    footer_->setText(
        settingsText("settings.ledger.footer." + std::string(rawValue(services_.preferences->ledgerRetention.get())), locale_));
    periodMenu_->setCurrentIndex(static_cast<int>(period_));
    for (const auto& [chip, category] : chips_) {
        // Comparing optionals selects the chip for all when both are empty. A click on the
        // selected chip has already unchecked it by the time this runs, so setting the state here
        // checks it again.
        chip->setChecked(category == category_);
        chip->update();
    }

    const std::vector<std::string> words = searchTokens(query_);
    std::vector<LedgerListModel::Row> rows;
    std::optional<std::int64_t> day;
    for (const std::size_t index : listOrder_) {
        if (!passes(index, start, words))
            continue;
        const PresentedEntry& presented = (*presented_)[index];
        // The empty day differs from any first entry, so the first row is a header. Headers are
        // added on the way to a passing entry, so a day whose entries are all filtered out has
        // none.
        if (presented.day != day) {
            day = presented.day;
            rows.push_back({.header = dayTitles_.at(presented.day)});
        }
        rows.push_back({.shown = &presented});
    }
    // Read before the rows are moved into the model, after which the vector's contents can no
    // longer be relied on.
    const bool isEmpty = rows.empty();
    model_->setRows(presented_, std::move(rows));
    content_->setCurrentIndex(isEmpty ? 1 : 0);
}

// Asks before the ledger is cleared. The box is opened without blocking, so it lives on the heap
// and deletes itself on closing; Cancel is the default button, so pressing Return does not clear
// anything.
void PrivacyLedgerView::confirmClear()
{
    auto* confirmation = new QMessageBox(this);
    confirmation->setObjectName(QStringLiteral("settings.ledger.clear.title"));
    confirmation->setIcon(QMessageBox::Warning);
    confirmation->setText(settingsText("settings.ledger.clear.title", locale_));
    QPushButton* clear = confirmation->addButton(settingsText("settings.ledger.clear.confirm", locale_), QMessageBox::DestructiveRole);
    clear->setObjectName(QStringLiteral("settings.ledger.clear.confirm"));
    QPushButton* cancel = confirmation->addButton(settingsText("settings.common.cancel", locale_), QMessageBox::RejectRole);
    confirmation->setDefaultButton(cancel);
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    connect(clear, &QPushButton::clicked, this, [this] {
        if (!services_.actions.clearLedger)
            return;
        // The function is passed as a parameter so that the coroutine owns a copy while it waits.
        // The view is tested after the wait, as it may have been destroyed meanwhile, and it
        // reloads only if clearing reported success.
        spawnDetached(*services_.main, [](std::function<Task<bool>()> clearLedger, QPointer<PrivacyLedgerView> view) -> Task<void> {
            if (!co_await clearLedger() || !view)
                co_return;
            view->load();
        }(services_.actions.clearLedger, QPointer<PrivacyLedgerView>(this)));
    });
    confirmation->open();
}

} // namespace tavlo::settingsui
