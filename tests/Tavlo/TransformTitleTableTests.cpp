// The application's table of transform titles: every catalogue transform has a title of its own in
// each language the application speaks, so menus, the Transform lift and automation never show an
// identifier such as "case.upper".
#include "Platform/Text/Locale.h"
#include "Platform/Text/ResourceBundle.h"
#include "TavloAutomation/TransformTitles.h"
#include "TavloTransforms/TransformCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tavlo {
namespace {

TEST(TransformTitleTable, EveryTransformHasATitleOfItsOwnInEachLanguage)
{
    const ResourceBundle& bundle = ResourceBundle::named(TransformTitles::applicationBundle);
    for (const std::string language : {"en", "tr"}) {
        SCOPED_TRACE(language);
        std::set<std::string> titles;
        for (const TransformCatalog::Entry& transform : TransformCatalog::entries()) {
            SCOPED_TRACE(transform.id);
            const std::optional<ResourceBundle::Entry> entry =
                bundle.entry(TransformTitles::key(TransformID{std::string(transform.id)}), TransformTitles::table, Locale(language));
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->localization, language);
            const std::string title = entry->translation.text();
            EXPECT_NE(title, transform.id);
            EXPECT_TRUE(titles.insert(title).second) << "two transforms share the title " << title;
        }
    }
}

} // namespace
} // namespace tavlo
