/*
 * Turns a payload and its header into the bytes of one version, and such bytes back into header
 * and payload. A read starts at ReadPrefix, whose result bounds the later slices; the header's
 * JSON then passes through MembersAfter and HeaderOf, and only Unwrap goes on to restore the
 * payload and compare its hash. ReadingOf puts a cache keyed by the JSON's text in front of that
 * header path, while Open caches whole envelopes by the identity of their buffer. Both caches are
 * thread_local, so they need no lock, and a reference into one belongs to its thread.
 */
#include "cloudsave/envelope/envelope.h"

#include "cloudsave/envelope/flat_json.h"
#include "cloudsave/envelope/header_time.h"
#include "cloudsave/records/payload_hash.h"
#include "engine/base/deflate.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "services/platform_result.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

namespace qeld::cloudsave::envelope {
namespace {

constexpr std::array<std::uint8_t, 4> MAGIC = {'I', 'V', 'R', 'O'};
constexpr std::size_t FORMAT_AT = 4;
constexpr std::size_t FLAGS_AT = 5;
constexpr std::size_t LENGTH_AT = 6;
constexpr std::string_view UNREADABLE = " Treat the document as unreadable and keep the local copy.";

// The header's members that a reader judges, each the last of its name; the rest are ignored.
enum class Field {
    InstallId,
    DeviceName,
    PayloadHash,
    Summary,
    WrittenAt,
    PlaythroughStarted,
    Playtime,
    Progress,
    SaveVersion,
    Count
};
// The order must follow Field, since Members uses a name's index here as the field's index:
// "payloadHash" stands at index 2, which is Field::PayloadHash. HeaderJson spells the same names
// itself, so a renamed member has to change in both places.
constexpr std::array<std::string_view, static_cast<std::size_t>(Field::Count)> FIELD_NAMES = {
    "installId",       "deviceName",    "payloadHash", "summary", "writtenAtUtc", "playthroughStartedUtc",
    "playtimeSeconds", "progressScore", "saveVersion"};

// Looks the names up once and then answers by field. The pointers in `values` lead into strings
// that `parsed` owns, so `parsed` must not change after construction, and a copy of this object
// would still point into the one it was copied from.
class Members {
public:
    explicit Members(flat_json::Members parsed) : parsed(std::move(parsed)) {
        // Walks the member and not the parameter of the same name, which has been moved from. A
        // repeated name overwrites the earlier pointer.
        for (const auto& [name, value] : this->parsed)
            if (const auto found = std::ranges::find(FIELD_NAMES, name); found != FIELD_NAMES.end())
                values[static_cast<std::size_t>(found - FIELD_NAMES.begin())] = &value;
    }

    std::optional<std::string> Of(Field field) const {
        // Null means that the header lacks the name; a member that is present but empty comes back
        // as an empty string instead.
        const std::string* value = values[static_cast<std::size_t>(field)];
        return value ? std::optional(*value) : std::nullopt;
    }

private:
    flat_json::Members parsed;
    std::array<const std::string*, static_cast<std::size_t>(Field::Count)> values{};
};

struct Prefix {
    bool compressed = false;
    std::size_t headerLength = 0;
};

// Being [[noreturn]] lets MembersAfter end in its catch block without a value to return.
[[noreturn]] void Unreadable(std::string_view what) {
    throw CloudSaveException(std::string(what) + std::string(UNREADABLE));
}

void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    out += '"';
}

class JsonWriter {
public:
    void Text(std::string_view name, const std::optional<std::string>& value) {
        if (value)
            AppendEscaped(Name(name), *value);
    }
    // The value goes in without quotes or escapes, so it must hold no ',', '}' or white space,
    // where the reader would end it.
    void Number(std::string_view name, const std::string& value) { Name(name) += value; }
    std::string Finish() { return json + "}"; }

private:
    std::string& Name(std::string_view name) {
        // A size of 1 is the opening brace alone, so the first member gets no comma before it.
        json += json.size() > 1 ? "," : "";
        AppendEscaped(json, name);
        json += ':';
        return json;
    }

