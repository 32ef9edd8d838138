// The texts of the organization features (pinboards, tags, smart rules, snippets, placeholders,
// the fill-in form and shortcut conflicts): one accessor per key of the "Organization" table of
// the panel's bundle, in the namespace OrganizationStrings, named after its key without
// "organization." (PanelString.h), taking the text's arguments first and the locale last. Five
// accessors map the cases of an enumeration to their keys: sortName, kindName, facetName,
// problemText and systemShortcutName.
//
// Nothing is cached: every call resolves its key again (PanelStringLookup.h), so a view that
// builds its content asks anew each time. Arguments go through the checked formatter, so a
// translation whose placeholders do not fit its arguments is never used: the English default is,
// with the arguments filled in. Callable from any thread; no accessor fails.
#pragma once

#include "TavloPanelUI/Strings/OrganizationPinboardStrings.h"
#include "TavloPanelUI/Strings/OrganizationRuleStrings.h"
#include "TavloPanelUI/Strings/OrganizationSnippetStrings.h"
