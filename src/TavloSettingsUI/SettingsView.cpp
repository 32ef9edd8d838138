/*
 * Builds the window's sidebar and detail columns and keeps rows, page and search in step. A
 * changed query rebuilds the rows and, when the chosen pane no longer matches, moves to the first
 * one that does; a click on a row ends in the same select(). That replaces the page and then marks
 * the first matching setting, with timers that scroll to it and later clear it. refreshing_
 * silences the list's signal while code changes the rows, and alive_ stops work already queued on
 * the main executor from touching a destroyed view.
 */
#include "TavloSettingsUI/SettingsView.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/Animation/QtFrameClock.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsPaneStyle.h"
#include "TavloSettingsUI/SettingsSearch.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSidebar.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tavlo::settingsui {

static_assert(std::is_same_v<ContinuousClock::TimerID, std::uint64_t>, "the view keeps its timers as clock timer ids");

namespace {

constexpr double scrollDelay = 0.06;
constexpr double highlightDuration = 1.6;
constexpr int scrollMilliseconds = 350;
// The sidebar column's left margin and the list's scroll bar beside its rows.
constexpr int sidebarFrame = 8 + 14;
constexpr int paneMinimumWidth = 480;

} // namespace

// The view is returned without a parent, so the caller has to take ownership or give it one.
SettingsView* SettingsView::make(std::shared_ptr<AppModel> app, SettingsActions actions, std::optional<SettingsPane> pane,
                                 Services services, Locale locale)
{
    auto context = std::make_shared<SettingsContext>(std::move(app), std::move(actions));
    return new SettingsView(std::move(context), pane, services, std::move(locale));
}

