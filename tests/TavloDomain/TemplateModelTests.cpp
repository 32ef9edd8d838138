// Equality of parsed and rendered templates.
#include "TavloDomain/RenderedTemplate.h"
#include "TavloDomain/Template.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Checks that parsed and rendered templates compare and hash by their full content. The recurring
// concern is an absent value beside an empty or zero one, which must remain different. Each test
// alters one part at a time so that the part under test decides the result.
TEST(Template, NodesAndInputsBothDecideEquality)
{
    Template base{{TemplateNode{TemplateNode::Literal{"Hi "}}, TemplateNode{TemplateNode::Input{"Name"}}},
                  {TemplateInput{"Name", std::nullopt, "you"}}};
    Template otherNodes = base;
    otherNodes.nodes[0] = TemplateNode{TemplateNode::Literal{"Hello "}};
    Template otherInputs = base;
    otherInputs.inputs[0].defaultValue = std::nullopt;
    EXPECT_NE(base, otherNodes);
    EXPECT_NE(base, otherInputs);
    EXPECT_EQ(std::hash<Template>{}(base), std::hash<Template>{}(Template(base)));
}

TEST(TemplateNode, CaseAndEveryFieldDecideEquality)
{
    TemplateNode withoutOffset{TemplateNode::Date{"@date", std::nullopt}};
    TemplateNode emptyOffset{TemplateNode::Date{"@date", DateComponents{}}};
    TemplateNode dayOffset{TemplateNode::Date{"@date", DateComponents{.day = 1}}};
    EXPECT_NE(withoutOffset, emptyOffset);
    EXPECT_NE(emptyOffset, dayOffset);
    // Unequal values may share a hash in general; with these fixed inputs the check shows that the
    // presence of an offset feeds into it.
    EXPECT_NE(std::hash<TemplateNode>{}(withoutOffset), std::hash<TemplateNode>{}(emptyOffset));
    // An input and a choice of the same name are different placeholders.
    EXPECT_NE((TemplateNode{TemplateNode::Input{"Size"}}), (TemplateNode{TemplateNode::Choice{"Size", {}}}));
    // A missing list and an empty list of strings are two different inputs.
    EXPECT_NE((TemplateInput{"Size", std::nullopt, std::nullopt}), (TemplateInput{"Size", std::vector<std::string>{}, std::nullopt}));
}

TEST(RenderedTemplate, NoCursorDiffersFromCursorAtTheStart)
{
    // Position 0 is a real cursor before the first character, so it cannot stand for "no cursor".
    EXPECT_NE((RenderedTemplate{"text", std::nullopt}), (RenderedTemplate{"text", 0}));
    EXPECT_NE(std::hash<RenderedTemplate>{}({"text", std::nullopt}), std::hash<RenderedTemplate>{}({"text", 0}));
}

} // namespace
} // namespace tavlo