    std::string json = "{";
};

Prefix ReadPrefix(std::span<const std::uint8_t> bytes) {
    // The size check has to come first: the checks below index the prefix up to its last byte.
    if (bytes.size() < PREFIX_LENGTH)
        Unreadable("This cloud version is too short to be a save written by this package.");
    if (!std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin()))
        Unreadable("This cloud version was not written by this package: it carries no envelope.");
    // Judged before the flags and the length, because a later format may give those bytes another
    // meaning.
    if (bytes[FORMAT_AT] > FORMAT_VERSION)
        throw CloudSaveException(
            fmt::format("This cloud version uses save format {} and this build reads up to {}. Update the "
                        "app on this device "
                        "before syncing, so a newer save is never overwritten by an older one.",
                        bytes[FORMAT_AT], FORMAT_VERSION));
    const Prefix prefix{(bytes[FLAGS_AT] & COMPRESSED_FLAG) != 0,
                        std::size_t(bytes[LENGTH_AT]) | std::size_t(bytes[LENGTH_AT + 1]) << 8};
    // With length bytes 0x2C and 0x01 the header has 44 + 256 = 300 bytes, so at least 308 must be
    // there. Exactly 308 is accepted and leaves an empty payload part.
    if (prefix.headerLength == 0 || PREFIX_LENGTH + prefix.headerLength > bytes.size())
        Unreadable("This cloud version has an envelope header that does not fit its own bytes.");
    return prefix;
}

// A header without the member reads as 0, which matches HeaderJson leaving out a version that is
// not positive.
std::int32_t SaveVersionOf(const Members& members) {
    const auto text = members.Of(Field::SaveVersion);
    if (!text)
        return 0;
    // Only plain digits pass, so a sign, a space, a point or the text null is refused whatever
    // ParseInteger would make of it. 2147483647 is the largest version accepted.
    const bool digits =
        !text->empty() && std::ranges::all_of(*text, [](char c) { return c >= '0' && c <= '9'; });
    const auto value = digits ? engine::ParseInteger(*text) : std::nullopt;
    if (!value || *value > std::numeric_limits<std::int32_t>::max())
        Unreadable("This cloud version's envelope header names save version '" + *text +
                   "', which is not a number this build can read.");
    return static_cast<std::int32_t>(*value);
}

// The save version is the one field whose bad text makes the whole header unreadable. A bad
// written time falls back to the zero date, and a bad start time or playtime is left unset.
CloudSaveEnvelopeHeader HeaderOf(const Members& members) {
    CloudSaveEnvelopeHeader header;
    header.installId = members.Of(Field::InstallId);
    header.deviceName = members.Of(Field::DeviceName);
    header.payloadHash = members.Of(Field::PayloadHash);
    header.hints.summary = members.Of(Field::Summary);
    header.writtenAtUtc =
        ParseHeaderTime(members.Of(Field::WrittenAt).value_or("")).value_or(engine::UtcTime{});
    header.playthroughStartedUtc = ParseHeaderTime(members.Of(Field::PlaythroughStarted).value_or(""));
    if (const auto playtime = members.Of(Field::Playtime))
        header.hints.playtimeSeconds = ParseHeaderNumber(*playtime);
    if (const auto progress = members.Of(Field::Progress))
        header.hints.progressScore = engine::ParseInteger(*progress);
    header.saveVersion = SaveVersionOf(members);
    return header;
}

// `prefix` must come from ReadPrefix on these same bytes, since subspan does not check its bounds.
Members MembersAfter(std::span<const std::uint8_t> bytes, const Prefix& prefix) {
    const auto json = bytes.subspan(PREFIX_LENGTH, prefix.headerLength);
    try {
        return Members(flat_json::ParseInOrder({reinterpret_cast<const char*>(json.data()), json.size()}));
    } catch (const flat_json::FormatError& failure) {
        Unreadable(std::string("This cloud version's envelope header could not be read: ") + failure.what() +
                   ".");
    }
}

// What reading one header's JSON came to: the header, or the message of the exception that reading it throws.
struct HeaderReading {
    std::string json;
    CloudSaveEnvelopeHeader header;
    // Look at this before `header`: a failed reading leaves in `header` whatever the slot held
    // before.
    std::optional<std::string> unreadable;
};

