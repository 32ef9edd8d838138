// Scheme handlers on a desktop whose only application opens "tel" and "sms" URIs.
#include "Platform/Desktop/URISchemeHandlers.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(URISchemeHandlers, OnlySchemesWithADefaultApplicationHaveAHandler)
{
    const struct {
        const char* scheme;
        bool handled;
    } cases[] = {{"tel", true}, {"sms", true}, {"geo", false}, {"tavlo-unknown", false}, {"", false}};
    for (const auto& each : cases)
        EXPECT_EQ(hasURISchemeHandler(each.scheme), each.handled) << "\"" << each.scheme << "\"";
}

} // namespace
} // namespace tavlo
