#include "TavloAppCore/PreviewData.h"

#include "Platform/Text/URL.h"
#include "TavloDomain/SmartRule.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <cstdio>

namespace tavlo {

namespace {

// One typical clip: its number, kind, text, title, facet, source, age in seconds, size and flags.
struct SampleClip {
    std::int64_t number;
    ContentKind kind;
    const char* text;
    std::optional<const char*> title;
    std::optional<Facet> facet;
    const char* bundleID;
    const char* appName;
    std::int64_t age;
    std::int64_t byteSize;
    bool pinned = false;
    bool hasRecognizedText = false;
};

ClipSummary summaryOf(const SampleClip& sample, Timestamp now)
{
    const Timestamp at = PreviewData::ago(sample.age, now);
    return ClipSummary{
        .id = ClipID(PreviewData::sampleID(sample.number)),
        .kind = sample.kind,
        .title = sample.title ? std::optional<std::string>(*sample.title) : std::nullopt,
        .previewText = sample.text,
        .primaryFacet = sample.facet,
        .sourceApp = AppIdentity{sample.bundleID, sample.appName},
        .createdAt = at,
        .lastUsedAt = at,
        .copyCount = 1,
        .isPinned = sample.pinned,
        .sensitivity = Sensitivity::none,
        .byteSize = sample.byteSize,
        .thumbnailKey = std::nullopt,
        .expiresAt = std::nullopt,
        .hasRecognizedText = sample.hasRecognizedText,
        .isLocked = false,
        .isEdited = false,
    };
}

std::vector<ClipSummary> typicalClips(Timestamp now)
{
    const std::vector<SampleClip> samples{
        {1, ContentKind::link, "https://docs.example.com/guides/clipboard-history", "Clipboard history guide",
         Facet{FacetKind::link, "docs.example.com"}, "com.apple.Safari", "Safari", 30, 49, true},
        {2, ContentKind::text, "Meeting moved to Thursday at 3 pm, room 4B.", std::nullopt, std::nullopt, "com.tinyspeck.slackmacgap",
         "Slack", 95, 43},
        {3, ContentKind::color, "#1E3A8A", std::nullopt, Facet{FacetKind::color, "#1E3A8A"}, "com.figma.Desktop", "Figma", 120, 7, true},
        {4, ContentKind::code, "func greet(name: String) -> String {\n    return \"Hi \\(name)\"\n}", std::nullopt,
         Facet{FacetKind::codeLanguage, "swift"}, "com.apple.dt.Xcode", "Xcode", 300, 62},
        {5, ContentKind::json, "{\"id\": 42, \"status\": \"shipped\", \"items\": [1, 2, 3]}", std::nullopt,
         Facet{FacetKind::json, "object"}, "com.microsoft.VSCode", "Visual Studio Code", 600, 51},
        {6, ContentKind::image, "Screenshot 2026-11-12 at 10.24.31", std::nullopt, std::nullopt, "com.apple.screencaptureui", "Screenshot",
         1800, 2'400'000, false, true},
        {7, ContentKind::email, "grace@example.com", std::nullopt, Facet{FacetKind::email, "grace@example.com"}, "com.apple.mail", "Mail",
         3600, 17},
        {8, ContentKind::phone, "+1 555 010 4477", std::nullopt, Facet{FacetKind::phone, "+15550104477"}, "com.apple.AddressBook",
         "Contacts", 7200, 15},
        {9, ContentKind::address, "1 Apple Park Way, Cupertino, CA 95014", std::nullopt,
         Facet{FacetKind::address, "1 Apple Park Way, Cupertino, CA 95014"}, "com.apple.Maps", "Maps", 10800, 37},
        {10, ContentKind::pdf, "Invoice-2026-11.pdf", std::nullopt, std::nullopt, "com.apple.finder", "Finder", 86400, 184'000},
        {11, ContentKind::richText, "Quarterly summary: revenue up 12%, churn down to 2.1%.", std::nullopt, std::nullopt,
         "com.apple.iWork.Pages", "Pages", 172800, 54},
        {12, ContentKind::date, "November 21, 2026", std::nullopt, Facet{FacetKind::date, "2026-11-21"}, "com.apple.iCal", "Calendar",
         259200, 17},
    };
    std::vector<ClipSummary> clips;
    for (const SampleClip& sample : samples)
        clips.push_back(summaryOf(sample, now));
    return clips;
}

ClipID clipNumber(std::int64_t number)
{
    return ClipID(PreviewData::sampleID(number));
}

Pinboard pinboard(std::int64_t number, std::string name, std::optional<std::string> color, std::string symbol, double order,
                  std::optional<SmartRule> rule)
{
    return Pinboard{PinboardID(PreviewData::sampleID(number)),
                    std::move(name),
                    std::move(color),
                    std::move(symbol),
                    order,
                    std::move(rule),
                    PinboardSort::manual};
}

Snippet snippet(std::int64_t number, std::string title, std::string body, std::string keyword, Timestamp modified)
{
    return Snippet{SnippetID(PreviewData::sampleID(number)),
                   std::move(title),
                   std::move(body),
                   std::move(keyword),
                   std::nullopt,
                   0,
                   modified,
                   std::nullopt,
                   {},
                   {},
                   std::nullopt};
}

// A queue entry that stands for the clip: the clip's UUID as its own id, labelled with its title
// or its text.
QueueState queueOf(const std::vector<ClipSummary>& clips, std::size_t count, bool collecting, std::int64_t cursor,
                   QueueState::AfterPasteAction afterPaste)
{
    QueueState queue{collecting, {}, cursor, QueueOrder::fifo, afterPaste};
    for (std::size_t index = 0; index < std::min(count, clips.size()); ++index) {
        const ClipSummary& clip = clips[index];
        queue.entries.push_back(QueueEntry{clip.id.uuid(), clip.id, std::nullopt, clip.title.value_or(clip.previewText)});
    }
    return queue;
}

ClipSummary sensitiveSample(std::int64_t number, std::string text, AppIdentity app, Timestamp now, std::int64_t age,
                            Sensitivity sensitivity, std::int64_t byteSize, std::int64_t lifetime)
{
    const Timestamp at = PreviewData::ago(age, now);
    return ClipSummary{
        .id = clipNumber(number),
        .kind = ContentKind::text,
        .title = std::nullopt,
        .previewText = std::move(text),
        .primaryFacet = std::nullopt,
        .sourceApp = std::move(app),
        .createdAt = at,
        .lastUsedAt = at,
        .copyCount = 1,
        .isPinned = false,
        .sensitivity = sensitivity,
        .byteSize = byteSize,
        .thumbnailKey = std::nullopt,
        .expiresAt = at.advancedSaturating(Duration::seconds(lifetime)),
        .hasRecognizedText = false,
        .isLocked = false,
        .isEdited = false,
    };
}

// Counts per kind, and per source application by count (largest first), then by bundle identifier
// in code-point order.
FilterCounts countsOf(const std::vector<ClipSummary>& clips)
{
    FilterCounts counts;
    std::vector<FilterCounts::AppCount> apps;
    for (const ClipSummary& clip : clips) {
        ++counts.kinds[clip.kind];
        if (!clip.sourceApp)
            continue;
        const auto found =
            std::find_if(apps.begin(), apps.end(), [&clip](const FilterCounts::AppCount& each) { return each.app == *clip.sourceApp; });
        if (found == apps.end())
            apps.push_back({*clip.sourceApp, 1});
        else
            ++found->count;
    }
    std::sort(apps.begin(), apps.end(), [](const FilterCounts::AppCount& left, const FilterCounts::AppCount& right) {
        if (left.count != right.count)
            return left.count > right.count;
        return left.app.bundleID < right.app.bundleID;
    });
    counts.apps = std::move(apps);
    return counts;
}

} // namespace

UUID PreviewData::sampleID(std::int64_t number)
{
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-7000-8000-%012lld", static_cast<long long>(number));
    return *UUID::parse(text);
}

Timestamp PreviewData::ago(std::int64_t seconds, Timestamp now)
{
    return now.advancedSaturating(Duration::seconds(-seconds));
}

PreviewData PreviewData::empty()
{
    return PreviewData{
        .clips = {},
        .membership = {},
        .pinboards = {},
        .tags = {},
        .snippets = {},
        .ledger = {},
        .queue = QueueState{false, {}, 0, QueueOrder::fifo, QueueState::AfterPasteAction::none},
        .permissions = PermissionStatus{true, true, PasteboardAccessState::allowed},
        .capture = CaptureState{CaptureState::Running{}},
        .oneTimeCode = std::nullopt,
        .pasteTarget = AppIdentity{"com.apple.TextEdit", "TextEdit"},
        .pasteOutcome = PasteOutcome::pasted(),
        .selection = {},
        .copyOnly = false,
        .peekActive = false,
        .onboardingStep = std::nullopt,
        .ghost = std::nullopt,
        .filterCounts = std::nullopt,
        .isLimitedToRecent = false,
        .lowDisk = false,
        .appLocked = false,
        .rememberedShapes = {},
        .importReport = std::nullopt,
    };
}

PreviewData PreviewData::typical()
{
    const Timestamp now = SystemTimeSource().now();
    PreviewData data = empty();
    data.clips = typicalClips(now);
    data.pinboards = {
        pinboard(201, "Work", "teal", "briefcase", 1, std::nullopt),
        pinboard(202, "Design", "signal", "paintpalette", 2, std::nullopt),
        pinboard(203, "Links this week", std::nullopt, "link", 3,
                 SmartRule::all({SmartRule::kind(ContentKind::link), SmartRule::newerThan(Duration::seconds(604'800))})),
    };
    data.membership = {
        {PinboardID(sampleID(201)), {clipNumber(2), clipNumber(5), clipNumber(11)}},
        {PinboardID(sampleID(202)), {clipNumber(3), clipNumber(6)}},
        {PinboardID(sampleID(203)), {clipNumber(1)}},
    };
    data.tags = {Tag{TagID(sampleID(301)), "invoice", std::nullopt}, Tag{TagID(sampleID(302)), "todo", std::nullopt}};
    data.snippets = {
        snippet(401, "Email signature", "Best,\n{input:Name}", ";sig", ago(86'400, now)),
        snippet(402, "Today's date", "{date:yyyy-MM-dd}", ";date", ago(172'800, now)),
    };
    data.ledger = {
        LedgerEntry{LedgerEntry::Kind::captured, ago(30, now), clipNumber(1), "com.apple.Safari", std::nullopt},
        LedgerEntry{LedgerEntry::Kind::skippedTransient, ago(400, now), std::nullopt, "com.agilebits.onepassword7", std::nullopt},
        LedgerEntry{LedgerEntry::Kind::captured, ago(95, now), clipNumber(2), "com.tinyspeck.slackmacgap", std::nullopt},
    };
    return data;
}

PreviewData PreviewData::longTurkishStrings()
{
    static const std::array<const char*, 4> texts{
        "Toplantı Perşembe saat 15.00'e ertelendi; lütfen güncellenmiş gündemi ve İstanbul ofisindeki katılımcı "
        "listesini kontrol edin.",
        "Müşteri sözleşmesinin yenilenmesiyle ilgili ayrıntılı değerlendirme raporu ve ekleri",
        "Çağrı merkezi ışıklandırma projesi için güncellenmiş fiyat teklifi (KDV dahil)",
        "Büyükdere Caddesi No: 185, Kat 12, Levent, 34394 Şişli/İstanbul",
    };
    static const std::array<const char*, 3> pinboardNames{"Çok Uzun Bir Koleksiyon Adı: Müşteri Görüşmeleri ve Sözleşmeler",
                                                          "Tasarım İncelemeleri", "Bu Haftanın Bağlantıları"};
    static const std::array<const char*, 2> snippetTitles{"E-posta imzası (resmî yazışmalar için)", "Bugünün tarihi"};

    PreviewData data = typical();
    for (std::size_t index = 0; index < data.clips.size(); ++index) {
        ClipSummary& clip = data.clips[index];
        clip.previewText = texts[index % 4];
        clip.kind = index % 4 == 3 ? ContentKind::address : ContentKind::text;
        clip.sourceApp = AppIdentity{"com.apple.systempreferences", "Sistem Ayarları"};
        if (clip.title)
            clip.title = "Uzun Başlıklı Bir Kırpıntı: Şirket İçi Yazışmalar";
    }
    for (std::size_t index = 0; index < data.pinboards.size() && index < pinboardNames.size(); ++index)
        data.pinboards[index].name = pinboardNames[index];
    data.tags = {Tag{TagID(sampleID(301)), "faturalandırılmamış", std::nullopt}, Tag{TagID(sampleID(302)), "yapılacaklar", std::nullopt}};
    for (std::size_t index = 0; index < data.snippets.size() && index < snippetTitles.size(); ++index)
        data.snippets[index].title = snippetTitles[index];
    data.pasteTarget = AppIdentity{"com.apple.iWork.Pages", "Pages Belgesi"};
    return data;
}

PreviewData PreviewData::edgeStates()
{
    const Timestamp now = SystemTimeSource().now();
    PreviewData data = typical();
    if (data.clips.size() >= 3) {
        data.clips[0].isLocked = true;
        data.clips[1].isEdited = true;
    }
    data.ghost = SkippedCopy{
        sampleID(700), ContentKind::file, 85'983'232, 104'857'600, AppIdentity{"com.apple.finder", "Finder"}, ago(3, now), false};
    data.filterCounts = countsOf(data.clips);
    data.isLimitedToRecent = true;
    data.lowDisk = true;
    data.rememberedShapes = {
        RememberedShape{ContentKind::link, "md.obsidian", PasteShape::titledLink, ago(600, now)},
        RememberedShape{ContentKind::text, "com.apple.Terminal", PasteShape::plainText, ago(86'400, now)},
    };
    data.importReport = DataTransferModel::ImportSummary{3998, 212, 0};
    return data;
}

PreviewData PreviewData::of(PreviewScenario scenario)
{
    using AfterPaste = QueueState::AfterPasteAction;
    switch (scenario) {
    case PreviewScenario::typical:
        return typical();
    case PreviewScenario::empty:
        return empty();
    case PreviewScenario::permissionsMissing: {
        PreviewData data = typical();
        data.permissions = PermissionStatus{false, false, PasteboardAccessState::ask};
        data.capture = CaptureState{CaptureState::Blocked{PasteboardAccessState::ask}};
        data.pasteOutcome = PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted);
        return data;
    }
    case PreviewScenario::queueActive: {
        PreviewData data = typical();
        data.queue = queueOf(data.clips, 4, false, 1, AfterPaste::none);
        return data;
    }
    case PreviewScenario::sensitive: {
        const Timestamp now = SystemTimeSource().now();
        PreviewData data = typical();
        data.clips.insert(data.clips.begin(),
                          sensitiveSample(90, "sk_live_4fQ9x2Lm8Zr7Tb1Vw6Yc3Nd5Hp0Ks2", {"com.apple.Terminal", "Terminal"}, now, 20,
                                          Sensitivity::sensitive, 36, 600));
        data.oneTimeCode = sensitiveSample(91, "482913", {"com.apple.MobileSMS", "Messages"}, now, 5, Sensitivity::oneTimeCode, 6, 180);
        data.ledger.push_back(LedgerEntry{LedgerEntry::Kind::masked, ago(20, now), clipNumber(90), std::nullopt, std::nullopt});
        data.ledger.push_back(
            LedgerEntry{LedgerEntry::Kind::skippedConcealed, ago(60, now), std::nullopt, "com.1password.1password", std::nullopt});
        return data;
    }
    case PreviewScenario::longTurkishStrings:
        return longTurkishStrings();
    case PreviewScenario::capturePaused: {
        PreviewData data = typical();
        const Timestamp until = SystemTimeSource().now().advancedSaturating(Duration::seconds(724));
        data.capture = CaptureState{CaptureState::Paused{until, CaptureState::PauseReason::user}};
        return data;
    }
    case PreviewScenario::copyOnly: {
        PreviewData data = typical();
        data.copyOnly = true;
        data.pasteOutcome = PasteOutcome::copiedOnly(CopyOnlyReason::userPreference);
        return data;
    }
    case PreviewScenario::collecting: {
        PreviewData data = typical();
        data.queue = queueOf(data.clips, 3, true, 0, AfterPaste::tab);
        return data;
    }
    case PreviewScenario::multiSelection: {
        PreviewData data = typical();
        for (const std::size_t position : {4, 1, 6}) {
            if (position < data.clips.size())
                data.selection.push_back(data.clips[position].id);
        }
        return data;
    }
    case PreviewScenario::peek: {
        PreviewData data = typical();
        data.peekActive = true;
        return data;
    }
    case PreviewScenario::onboarding: {
        PreviewData data = empty();
        data.permissions = PermissionStatus{false, false, PasteboardAccessState::notYetAsked};
        data.capture = CaptureState{CaptureState::Running{}};
        data.onboardingStep = OnboardingModel::Step::pasteboardAccess;
        return data;
    }
    case PreviewScenario::edgeStates:
        return edgeStates();
    case PreviewScenario::appLocked: {
        PreviewData data = typical();
        data.appLocked = true;
        return data;
    }
    }
    return typical();
}

std::optional<ClipDetail> PreviewData::detail(const ClipID& clip) const
{
    std::optional<ClipSummary> summary;
    const auto found = std::find_if(clips.begin(), clips.end(), [&clip](const ClipSummary& each) { return each.id == clip; });
    if (found != clips.end())
        summary = *found;
    else if (oneTimeCode && oneTimeCode->id == clip)
        summary = oneTimeCode;
    if (!summary)
        return std::nullopt;

    const std::optional<std::string> windowTitle =
        summary->sourceApp ? std::optional<std::string>(summary->sourceApp->displayName + " window") : std::nullopt;
    const std::optional<URL> address = summary->kind == ContentKind::link ? URL::parse(summary->previewText) : std::nullopt;
    std::vector<Tag> detailTags;
    if (summary->isPinned && !tags.empty())
        detailTags.push_back(tags.front());
    std::vector<PinboardID> boards;
    for (const auto& [board, members] : membership) {
        if (std::find(members.begin(), members.end(), clip) != members.end())
            boards.push_back(board);
    }
    return ClipDetail{
        .summary = *summary,
        .note = std::nullopt,
        .facets = summary->primaryFacet ? std::vector<Facet>{*summary->primaryFacet} : std::vector<Facet>{},
        .provenance = Provenance{summary->sourceApp, windowTitle, address, std::nullopt, std::nullopt, std::nullopt, summary->createdAt},
        .history = {ClipEvent{ClipEvent::Kind::copied, summary->createdAt, summary->sourceApp, std::nullopt, std::nullopt, std::nullopt}},
        .representations = {},
        .fileReferences = {},
        .recognizedText = std::nullopt,
        .tags = std::move(detailTags),
        .pinboards = std::move(boards),
        .formattedText = std::nullopt,
        .pasteCount = 0,
        .parts = {},
    };
}

} // namespace tavlo
