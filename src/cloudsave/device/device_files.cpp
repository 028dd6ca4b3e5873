/*
 * Turns the device's records into file bytes and back. Local copies and kept sets put a length and
 * a JSON header before raw save bytes, while the owner pointer is JSON alone. Each decoder checks
 * sizes before it slices, then the schema version, then the fields, and gives either a whole
 * record or none with a warning. Encoders and decoders share key names and the convention that an
 * absent text is written as "", so the two sides must change together. The last two functions map
 * kept set indexes to file names and back.
 */
#include "cloudsave/device/device_files.h"

#include "cloudsave/records/payload_hash.h"
#include "engine/base/files/json_view.h"
#include "engine/base/log.h"

#include <algorithm>
#include <limits>

namespace qeld::cloudsave::device_files {
namespace {

constexpr std::string_view COPY_TOO_SHORT =
    "[Ivro.Mobile] The cloud save local copy is too short to read; treating it as absent.";
constexpr std::string_view COPY_BAD_HEADER =
    "[Ivro.Mobile] The cloud save local copy has an unreadable header; treating it as absent.";
constexpr std::string_view COPY_UNKNOWN_FORMAT =
    "[Ivro.Mobile] The cloud save local copy has an unknown format; treating it as absent.";
constexpr std::string_view COPY_UNFINISHED =
    "[Ivro.Mobile] An unfinished cloud save local copy was found and discarded; treating it as absent.";
constexpr std::string_view COPY_DAMAGED =
    "[Ivro.Mobile] The cloud save local copy does not match its own "
    "fingerprint, so its bytes were damaged on the device; treating it as absent.";
constexpr std::string_view UNREADABLE_KEPT_SET =
    "[Ivro.Mobile] A set of cloud saves kept for a later conflict is in "
    "a form this build cannot read and is left on the device.";
// KeptSetName appends it and TryParseKeptSet requires it, so after a change the sets already on
// the device would no longer be recognised.
constexpr std::string_view KEPT_EXTENSION = ".bin";

void Warn(std::string_view text) {
    engine::Log(engine::LogLevel::Warning, text);
}

// Writes the low 32 bits, lowest byte first: 300 becomes 2C 01 00 00.
void AppendLength(ByteBuffer& bytes, std::size_t length) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(length >> shift));
}

