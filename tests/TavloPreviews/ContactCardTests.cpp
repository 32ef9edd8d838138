// The link, e-mail, phone and address cards and their tile and avatar: the derived texts as tables
// (paths as written, titles, monograms and tints, initials, regions, address lines), and what the
// cards draw on regular and compact cards.
#include "PreviewTree.h"

#include "TavloDesign/TavloTypeColor.h"
#include "TavloPreviews/AddressCard.h"
#include "TavloPreviews/EmailCard.h"
#include "TavloPreviews/InitialsAvatar.h"
#include "TavloPreviews/LinkCard.h"
#include "TavloPreviews/LinkTile.h"
#include "TavloPreviews/PhoneCard.h"

#include "Platform/Text/Locale.h"
#include "Platform/Text/URL.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::sampleSummary;

// The texts a view draws, in drawing order.
std::vector<std::string> textsOf(ui::View view, ui::EnvironmentValues environment = {})
{
    const ui::DisplayList list = testing::PreviewTree(std::move(view), {1000, 1000}, std::move(environment)).displayList();
    std::vector<std::string> texts;
    for (const ui::TextItem* item : list.all<ui::TextItem>())
        texts.push_back(item->text);
    return texts;
}

TEST(LinkCard, PathLinesAndTitles)
{
    const struct {
        std::string url;
        std::optional<std::string> path;
    } paths[] = {
        {"https://example.com", ""},
        {"https://example.com/", "/"},
        {"https://example.com/?q=1", "/?q=1"},
        {"https://example.com/a%20b/c?x=%C3%A9", "/a%20b/c?x=%C3%A9"},
    };
    for (const auto& test : paths)
        EXPECT_EQ(LinkCard::pathAndQuery(URL::parse(test.url)), test.path) << test.url;
    EXPECT_EQ(LinkCard::pathAndQuery(std::nullopt), std::nullopt);

    ClipSummary link = sampleSummary(ContentKind::link, "https://www.example.com/");
    ClipDetail detail = testing::detailOf(link);
    detail.provenance.windowTitle = "Example Domain — Firefox";
    ClipSummary titled = link;
    titled.title = "Own";
    ClipSummary emptyTitle = link;
    emptyTitle.title = "";
    EXPECT_EQ(LinkCard::pageTitle(testing::plainDescriptor(titled, detail)), "Own");
    EXPECT_EQ(LinkCard::pageTitle(testing::plainDescriptor(link, detail)), "Example Domain — Firefox");
    EXPECT_EQ(LinkCard::pageTitle(testing::plainDescriptor(emptyTitle, detail)), std::nullopt) << "an empty own title does not fall back";
    EXPECT_EQ(LinkCard::pageTitle(testing::plainDescriptor(link)), std::nullopt);
}

TEST(LinkCard, DrawsTileHostPathAndTitleOnRegularCardsOnly)
{
    ClipSummary link = sampleSummary(ContentKind::link, "https://www.example.com/docs?page=2");
    link.title = "Docs";
    EXPECT_EQ(textsOf(LinkCard{testing::plainDescriptor(link), testing::regularCard}),
              (std::vector<std::string>{"E", "example.com", "/docs?page=2", "Docs"}));
    EXPECT_EQ(textsOf(LinkCard{testing::plainDescriptor(link), testing::compactCard}),
              (std::vector<std::string>{"E", "example.com", "/docs?page=2"}));
    const ClipSummary bare = sampleSummary(ContentKind::link, "https://example.com/");
    EXPECT_EQ(textsOf(LinkCard{testing::plainDescriptor(bare), testing::regularCard}), (std::vector<std::string>{"E", "example.com"}))
        << "a lone slash shows no path";
}

TEST(LinkTile, MonogramsAndTints)
{
    const struct {
        std::string host;
        std::string locale;
        std::string monogram;
        std::string tint;
    } cases[] = {
        {"", "en", "?", "cherry"},
        {"abc", "en", "A", "plum"},
        {"news.abc", "en", "N", TavloTypeColor::monogram("news.abc").id},
        {"a.b.news.abc", "en", "N", TavloTypeColor::monogram("news.abc").id},
        {"..abc..", "en", "A", "plum"},
        {"9gag.com", "en", "9", TavloTypeColor::monogram("9gag.com").id},
        {"www.istanbul.tr", "tr", "\u0130", TavloTypeColor::monogram("istanbul.tr").id},
        {"istanbul.example", "en", "I", TavloTypeColor::monogram("istanbul.example").id},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.host);
        EXPECT_EQ(LinkTile::monogram(test.host, Locale(test.locale)), test.monogram);
        EXPECT_EQ(TavloTypeColor::monogram(LinkTile::domain(test.host)).id, test.tint);
    }
}

