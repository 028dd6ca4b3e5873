// Feeds any bytes to the four readers of the cloud save library: an envelope, a local copy, an owner pointer
// and a kept set. Each answers a record or refuses with its own reason, and a record it read writes back
// to bytes that read as the same record.
#include "cloudsave/device/device_files.h"
#include "cloudsave/envelope/envelope.h"
#include "engine/base/log.h"
#include "services/platform_result.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace qeld;
using namespace qeld::cloudsave;

void ReadEnvelope(std::span<const std::uint8_t> bytes) {
    envelope::NeedsANewerBuild(bytes, 0);
    try {
        const CloudSaveEnvelopeHeader header = envelope::ReadHeader(bytes);
        const CloudSaveEnvelope opened = envelope::Unwrap(bytes);
        if (envelope::ReadHeader(envelope::Wrap(opened.payload, header)).payloadHash != header.payloadHash)
            std::abort();
    } catch (const CloudSaveException&) {
    }
}

void ReadDeviceFiles(std::span<const std::uint8_t> bytes) {
    for (const bool verify : {false, true}) {
        if (const auto copy = device_files::DecodeLocalCopy(bytes, verify)) {
            const ByteBuffer written = device_files::EncodeLocalCopy(*copy);
            const auto again = device_files::DecodeLocalCopy(written, false);
            if (!again || device_files::EncodeLocalCopy(*again) != written)
                std::abort();
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const auto pointer = device_files::DecodeOwnerPointer(text)) {
        if (device_files::DecodeOwnerPointer(device_files::EncodeOwnerPointer(*pointer)) != pointer)
            std::abort();
    }
    device_files::CarriesItsOwnFingerprint(bytes);
    if (const auto versions = device_files::DecodeKeptSet(bytes)) {
        const auto again = device_files::DecodeKeptSet(device_files::EncodeKeptSet(*versions));
        if (!again || again->size() != versions->size())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qeld::engine::LogRedirect quiet([](qeld::engine::LogLevel, std::string_view) {});
    const std::span<const std::uint8_t> bytes(data, size);
    ReadEnvelope(bytes);
    ReadDeviceFiles(bytes);
    return 0;
}
