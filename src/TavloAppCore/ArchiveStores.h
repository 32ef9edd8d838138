// The four stores an archive is written from and read into, as the data-transfer model hands them
// to the archive writer and reader it makes.
#pragma once

#include <memory>

namespace tavlo {

class ClipArchiving;
class OrganizationStore;
class ProfileStore;
class SnippetStore;

struct ArchiveStores {
    std::shared_ptr<ClipArchiving> archive;
    std::shared_ptr<OrganizationStore> organization;
    std::shared_ptr<SnippetStore> snippets;
    std::shared_ptr<ProfileStore> profiles;
};

} // namespace tavlo