SettingsView::SettingsView(std::shared_ptr<SettingsContext> context, std::optional<SettingsPane> pane, Services services, Locale locale)
    : context_(std::move(context)), services_(services), locale_(std::move(locale)), selection_(pane)
{
    // Must come before showPane() at the end, because applyHighlight() dereferences one of the two
    // clocks.
    if (!services_.frames)
        ownFrames_ = std::make_unique<ui::QtFrameClock>();
    setObjectName(QStringLiteral("settings"));
    setFont(tokenFont(TavloFont::body));

    // The sidebar is wide enough for the longest pane title of the language, which a longer
    // language than English would otherwise cut, and leaves the pane the room it has in English.
    int titlesWidth = 0;
    for (const SettingsPane pane : allSettingsPanes())
        titlesWidth = std::max(titlesWidth, sidebarRowWidth(settingsText(settingsPaneTitleKey(pane), locale_)));
    // Titles of 150 need 172 and get the minimum of 180, titles of 230 get 252, and titles of 250
    // would need 272 but are held to 260, where the delegate elides what does not fit.
    const int sidebarWidth = std::clamp(titlesWidth + sidebarFrame, 180, 260);
    // A sidebar of up to 200 leaves the minimum width at 680; one of 252 raises it to 732.
    setMinimumSize(std::max(680, sidebarWidth + paneMinimumWidth), 480);
    auto* sidebarColumn = new QWidget;
    sidebarColumn->setMinimumWidth(sidebarWidth);
    sidebarColumn->setMaximumWidth(260);
    auto* sidebarLayout = new QVBoxLayout(sidebarColumn);
    sidebarLayout->setContentsMargins(8, 8, 0, 8);
    search_ = new QLineEdit(sidebarColumn);
    search_->setObjectName(QStringLiteral("settings.search"));
    search_->setPlaceholderText(settingsText("settings.search.prompt", locale_));
    search_->setAccessibleName(search_->placeholderText());
    search_->setClearButtonEnabled(true);
    sidebar_ = new QListWidget(sidebarColumn);
    sidebar_->setObjectName(QStringLiteral("settings.sidebar"));
    sidebar_->setAccessibleName(settingsText("settings.sidebar", locale_));
    sidebar_->setItemDelegate(new SettingsSidebarDelegate(sidebar_));
    sidebar_->setFrameShape(QFrame::NoFrame);
    // Rows with a match line are taller than rows without, so the list has to ask the delegate for
    // the size of each.
    sidebar_->setUniformItemSizes(false);
    // A child of the list and not an item of the layout, so that it lies over the empty list;
    // refreshSidebar() gives it its geometry.
    noResults_ = new QLabel(settingsText("settings.search.noResults", locale_), sidebar_);
    noResults_->setObjectName(QStringLiteral("settings.search.noResults"));
    noResults_->setAlignment(Qt::AlignCenter);
    noResults_->setFont(tokenFont(TavloFont::body));
    QPalette secondary = noResults_->palette();
    secondary.setColor(QPalette::WindowText, tokenColor(TavloColor::textSecondary(), *noResults_));
    noResults_->setPalette(secondary);
    noResults_->hide();
    sidebarLayout->addWidget(search_);
    sidebarLayout->addWidget(sidebar_, 1);

    auto* detailColumn = new QWidget;
    auto* detailLayout = new QVBoxLayout(detailColumn);
    detailLayout->setContentsMargins(0, 8, 0, 0);
    title_ = new QLabel(detailColumn);
    title_->setObjectName(QStringLiteral("settings.title"));
    QFont titleFont = tokenFont(TavloFont::bodyEmphasis);
    // Works because tokenFont() sizes fonts in pixels; 13 becomes 16.9 and is rounded to 17.
    titleFont.setPixelSize(static_cast<int>(std::lround(titleFont.pixelSize() * 1.3)));
    title_->setFont(titleFont);
    title_->setContentsMargins(20, 0, 20, 0);
    detail_ = new QScrollArea(detailColumn);
    detail_->setObjectName(QStringLiteral("settings.detail"));
    detail_->setWidgetResizable(true);
    detail_->setFrameShape(QFrame::NoFrame);
    detail_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab stops at the pane's controls, which scroll into view as they take the focus; the scroll
    // area itself would be a stop a screen reader can only call a nameless filler.
    detail_->setFocusPolicy(Qt::NoFocus);
    detailLayout->addWidget(title_);
    detailLayout->addWidget(detail_, 1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(sidebarColumn);
    split->addWidget(detailColumn);
    split->setStretchFactor(1, 1);
    // The two sizes add up to 780: a sidebar of 180 starts at 200 beside 580, one of 252 beside
    // 528.
    split->setSizes({std::max(200, sidebarWidth), 780 - std::max(200, sidebarWidth)});
    split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    setFocusProxy(search_);

    connect(search_, &QLineEdit::textChanged, this, &SettingsView::setQuery);
    connect(search_, &QLineEdit::returnPressed, this, &SettingsView::submitSearch);
    connect(sidebar_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        // clear() and the calls that set the current row emit this signal too. Without the flag,
        // rebuilding the rows would choose panes by itself; a null item means that no row is
        // current.
        if (refreshing_ || !current)
            return;
        if (const auto pane = sidebarRowPane(*current))
            choosePane(*pane);
    });
    refreshSidebar();
    showPane();
}

SettingsView::~SettingsView()
{
    *alive_ = false;
    // The flag above covers work already handed to the main executor, and cancelling covers timers
    // that have yet to fire.
    for (const std::uint64_t timer : timers_)
        services_.clock.cancelTimer(timer);
    // The frame callback captures this view, and a clock from the services can outlive it, so it
    // is stopped in either case.
    if (ui::FrameClock* frames = ownFrames_ ? ownFrames_.get() : services_.frames)
        frames->stop();
}

QWidget& SettingsView::page() const
{
    // Valid once showPane() has run, which the constructor sees to.
    return *detail_->widget();
}

void SettingsView::choosePane(SettingsPane pane)
{
    select(pane);
}

void SettingsView::setQuery(const QString& query)
{
    // A call from code first goes through the field: setText() emits textChanged, which calls this
    // method again with equal texts, and that second call does the work.
    if (search_->text() != query) {
        search_->setText(query);
        return;
    }
    if (query == query_)
        return;
    query_ = query;
    refreshSidebar();
    followQuery();
}

void SettingsView::submitSearch()
{
    highlightFirstMatch();
}