TEST(InitialsAvatar, InitialsOfNamesAndAddresses)
{
    const struct {
        std::string text;
        std::string locale;
        std::string initials;
    } cases[] = {
        {"ann.bo@example.com", "en", "AB"},
        {"mary-ann_lee@example.com", "en", "MA"},
        {"42.bob@example.com", "en", "B"},
        {"123", "en", "@"},
        {"@ann.bo", "en", "AB"},
        {"ann bo", "en", "AB"},
        {"", "en", "@"},
        {"@@", "en", "@"},
        {"ilk.okul@example.com", "tr", "\u0130O"},
        {"jürgen+news@x.de", "de", "JN"},
        {"\u0430\u043d\u043d\u0430@x.ru", "ru", "\u0410"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(InitialsAvatar::initials(test.text, Locale(test.locale)), test.initials) << test.text;
}

TEST(EmailCard, ShowsTheFacetsAddressUnderItsInitials)
{
    const ClipSummary email = sampleSummary(ContentKind::email, "first line", Facet{FacetKind::email, "ann.bo@example.com"});
    EXPECT_EQ(textsOf(EmailCard{testing::plainDescriptor(email), testing::regularCard}),
              (std::vector<std::string>{"AB", "ann.bo@example.com"}));
    const ui::LayoutDump dump =
        testing::PreviewTree(ui::View(EmailCard{testing::plainDescriptor(email), testing::compactCard}).testTag("card")).dump();
    EXPECT_EQ(dump.find("card").frame.size, testing::compactCard.size);
}

TEST(PhoneCard, NamesTheCountryOfInternationalNumbers)
{
    const Locale english("en");
    const struct {
        std::string number;
        std::optional<std::string> country;
    } cases[] = {
        {"+44 20 7946 0000", "United Kingdom"}, {"0044 20 7946 0000", "United Kingdom"}, {"+1", std::nullopt},     {"+12", "United States"},
        {"+351 21 000 0000", "Portugal"},       {"020 7946 0000", std::nullopt},         {"+999 1", std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(PhoneCard::country(testing::plainDescriptor(sampleSummary(ContentKind::phone, test.number)), english), test.country)
            << test.number;

    const ClipSummary facetFirst = sampleSummary(ContentKind::phone, "call 0212 555", Facet{FacetKind::phone, "+90 212 555"});
    EXPECT_EQ(PhoneCard::country(testing::plainDescriptor(facetFirst), Locale("de")), "Türkei");
    EXPECT_EQ(textsOf(PhoneCard{testing::plainDescriptor(facetFirst), testing::regularCard},
                      ui::EnvironmentValues().with(ui::env::locale, english)),
              (std::vector<std::string>{"call 0212 555", "Turkey"}))
        << "the number as typed";
}

TEST(AddressCard, LinesByBreaksElseByCommas)
{
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"A, B, C", {"A", "B", "C"}},
        {"1 Main St, Apt 2\n\n  Springfield, IL  \n", {"1 Main St, Apt 2", "Springfield, IL"}},
        {"One line", {"One line"}},
        {" , ,", {}},
        {"", {}},
        {"a\r\nb\u2028c", {"a", "b", "c"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(AddressCard::lines(test.text), test.lines) << test.text;

    const ClipSummary six = sampleSummary(ContentKind::address, "1\n2\n3\n4\n5\n6");
    EXPECT_EQ(textsOf(AddressCard{testing::plainDescriptor(six), testing::regularCard}),
              (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(textsOf(AddressCard{testing::plainDescriptor(six), testing::compactCard}), (std::vector<std::string>{"1", "2", "3"}));
    const ui::DisplayList pin =
        testing::PreviewTree(AddressCard{testing::plainDescriptor(sampleSummary(ContentKind::address, "")), testing::regularCard})
            .displayList();
    const std::vector<const ui::SymbolItem*> symbols = pin.all<ui::SymbolItem>();
    ASSERT_EQ(symbols.size(), 1U);
    EXPECT_EQ(symbols.front()->name, "mappin.and.ellipse");
    const ui::DisplayList nothing =
        testing::PreviewTree(AddressCard{testing::plainDescriptor(sampleSummary(ContentKind::address, "")), testing::compactCard})
            .displayList();
    EXPECT_TRUE(nothing.all<ui::SymbolItem>().empty() && nothing.all<ui::TextItem>().empty());
}

} // namespace
} // namespace tavlo
