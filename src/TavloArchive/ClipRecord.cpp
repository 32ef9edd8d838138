// The clip record's JSON form, and the record's source to and from a provenance.
#include "TavloArchive/ClipRecord.h"

#include "TavloArchive/ArchiveJSON.h"

namespace tavlo {

using namespace archivejson;

namespace {

// An application is recorded only with its bundle identifier, which also names it when its name
// is absent.
std::optional<AppIdentity> appOf(const std::optional<std::string>& bundleID, const std::optional<std::string>& appName)
{
    // A name without an identifier is dropped: no bundleID and appName "Notes" give no
    // application, while bundleID "a.b" and no appName give one displayed as "a.b".
    if (!bundleID)
        return std::nullopt;
    return AppIdentity{*bundleID, appName.value_or(*bundleID)};
}

// Absent text and text that does not parse both come back as none, so a caller cannot tell the two
// apart.
std::optional<URL> urlOf(const std::optional<std::string>& text)
{
    return text ? URL::parse(*text) : std::nullopt;
}

std::optional<std::string> textOf(const std::optional<URL>& url)
{
    // The explicit std::optional gives both branches a common type; a bare string and std::nullopt
    // have none, and the expression would not compile.
    return url ? std::optional(url->text()) : std::nullopt;
}

} // namespace

// The capture time has no field here. Whoever turns the source back into a provenance must supply
// it, and in a clip's record createdAt carries it.
ClipRecord::Source ClipRecord::Source::from(const Provenance& provenance)
{
    Source source;
    // Identifier and name are set together or not at all, so a source built here holds no name
    // that appOf would discard on the way back.
    if (provenance.app) {
        source.bundleID = provenance.app->bundleID;
        source.appName = provenance.app->displayName;
    }
    source.windowTitle = provenance.windowTitle;
    source.url = textOf(provenance.url);
    source.documentPath = provenance.documentPath;
    source.remoteDevice = provenance.remoteDevice;
    source.display = provenance.display;
    return source;
}

// Going through a provenance and back through from() can change a source: with bundleID "a.b" and
// no appName, the application is displayed as "a.b", and from() then records that as appName. A
// URL text that does not parse is lost in the same way.
Provenance ClipRecord::Source::provenance(Timestamp capturedAt) const
{
    Provenance provenance;
    provenance.app = appOf(bundleID, appName);
    provenance.windowTitle = windowTitle;
    provenance.url = urlOf(url);
    provenance.documentPath = documentPath;
    provenance.remoteDevice = remoteDevice;
    provenance.display = display;
    provenance.capturedAt = capturedAt;
    return provenance;
}

ClipRecord::Event ClipRecord::Event::from(const ClipEvent& event)
{
    // The values are positional and must follow the field order of Event. The empty ones are
    // bundleID, appName and shape, filled in below where the event has them. Neighbouring fields
    // share one type, so a swapped pair would still compile.
    Event record{rawValue(event.kind), event.at, std::nullopt, std::nullopt, event.windowTitle, textOf(event.url), std::nullopt};
    if (event.app) {
        record.bundleID = event.app->bundleID;
        record.appName = event.app->displayName;
    }
    if (event.shape)
        record.shape = std::string(rawValue(*event.shape));
    return record;
}

std::optional<ClipEvent> ClipRecord::Event::clipEvent() const
{
    // The kind is decided first because an event cannot exist without one. An unknown shape costs
    // just that field: kind 1 with an unknown shape still gives a pasted event, whereas kind 7
    // gives none.
    const std::optional<ClipEvent::Kind> eventKind = fromRawValue<ClipEvent::Kind>(kind);
    if (!eventKind)
        return std::nullopt;
    return ClipEvent{
        .kind = *eventKind,
        .at = at,
        .app = appOf(bundleID, appName),
        .windowTitle = windowTitle,
        .url = urlOf(url),
        .shape = shape ? fromRawValue<PasteShape>(*shape) : std::nullopt,
    };
}

// The keys are spelled out again in the matching from_json, so a rename must touch both. As these
// fields are optional, a key changed on one side would read back as an absent value rather than as
// an error.
void to_json(nlohmann::json& json, const ClipRecord::Source& source)
{
    JSONObjectWriter writer(json);
    writer.optional("bundleID", source.bundleID);
    writer.optional("appName", source.appName);
    writer.optional("windowTitle", source.windowTitle);
    writer.optional("url", source.url);
    writer.optional("documentPath", source.documentPath);
    writer.optional("remoteDevice", source.remoteDevice);
    writer.optional("display", source.display);
}

// The tag selects the overload: the from_json functions take the same JSON argument and differ
// otherwise in their return type, which C++ cannot overload on. Its value is unused.
ClipRecord::Source from_json(const nlohmann::json& json, JSONTag<ClipRecord::Source>)
{
    const JSONObjectReader reader(json);
    // Designated initialisers must keep the declaration order of the struct, so a field moved in
    // the header has to move here too.
    return ClipRecord::Source{
        .bundleID = reader.optional<std::string>("bundleID"),
        .appName = reader.optional<std::string>("appName"),
        .windowTitle = reader.optional<std::string>("windowTitle"),
        .url = reader.optional<std::string>("url"),
        .documentPath = reader.optional<std::string>("documentPath"),
        .remoteDevice = reader.optional<std::string>("remoteDevice"),
        .display = reader.optional<std::string>("display"),
    };
}

void to_json(nlohmann::json& json, const ClipRecord::FacetRecord& facet)
{
    JSONObjectWriter writer(json);
    writer.required("kind", facet.kind);
    writer.required("value", facet.value);
}

// The kind is kept as plain text and not compared with the FacetKind names, so a facet of an
// unknown kind still decodes and is left to the import.
ClipRecord::FacetRecord from_json(const nlohmann::json& json, JSONTag<ClipRecord::FacetRecord>)
{
    const JSONObjectReader reader(json);
    return ClipRecord::FacetRecord{.kind = reader.required<std::string>("kind"), .value = reader.required<std::string>("value")};
}

// The record's builder decides between inline data and a blob; this function applies no limit. At
// the limit, 16384 bytes stay inline and take 21848 Base64 characters, while 16385 bytes belong in
// a blob.
void to_json(nlohmann::json& json, const ClipRecord::Representation& representation)
{
    JSONObjectWriter writer(json);
    writer.required("type", representation.type);
    writer.required("byteSize", representation.byteSize);
    writer.required("sha256", representation.sha256);
    writer.optional("data", representation.data);
}

// Size, digest and data are not compared with one another here: three bytes of data beside a
// byteSize of 5 come back as they stand. Absent data differs from empty data, since absence sends
// the reader to the blob and an empty list means zero inline bytes.
ClipRecord::Representation from_json(const nlohmann::json& json, JSONTag<ClipRecord::Representation>)
{
    const JSONObjectReader reader(json);
    return ClipRecord::Representation{
        .type = reader.required<std::string>("type"),
        .byteSize = reader.required<std::int64_t>("byteSize"),
        .sha256 = reader.required<std::string>("sha256"),
        .data = reader.optional<std::vector<std::uint8_t>>("data"),
    };
}

void to_json(nlohmann::json& json, const ClipRecord::Membership& membership)
{
    JSONObjectWriter writer(json);
    // Identifiers go through the UUID helpers on both sides, which keeps their text form the same
    // in writing and reading.
    writeUUID(writer, "pinboard", membership.pinboard);
    writer.required("sortOrder", membership.sortOrder);
}

ClipRecord::Membership from_json(const nlohmann::json& json, JSONTag<ClipRecord::Membership>)
{
    const JSONObjectReader reader(json);
    return ClipRecord::Membership{.pinboard = readUUID(reader, "pinboard"), .sortOrder = reader.required<double>("sortOrder")};
}

void to_json(nlohmann::json& json, const ClipRecord::Event& event)
{
    JSONObjectWriter writer(json);
    writer.required("kind", event.kind);
    writer.required("at", event.at);
    writer.optional("bundleID", event.bundleID);
    writer.optional("appName", event.appName);
    writer.optional("windowTitle", event.windowTitle);
    writer.optional("url", event.url);
    writer.optional("shape", event.shape);
}

// The kind is read as a bare number without a range check. An event of an unknown kind therefore
// does not make the whole clip line undecodable; clipEvent() later gives none for that one event.
ClipRecord::Event from_json(const nlohmann::json& json, JSONTag<ClipRecord::Event>)
{
    const JSONObjectReader reader(json);
    return ClipRecord::Event{
        .kind = reader.required<std::int64_t>("kind"),
        .at = reader.required<Timestamp>("at"),
        .bundleID = reader.optional<std::string>("bundleID"),
        .appName = reader.optional<std::string>("appName"),
        .windowTitle = reader.optional<std::string>("windowTitle"),
        .url = reader.optional<std::string>("url"),
        .shape = reader.optional<std::string>("shape"),
    };
}

// Nested records are written by their own to_json overloads above, found through the declarations
// in the header. A field added to ClipRecord needs a line here and one in from_json below.
void to_json(nlohmann::json& json, const ClipRecord& record)
{
    JSONObjectWriter writer(json);
    writeUUID(writer, "id", record.id);
    writer.required("kind", record.kind);
    writer.optional("title", record.title);
    writer.optional("note", record.note);
    // The outer list holds the clip's items and the inner ones their representations: two items
    // with two and one representations give [[r, r], [r]].
    writer.required("items", record.items);
    writer.optional("fileURLs", record.fileURLs);
    writer.optional("source", record.source);
    writer.optional("facets", record.facets);
    writer.required("sensitivity", record.sensitivity);
    writer.required("contentHash", record.contentHash);
    writer.optional("textHash", record.textHash);
    writer.required("createdAt", record.createdAt);
    writer.required("lastUsedAt", record.lastUsedAt);
    writer.required("copyCount", record.copyCount);
    writer.optional("pasteCount", record.pasteCount);
    writer.required("isPinned", record.isPinned);
    writer.optional("pinOrder", record.pinOrder);
    writer.optional("expiresAt", record.expiresAt);
    writer.optional("recognizedText", record.recognizedText);
    // The identifiers in this list need the UUID helper, unlike the other lists, whose elements
    // are strings or records with a to_json of their own.
    writeOptionalUUIDs(writer, "tags", record.tags);
    writer.optional("pinboards", record.pinboards);
    writer.optional("history", record.history);
}

// Absent optional fields stay empty instead of becoming 0 or an empty list, so a record read
// without "pasteCount" does not equal one holding 0. Code that uses the record has to supply those
// defaults. Kind, sensitivity and hashes are taken as plain values, with no check against the
// domain here.
ClipRecord from_json(const nlohmann::json& json, JSONTag<ClipRecord>)
{
    const JSONObjectReader reader(json);
    return ClipRecord{
        .id = readUUID(reader, "id"),
        .kind = reader.required<std::string>("kind"),
        .title = reader.optional<std::string>("title"),
        .note = reader.optional<std::string>("note"),
        .items = reader.required<std::vector<std::vector<ClipRecord::Representation>>>("items"),
        .fileURLs = reader.optional<std::vector<std::string>>("fileURLs"),
        .source = reader.optional<ClipRecord::Source>("source"),
        .facets = reader.optional<std::vector<ClipRecord::FacetRecord>>("facets"),
        .sensitivity = reader.required<std::int64_t>("sensitivity"),
        .contentHash = reader.required<std::string>("contentHash"),
        .textHash = reader.optional<std::string>("textHash"),
        .createdAt = reader.required<Timestamp>("createdAt"),
        .lastUsedAt = reader.required<Timestamp>("lastUsedAt"),
        .copyCount = reader.required<std::int64_t>("copyCount"),
        .pasteCount = reader.optional<std::int64_t>("pasteCount"),
        .isPinned = reader.required<bool>("isPinned"),
        .pinOrder = reader.optional<double>("pinOrder"),
        .expiresAt = reader.optional<Timestamp>("expiresAt"),
        .recognizedText = reader.optional<std::string>("recognizedText"),
        .tags = readOptionalUUIDs(reader, "tags"),
        .pinboards = reader.optional<std::vector<ClipRecord::Membership>>("pinboards"),
        .history = reader.optional<std::vector<ClipRecord::Event>>("history"),
    };
}

} // namespace tavlo