SettingsSearchScope SettingsView::searchScope() const
{
    // A model that is missing or unavailable takes the updates out of the scope. The sidebar,
    // followQuery() and the highlight all use this scope, so they agree on what matches.
    const std::shared_ptr<UpdateModel>& update = context_->app().update;
    return {.updatesShown = update && update->isAvailable()};
}

std::vector<std::string> SettingsView::queryWords() const
{
    return settingsSearchWords(query_.toStdString());
}

void SettingsView::refreshSidebar()
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    const std::vector<std::string> words = queryWords();
    refreshing_ = true;
    sidebar_->clear();
    const std::vector<SettingsPane> panes = settingsSearchPanes(query_.toStdString(), locale_, strings, searchScope());
    for (SettingsPane pane : panes) {
        const auto key = settingsSearchFirstMatch(pane, words, locale_, strings, searchScope());
        const auto match = key ? std::optional(strings.string(*key, locale_)) : std::nullopt;
        QListWidgetItem* row = makeSidebarRow(pane, strings.string(settingsPaneTitleKey(pane), locale_), match);
        sidebar_->addItem(row);
        // When the query hides the chosen pane, no row becomes current here, while selection_
        // keeps its value for followQuery() to judge.
        if (selection_ == pane)
            sidebar_->setCurrentItem(row);
    }
    noResults_->setGeometry(sidebar_->rect());
    noResults_->setVisible(panes.empty());
    refreshing_ = false;
}

void SettingsView::followQuery()
{
    const std::vector<SettingsPane> panes = settingsSearchPanes(query_.toStdString(), locale_, SettingsUIStrings::shared(), searchScope());
    // The page stays when no pane matches, when no pane has been chosen, or when the chosen one
    // still matches. Typing therefore does not rebuild a page that is still a result.
    if (panes.empty() || !selection_ || std::ranges::find(panes, *selection_) != panes.end())
        return;
    select(panes.front());
}

void SettingsView::select(std::optional<SettingsPane> pane)
{
    // Choosing the current pane again keeps its page and the state of its controls. It does not
    // flash the highlight either; submitSearch() does that directly.
    if (pane == selection_)
        return;
    selection_ = pane;
    refreshing_ = true;
    // Cleared first, so that no row stays current when the pane has none in the filtered list.
    sidebar_->setCurrentRow(-1);
    for (int row = 0; row < sidebar_->count(); ++row)
        if (sidebarRowPane(*sidebar_->item(row)) == pane)
            sidebar_->setCurrentRow(row);
    refreshing_ = false;
    // The page has to be in place before the two calls below: the focus claim waits for it to be
    // built, and the highlight looks for its anchor in it.
    showPane();
    claimFocusForCurrentRowAgain();
    highlightFirstMatch();
}

void SettingsView::claimFocusForCurrentRowAgain()
{
    // Qt claims the screen reader's focus for a row as it becomes current, before the row's page
    // is built, and a screen reader reads the row back at once. Building a large page (the
    // Shortcuts pane's recorders, two seconds on a busy machine) keeps the application from
    // answering for longer than AT-SPI clients wait (0.8 s): the client takes the application for
    // hung and the row for gone, and nothing is spoken. Claimed again once the page is in place,
    // the row is read while the application answers; a screen reader that did read the first
    // claim takes a repeated claim of its focus as none.
    if (!QAccessible::isActive() || !sidebar_->hasFocus() || sidebar_->currentRow() < 0)
        return;
    QAccessibleEvent focus(sidebar_, QAccessible::Focus);
    focus.setChild(sidebar_->currentRow());
    QAccessible::updateAccessibility(&focus);
}

void SettingsView::showPane()
{
    const SettingsPane pane = shownPane();
    title_->setText(settingsText(settingsPaneTitleKey(pane), locale_));
    // A pane left is discarded, so the next one starts from its initial state.
    QWidget* page = makeSettingsPaneContent(pane, {context_, locale_, &services_.main});
    page->setObjectName(QString::fromUtf8(rawValue(pane).data(), static_cast<qsizetype>(rawValue(pane).size())));
    // The scroll area deletes the page it held, so pointers to the old page's controls and anchors
    // are dead from here on.
    detail_->setWidget(page);
    // A highlight that is still set is applied again, since the new page's anchors know nothing of
    // it.
    applyHighlight();
}