// A sync reads the headers of the same few versions many times over, on every device, so each thread keeps
// what the last few came to. Reading depends on the header's bytes alone (and the device's time zone, for
// a time that states none), and those bytes are the key.
constexpr std::size_t HEADERS_KEPT = 16;

// The slots form a ring replaced in the order they were filled, and a hit does not renew its slot.
// The returned reference holds until that slot is refilled, so callers copy what they need at
// once.
const HeaderReading& ReadingOf(std::span<const std::uint8_t> bytes, const Prefix& prefix) {
    thread_local std::array<HeaderReading, HEADERS_KEPT> kept;
    thread_local std::size_t oldest = 0;
    const auto json = bytes.subspan(PREFIX_LENGTH, prefix.headerLength);
    const std::string_view text(reinterpret_cast<const char*>(json.data()), json.size());
    // A header is never empty, so a slot not yet used matches none.
    for (const HeaderReading& reading : kept)
        if (reading.json == text)
            return reading;
    HeaderReading& slot = kept[oldest];
    // The key is cleared first and set last, so if something other than a CloudSaveException
    // escapes in between, the half-filled slot matches no header.
    slot.json.clear();
    slot.unreadable.reset();
    try {
        slot.header = HeaderOf(MembersAfter(bytes, prefix));
    } catch (const CloudSaveException& failure) {
        slot.unreadable = failure.what();
    }
    slot.json.assign(text);
    oldest = (oldest + 1) % HEADERS_KEPT;
    return slot;
}

const CloudSaveEnvelopeHeader& ReadHeaderAfter(std::span<const std::uint8_t> bytes, const Prefix& prefix) {
    const HeaderReading& reading = ReadingOf(bytes, prefix);
    if (reading.unreadable)
        throw CloudSaveException(*reading.unreadable);
    return reading.header;
}

// What Open keeps on each thread: a few envelopes, none of a large payload.
constexpr std::size_t ENVELOPES_KEPT = 8;
// Measured on the uncompressed payload, so one thread keeps at most 8 * 64 KiB = 512 KiB of
// payload bytes.
constexpr std::size_t LARGEST_PAYLOAD_KEPT = 64 * 1024;

} // namespace

std::string HeaderJson(const CloudSaveEnvelopeHeader& header) {
    JsonWriter json;
    json.Text("installId", header.installId);
    json.Text("deviceName", header.deviceName);
    json.Text("writtenAtUtc", header.writtenAtUtc.ToIso8601());
    if (header.hints.playtimeSeconds)
        json.Number("playtimeSeconds", engine::NumberText(*header.hints.playtimeSeconds));
    if (header.hints.progressScore)
        json.Number("progressScore", std::to_string(*header.hints.progressScore));
    json.Text("summary", header.hints.summary);
    json.Text("payloadHash", header.payloadHash);
    if (header.playthroughStartedUtc)
        json.Text("playthroughStartedUtc", header.playthroughStartedUtc->ToIso8601());
    if (header.saveVersion > 0)
        json.Number("saveVersion", std::to_string(header.saveVersion));
    return json.Finish();
}

