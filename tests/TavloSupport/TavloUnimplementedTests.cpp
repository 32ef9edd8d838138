// The error of unimplemented paths describes where it was raised.
#include "TavloSupport/TavloUnimplemented.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(TavloUnimplemented, DescribesFunctionFileAndLine)
{
    TavloUnimplemented error("paste(_:)", "PasteService.cpp", 42);
    EXPECT_STREQ(error.what(), "Not implemented yet: paste(_:) (PasteService.cpp:42)");
    EXPECT_EQ(error, TavloUnimplemented("paste(_:)", "PasteService.cpp", 42));
    EXPECT_FALSE(error == TavloUnimplemented("paste(_:)", "PasteService.cpp", 43));

    TavloUnimplemented here;
    EXPECT_NE(here.file().find("TavloUnimplementedTests.cpp"), std::string::npos);
    EXPECT_EQ(here.line(), __LINE__ - 2);
}

} // namespace
} // namespace tavlo