void SettingsView::highlightFirstMatch()
{
    if (!selection_)
        return;
    const auto key = settingsSearchFirstMatch(*selection_, queryWords(), locale_, SettingsUIStrings::shared(), searchScope());
    if (!key)
        return;
    // A new id tells repeated hits on one key apart. With Enter pressed at 0 s and 1 s, the first
    // timer fires at 1.66 s with the old id and is ignored, and the second clears the highlight at
    // 2.66 s.
    highlight_ = Highlight{settingsSearchHighlightKey(*key), nextHighlightID_++};
    flashHighlight();
}

void SettingsView::flashHighlight()
{
    applyHighlight();
    // highlight_ must be set on entry. The timers take a copy, because a newer hit may have
    // replaced it by the time they fire.
    const Highlight taken = *highlight_;
    after(scrollDelay, [this, taken] { scrollToHighlight(taken); });
    after(scrollDelay + highlightDuration, [this, taken] { clearHighlight(taken); });
}

void SettingsView::scrollToHighlight(const Highlight& highlight)
{
    // Looked up only now, in the page of the moment: the pane may have changed during the delay,
    // and then there may be nothing to scroll to.
    SettingsSearchAnchor* anchor = findSettingsAnchor(page(), highlight.key);
    if (!anchor)
        return;
    QScrollBar* bar = detail_->verticalScrollBar();
    const int centre = anchor->mapTo(&page(), QPoint(0, anchor->height() / 2)).y();
    // Brings the anchor to the middle of the viewport as far as the range allows: a centre at 900
    // in a viewport 400 high asks for 700, and a maximum of 650 makes it 650.
    const int target = std::clamp(centre - detail_->viewport()->height() / 2, bar->minimum(), bar->maximum());
    if (services_.reduceMotion) {
        bar->setValue(target);
        return;
    }
    // Without a start value the animation begins at the bar's current position. The bar owns it if
    // the page goes early; otherwise it deletes itself when it stops.
    auto* scroll = new QPropertyAnimation(bar, "value", bar);
    scroll->setDuration(scrollMilliseconds);
    scroll->setEasingCurve(QEasingCurve::InOutCubic);
    scroll->setEndValue(target);
    scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

void SettingsView::clearHighlight(const Highlight& highlight)
{
    // A newer hit keeps its own highlight for its full time.
    if (highlight_ != highlight)
        return;
    highlight_.reset();
    applyHighlight();
}

void SettingsView::applyHighlight()
{
    ui::FrameClock& frames = ownFrames_ ? *ownFrames_ : *services_.frames;
    const ui::Animation fade = TavloMotion::fadeIn().animation(services_.reduceMotion);
    // No key takes the highlight off, which is how clearHighlight() ends it.
    const std::optional<std::string> key = highlight_ ? std::optional(highlight_->key) : std::nullopt;
    if (!applySettingsHighlight(page(), key, frames, fade))
        return;
    // Runs on each frame until no anchor is fading. page() is asked anew every time, since
    // showPane() may have replaced the page in between.
    frames.start([this, &frames] {
        bool fading = false;
        for (SettingsSearchAnchor* anchor : settingsAnchors(page())) {
            // Called for every anchor, before the test, so that an anchor already found fading
            // does not keep the later ones from being repainted.
            anchor->update();
            fading = fading || anchor->isFading();
        }
        if (!fading)
            frames.stop();
    });
}

void SettingsView::after(double delay, std::function<void()> work)
{
    const Duration deadline = services_.clock.now() + Duration::secondsDouble(delay);
    // The id is kept for the destructor to cancel. The lambda shares ownership of the flag, which
    // therefore outlives the view, but holds the executor by reference, so the executor has to
    // outlive the timer.
    timers_.push_back(services_.clock.scheduleAt(deadline, [alive = alive_, &main = services_.main, work = std::move(work)] {
        // The flag is read inside the queued work and not when the timer fires, because the view
        // can be destroyed between the two.
        main.execute([alive, work] {
            if (*alive)
                work();
        });
    }));
}

} // namespace tavlo::settingsui