// The payload hash is written as the caller gave it, not computed here. Unwrap refuses the result
// unless header.payloadHash equals PayloadHashOf of the uncompressed payload.
ByteBuffer Wrap(const SharedBytes& payload, const CloudSaveEnvelopeHeader& header) {
    if (!payload)
        throw ArgumentError::Missing("payload");
    const std::string json = HeaderJson(header);
    if (json.size() > MAX_HEADER_BYTES)
        throw CloudSaveException(
            fmt::format("The envelope header is {} bytes and at most {} fit. Shorten the "
                        "summary hint, which is the only part of the header a game controls.",
                        json.size(), MAX_HEADER_BYTES));
    ByteBuffer compressed = engine::DeflateRaw(*payload);
    // An equal size counts as no gain, and the payload is then stored as it is with the flag
    // clear. `part` only refers to the chosen buffer, so nothing is copied before the insert
    // below.
    const bool shrank = compressed.size() < payload->size();
    const ByteBuffer& part = shrank ? compressed : *payload;

    ByteBuffer bytes;
    bytes.reserve(PREFIX_LENGTH + json.size() + part.size());
    bytes.insert(bytes.end(), MAGIC.begin(), MAGIC.end());
    bytes.push_back(FORMAT_VERSION);
    bytes.push_back(shrank ? COMPRESSED_FLAG : 0);
    bytes.push_back(static_cast<std::uint8_t>(json.size() & 0xFF));
    // The limit checked above keeps this high byte within 8 bits.
    bytes.push_back(static_cast<std::uint8_t>(json.size() >> 8));
    bytes.insert(bytes.end(), json.begin(), json.end());
    bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

CloudSaveEnvelopeHeader ReadHeader(std::span<const std::uint8_t> bytes) {
    return ReadHeaderAfter(bytes, ReadPrefix(bytes));
}

// Goes through the same full reading as ReadHeader, so a bad save version fails here too.
std::optional<std::string> ReadPayloadHash(std::span<const std::uint8_t> bytes) {
    return ReadHeaderAfter(bytes, ReadPrefix(bytes)).payloadHash;
}

CloudSaveEnvelope Unwrap(std::span<const std::uint8_t> bytes) {
    const Prefix prefix = ReadPrefix(bytes);
    CloudSaveEnvelope envelope{ReadHeaderAfter(bytes, prefix), nullptr};
    const auto part = bytes.subspan(PREFIX_LENGTH + prefix.headerLength);
    if (!prefix.compressed) {
        envelope.payload = Share(ByteBuffer(part.begin(), part.end()));
    } else {
        try {
            envelope.payload = Share(engine::InflateRaw(part, MAX_INFLATED_BYTES));
        } catch (const engine::InflateError& failure) {
            Unreadable(std::string("This cloud version's payload could not be decompressed: ") +
                       failure.what() + ".");
        }
    }
    // The hash covers the uncompressed payload, so it can only be compared after inflating. A
    // header without one is compared as empty text, not excused from the check.
    if (PayloadHashOf(*envelope.payload) != envelope.header.payloadHash.value_or(""))
        Unreadable("This cloud version's payload does not match the fingerprint in its own envelope header.");
    return envelope;
}

CloudSaveEnvelope Open(const SharedBytes& bytes) {
    struct Opened {
        // Weak, so the cache does not keep the wrapped bytes alive. Once they are gone lock()
        // gives null, and a new buffer at the same address cannot be mistaken for the old one.
        std::weak_ptr<const ByteBuffer> bytes;
        CloudSaveEnvelope envelope;
    };
    thread_local std::array<Opened, ENVELOPES_KEPT> kept;
    thread_local std::size_t oldest = 0;
    if (bytes)
        for (const Opened& opened : kept)
            if (opened.bytes.lock() == bytes)
                return opened.envelope;
    // A failure throws past the store below, so unreadable bytes are unwrapped afresh on each
    // call. A null buffer becomes an empty span, which ReadPrefix refuses as too short.
    CloudSaveEnvelope envelope = Unwrap(View(bytes));
    if (bytes && envelope.payload->size() <= LARGEST_PAYLOAD_KEPT) {
        kept[oldest] = {bytes, envelope};
        oldest = (oldest + 1) % ENVELOPES_KEPT;
    }
    return envelope;
}

bool NeedsANewerBuild(std::span<const std::uint8_t> bytes, std::int32_t saveVersion) {
    if (bytes.size() < PREFIX_LENGTH || !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin()))
        return false;
    // Answered before ReadPrefix, which would throw for such a format and end in the false below.
    if (bytes[FORMAT_AT] > FORMAT_VERSION)
        return true;
    try {
        const HeaderReading& reading = ReadingOf(bytes, ReadPrefix(bytes));
        // An equal version is not newer: a header stating 3 needs a newer build when `saveVersion`
        // is 2, but not when it is 3.
        return !reading.unreadable && reading.header.saveVersion > saveVersion;
    } catch (const CloudSaveException&) {
        // ReadingOf reports a bad header through `unreadable`, so what arrives here is ReadPrefix
        // finding a header length that does not fit.
        return false;
    }
}

} // namespace qeld::cloudsave::envelope