// The caller must have checked that four bytes exist at `at`. Each byte is widened to unsigned
// before the shift, so a high top byte does not shift into a sign bit. A stored value of 2^31 or
// more comes out negative, which the callers refuse with their test for length <= 0.
std::int32_t LengthAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < LENGTH_BYTES; ++i)
        value |= std::uint32_t(bytes[at + i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string TimeText(const std::optional<engine::UtcTime>& time) {
    return time ? time->ToIso8601() : std::string();
}

// A text that states no time is refused like any other malformed field.
engine::UtcTime TimeOf(const engine::JsonView& view, std::string_view key) {
    const engine::JsonView member = view[key];
    if (!member.Exists())
        return {};
    const auto time = engine::UtcTime::ParseIso8601(member.As<std::string>());
    // Fail has to leave by throwing, because the return below dereferences a time that may be
    // absent.
    if (!time || time->ticks < 0)
        member.Fail("must be a time");
    return *time;
}

std::optional<engine::UtcTime> OptionalTimeOf(const engine::JsonView& view, std::string_view key) {
    // TimeText writes an absent time as "", so that text is answered here and never reaches the
    // parser in TimeOf.
    if (view.Get<std::string>(std::string(key), "").empty())
        return std::nullopt;
    return TimeOf(view, key);
}

// Undoes the value_or("") of the encoders; a text that was present but empty therefore comes back
// as none.
std::optional<std::string> NonEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// Numbers get a separate "has" flag because 0 is a real playtime or score, whereas an absent text
// is simply "". The constant playthroughRecorded tells CopyOf that the playthrough keys were
// really written and need not be inferred. The plain-name flag is stored inverted, so that a file
// without the key reads as the older, plain-name agreement.
engine::Json Header(const LocalCopy& copy) {
    std::vector<engine::Json> history(copy.uploadHistory.begin(), copy.uploadHistory.end());
    return engine::Json::Object{
        {"schemaVersion", SCHEMA_VERSION},
        {"payloadHash", copy.payloadHash},
        {"writtenAtUtc", copy.writtenAtUtc.ToIso8601()},
        {"hasPlaytimeSeconds", copy.hints.playtimeSeconds.has_value()},
        {"playtimeSeconds", copy.hints.playtimeSeconds.value_or(0.0)},
        {"hasProgressScore", copy.hints.progressScore.has_value()},
        {"progressScore", copy.hints.progressScore.value_or(0)},
        {"summary", copy.hints.summary.value_or("")},
        {"syncedHash", copy.syncedHash.value_or("")},
        {"pendingPush", copy.pendingPush},
        {"diverged", copy.diverged},
        {"playerKey", copy.playerKey.value_or("")},
        {"saveFileOwed", copy.saveFileOwed},
        {"conflictMet", copy.conflictMet},
        {"playthroughRecorded", true},
        {"holdsAPlaythrough", copy.holdsAPlaythrough},
        {"playthroughStartedUtc", TimeText(copy.playthroughStartedUtc)},
        {"saveFileHoldsAPlaythrough", copy.saveFileHoldsAPlaythrough},
        {"saveFilePlaythroughStartedUtc", TimeText(copy.saveFilePlaythroughStartedUtc)},
        {"saveVersion", copy.saveVersion},
        {"agreedUnderThePlayersName", !copy.agreedUnderThePlainName},
        {"uploadHistory", std::move(history)},
    };
}

LocalCopy CopyOf(const engine::JsonView& header, SharedBytes payload) {
    LocalCopy copy;
    copy.payload = std::move(payload);
    copy.payloadHash = header.Get<std::string>("payloadHash", "");
    copy.writtenAtUtc = TimeOf(header, "writtenAtUtc");
    const double playtime = header.Get("playtimeSeconds", 0.0);
    if (header.Get("hasPlaytimeSeconds", false))
        copy.hints.playtimeSeconds = playtime;
    const std::int64_t progress = header.Get<std::int64_t>("progressScore", 0);
    if (header.Get("hasProgressScore", false))
        copy.hints.progressScore = progress;
    copy.hints.summary = NonEmpty(header.Get<std::string>("summary", ""));
    copy.syncedHash = NonEmpty(header.Get<std::string>("syncedHash", ""));
    copy.pendingPush = header.Get("pendingPush", false);
    copy.diverged = header.Get("diverged", false);
    copy.playerKey = NonEmpty(header.Get<std::string>("playerKey", ""));
    copy.saveFileOwed = header.Get("saveFileOwed", false);
    copy.conflictMet = header.Get("conflictMet", false);
    // Files from before these keys existed: a copy that had been synced holds a playthrough, and its
    // agreement was reached under the plain name.
    const bool recorded = header.Get("playthroughRecorded", false);
    const bool synced = copy.syncedHash.has_value();
    copy.holdsAPlaythrough = recorded ? header.Get("holdsAPlaythrough", false) : synced;
    copy.playthroughStartedUtc = OptionalTimeOf(header, "playthroughStartedUtc");
    copy.saveFileHoldsAPlaythrough =
        recorded ? header.Get("saveFileHoldsAPlaythrough", false) : copy.holdsAPlaythrough;
    copy.saveFilePlaythroughStartedUtc = OptionalTimeOf(header, "saveFilePlaythroughStartedUtc");
    copy.saveVersion = header.Get("saveVersion", 0);
    // A plain-name agreement needs a synced hash. With a hash and no key this gives true; with no
    // hash it gives false whatever the key says, so a plain-name flag set on a copy that was never
    // synced does not survive a round trip.
    copy.agreedUnderThePlainName = header.Get("agreedUnderThePlayersName", false) ? false : synced;
    header.Read("uploadHistory", copy.uploadHistory);
    return copy;
}

} // namespace

bool IsAFingerprint(std::string_view name) {
    return name.size() == FINGERPRINT_LENGTH &&
           std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Only the header's length is stored, as the payload is whatever follows: a 300-byte header and a
// 1000-byte payload make 1304 bytes.
ByteBuffer EncodeLocalCopy(const LocalCopy& copy) {
    const std::string header = Header(copy).ToText();
    ByteBuffer bytes;
    const auto payload = View(copy.payload);
    bytes.reserve(LENGTH_BYTES + header.size() + payload.size());
    AppendLength(bytes, header.size());
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

std::optional<LocalCopy> DecodeLocalCopy(std::span<const std::uint8_t> bytes, bool fromTemporaryFile) {
    if (bytes.size() < LENGTH_BYTES) {
        Warn(COPY_TOO_SHORT);
        return std::nullopt;
    }
    const std::int32_t length = LengthAt(bytes, 0);
    // The size test above keeps the subtraction from wrapping. A file of 304 bytes may state a
    // header of 1 to 300 bytes; exactly 300 leaves an empty payload, which is allowed here.
    if (length <= 0 || std::size_t(length) > bytes.size() - LENGTH_BYTES) {
        Warn(COPY_BAD_HEADER);
        return std::nullopt;
    }
    try {
        const auto payload = bytes.subspan(LENGTH_BYTES + length);
        std::optional<engine::JsonView> header;
        // The inner try gives JSON errors the format warning, including those met while CopyOf
        // reads the fields. Other exceptions reach the outer one, which logs their own text.
        try {
            header = engine::JsonView::Parse(TextOf(bytes.subspan(LENGTH_BYTES, length)), "local copy");
            // A missing version reads as 0 and is refused, as is any version other than the
            // current one.
            if (!header->IsObject() || header->Get("schemaVersion", 0) != SCHEMA_VERSION) {
                Warn(COPY_UNKNOWN_FORMAT);
                return std::nullopt;
            }
            const std::string hash = header->Get<std::string>("payloadHash", "");
            // A final file that names no hash is accepted without hashing its payload. A temporary
            // file gets no such exception: its empty hash is compared too, and fails against the
            // 64-digit fingerprint.
            if ((fromTemporaryFile || !hash.empty()) && hash != PayloadHashOf(payload)) {
                Warn(fromTemporaryFile ? COPY_UNFINISHED : COPY_DAMAGED);
                return std::nullopt;
            }
            // The payload is copied into a buffer of its own, so the record does not depend on the
            // caller's bytes.
            return CopyOf(*header, Share(ByteBuffer(payload.begin(), payload.end())));
        } catch (const engine::JsonError&) {
            Warn(COPY_UNKNOWN_FORMAT);
            return std::nullopt;
        }
    } catch (const std::exception& failure) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud save local copy could not be read; treating it as absent: {}",
            failure.what());
        return std::nullopt;
    }
}

std::string EncodeOwnerPointer(const OwnerPointer& pointer) {
    return engine::Json(engine::Json::Object{
                            {"schemaVersion", SCHEMA_VERSION},
                            {"owner", pointer.owner.value_or("")},
                            {"startFresh", pointer.startFresh},
                            {"plainSaveClaimed", pointer.plainSaveClaimed},
                            {"untoldOwnerChange", static_cast<int>(pointer.untoldOwnerChange)},
                            {"untoldPreviousOwnerHasUnsentSave", pointer.untoldPreviousOwnerHasUnsentSave},
                        })
        .ToText();
}

std::optional<OwnerPointer> DecodeOwnerPointer(std::string_view json) {
    try {
        const engine::JsonView header = engine::JsonView::Parse(json, "owner.json");
        const std::string owner = header.Get<std::string>("owner", "");
        // An empty owner is valid and means the save made while nobody is signed in. Any other
        // text that is not a fingerprint refuses the whole pointer.
        if (!header.IsObject() || header.Get("schemaVersion", 0) != SCHEMA_VERSION ||
            (!owner.empty() && !IsAFingerprint(owner))) {
            Warn("[Ivro.Mobile] The cloud save owner of this install is recorded in a form this build cannot "
                 "read; "
                 "treating it as a first launch.");
            return std::nullopt;
        }
        OwnerPointer pointer;
        pointer.owner = NonEmpty(owner);
        pointer.startFresh = header.Get("startFresh", false);
        pointer.plainSaveClaimed = header.Get("plainSaveClaimed", false);
        const std::int64_t change = header.Get<std::int64_t>("untoldOwnerChange", 0);
        // The range is checked on the 64-bit number before the cast to the enum. SignedIn serves
        // as the upper bound, so a value added after it would read as None until this test is
        // extended. The enum is stored by number, so renumbering it would change the meaning of
        // files already written.
        const bool known = change >= 0 && change <= static_cast<int>(CloudSaveOwnerChange::SignedIn);
        pointer.untoldOwnerChange =
            known ? static_cast<CloudSaveOwnerChange>(change) : CloudSaveOwnerChange::None;
        // This flag describes the untold change and is dropped without one: a stored change of -1
        // with the flag true reads as None and false.
        const bool unsent = header.Get("untoldPreviousOwnerHasUnsentSave", false);
        pointer.untoldPreviousOwnerHasUnsentSave =
            pointer.untoldOwnerChange != CloudSaveOwnerChange::None && unsent;
        return pointer;
    } catch (const engine::JsonError& failure) {
        engine::LogWarning("[Ivro.Mobile] The cloud save owner of this install could not be read; treating "
                           "it as a first launch: {}",
                           failure.what());
        return std::nullopt;
    }
}

ByteBuffer EncodeKeptSet(const std::vector<CloudStoreVersion>& versions) {
    // DecodeKeptSet refuses a set without entries, so writing one would leave a file that cannot
    // be read back.
    if (versions.empty())
        throw ArgumentError("versions", "A kept set holds at least one version.");
    engine::Json::Array entries;
    for (const CloudStoreVersion& version : versions)
        entries.emplace_back(engine::Json::Object{{"length", View(version.bytes).size()},
                                                  {"modifiedUtc", version.modifiedUtc.ToIso8601()}});
    const std::string header = engine::Json(engine::Json::Object{{"schemaVersion", SCHEMA_VERSION},
                                                                 {"versions", std::move(entries)}})
                                   .ToText();
    ByteBuffer contents;
    AppendLength(contents, header.size());
    contents.insert(contents.end(), header.begin(), header.end());
    // The bodies follow in the order of the entries with no separators; the reader finds their
    // borders from the lengths alone.
    for (const CloudStoreVersion& version : versions)
        contents.insert(contents.end(), View(version.bytes).begin(), View(version.bytes).end());
    // Computed last, since it covers the length, the header and every body. A 120-byte header with
    // versions of 10 and 20 bytes gives 154 bytes of contents and a file of 218.
    const std::string fingerprint = PayloadHashOf(contents);
    ByteBuffer file(fingerprint.begin(), fingerprint.end());
    file.insert(file.end(), contents.begin(), contents.end());
    return file;
}

bool CarriesItsOwnFingerprint(std::span<const std::uint8_t> bytes) {
    // The size test must come first, because taking the first 64 bytes of a shorter span is
    // undefined.
    return bytes.size() >= FINGERPRINT_LENGTH &&
           TextOf(bytes.first(FINGERPRINT_LENGTH)) == PayloadHashOf(bytes.subspan(FINGERPRINT_LENGTH));
}

std::optional<std::vector<CloudStoreVersion>> DecodeKeptSet(std::span<const std::uint8_t> bytes) {
    // Offset 68, where the JSON header starts. The first version's bytes come after that header,
    // at 68 + length.
    constexpr std::size_t BODIES_AT = FINGERPRINT_LENGTH + LENGTH_BYTES;
    const auto unreadable = [] {
        Warn(UNREADABLE_KEPT_SET);
        return std::nullopt;
    };
    if (bytes.size() < BODIES_AT)
        return unreadable();
    const std::int32_t length = LengthAt(bytes, FINGERPRINT_LENGTH);
    if (length <= 0 || std::size_t(length) > bytes.size() - BODIES_AT)
        return unreadable();
    try {
        const engine::JsonView header =
            engine::JsonView::Parse(TextOf(bytes.subspan(BODIES_AT, length)), "kept set");
        const std::vector<engine::JsonView> entries = header["versions"].Items();
        if (!header.IsObject() || header.Get("schemaVersion", 0) != SCHEMA_VERSION || entries.empty())
            return unreadable();
        std::vector<CloudStoreVersion> versions;
        auto rest = bytes.subspan(BODIES_AT + length);
        for (const engine::JsonView& entry : entries) {
            // A missing length, or an entry that is no object, becomes -1 and is refused by the
            // next test, which also keeps the slice below within the remaining bytes.
            const std::int64_t size = entry.IsObject() ? entry.Get<std::int64_t>("length", -1) : -1;
            if (size < 0 || std::uint64_t(size) > rest.size())
                return unreadable();
            versions.push_back(
                {Share(ByteBuffer(rest.begin(), rest.begin() + size)), TimeOf(entry, "modifiedUtc"), {}});
            rest = rest.subspan(size);
        }
        // The lengths must use up the file exactly. For 30 bytes of bodies, entries of 10 and 20
        // leave nothing, while 10 and 19 leave one byte and the whole set is refused.
        if (!rest.empty())
            return unreadable();
        return versions;
    } catch (const engine::JsonError&) {
        return unreadable();
    }
}

std::string KeptSetName(std::string_view playerKey, int index) {
    // The index must not be negative: -1 would give "KEY.-1.bin", which TryParseKeptSet does not
    // accept.
    return index == 0 ? std::string(playerKey) + std::string(KEPT_EXTENSION)
                      : std::string(playerKey) + "." + std::to_string(index) + std::string(KEPT_EXTENSION);
}

std::optional<int> TryParseKeptSet(std::string_view playerKey, std::string_view name) {
    // The size test catches a key and an extension that overlap. With the key "ab.bin" and the
    // name "ab.bin" both earlier tests pass, but the subtraction below would wrap and the name
    // would read as index 0.
    if (!name.starts_with(playerKey) || !name.ends_with(KEPT_EXTENSION) ||
        name.size() < playerKey.size() + KEPT_EXTENSION.size())
        return std::nullopt;
    const std::string_view between =
        name.substr(playerKey.size(), name.size() - playerKey.size() - KEPT_EXTENSION.size());
    if (between.empty())
        return 0;
    const std::string_view digits = between.substr(1);
    // Refusing a leading zero leaves one name per index: "KEY.0.bin" and "KEY.01.bin" are no sets,
    // as index 0 is written "KEY.bin".
    if (between[0] != '.' || digits.empty() || digits[0] == '0' ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t index = 0;
    for (const char digit : digits) {
        index = index * 10 + (digit - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the name is.
        // 2147483647 passes and 2147483648 gives none.
        if (index > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<int>(index);
}

} // namespace qeld::cloudsave::device_files
