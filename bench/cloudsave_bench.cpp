// What the work costs whose time grows with a cloud save's payload: compressing it into its envelope,
// opening the envelope again, fingerprinting it and keeping the local copy's file. A save of the largest size
// the game writes takes tens of milliseconds here, which is why this work runs off the main thread.

#include "cloudsave/device/device_files.h"
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "engine/base/deflate.h"
#include "support/log_capture.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <random>

namespace qeld::cloudsave {
namespace {

constexpr std::size_t SAVE_BYTES = 2'621'440;

// Shaped like the game's save bundle: JSON of cells and items, with numbers that vary.
SharedBytes SaveLikeText() {
    std::mt19937 random(11);
    std::string text = "{\"cells\":[";
    while (text.size() < SAVE_BYTES)
        text += fmt::format("{{\"x\":{},\"y\":{},\"ground\":\"soil\",\"crop\":\"{}\",\"water\":{:.3f}}},",
                            random() % 64, random() % 64, random() % 2 ? "grass" : "carrot",
                            random() % 1000 / 1000.0);
    text.resize(SAVE_BYTES);
    return Share(ByteBuffer(text.begin(), text.end()));
}

SharedBytes Noise() {
    std::mt19937 random(5);
    ByteBuffer bytes(SAVE_BYTES);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return Share(std::move(bytes));
}

CloudSaveEnvelopeHeader HeaderOf(const SharedBytes& payload) {
    return {"0f1e2d3c4b5a69788796a5b4c3d2e1f0", "Phone", {}, PayloadHashOf(payload),
            {3600, 42, "North field"},          {},      1};
}

void DeflateSaveLikeText(benchmark::State& state) {
    const SharedBytes save = SaveLikeText();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DeflateRaw(*save));
}
BENCHMARK(DeflateSaveLikeText)->Unit(benchmark::kMillisecond);

void DeflateBytesThatDoNotShrink(benchmark::State& state) {
    const SharedBytes noise = Noise();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DeflateRaw(*noise));
}
BENCHMARK(DeflateBytesThatDoNotShrink)->Unit(benchmark::kMillisecond);

void WrapASave(benchmark::State& state) {
    const SharedBytes save = SaveLikeText();
    const CloudSaveEnvelopeHeader header = HeaderOf(save);
    for (auto _ : state)
        benchmark::DoNotOptimize(envelope::Wrap(save, header));
}
BENCHMARK(WrapASave)->Unit(benchmark::kMillisecond);

void UnwrapASave(benchmark::State& state) {
    const SharedBytes save = SaveLikeText();
    const ByteBuffer bytes = envelope::Wrap(save, HeaderOf(save));
    for (auto _ : state)
        benchmark::DoNotOptimize(envelope::Unwrap(bytes));
}
BENCHMARK(UnwrapASave)->Unit(benchmark::kMillisecond);

void ReadTheHeaderAlone(benchmark::State& state) {
    const SharedBytes save = SaveLikeText();
    const ByteBuffer bytes = envelope::Wrap(save, HeaderOf(save));
    for (auto _ : state)
        benchmark::DoNotOptimize(envelope::ReadHeader(bytes));
}
BENCHMARK(ReadTheHeaderAlone)->Unit(benchmark::kMicrosecond);

void FingerprintASave(benchmark::State& state) {
    const SharedBytes save = SaveLikeText();
    for (auto _ : state)
        benchmark::DoNotOptimize(PayloadHashOf(save));
}
BENCHMARK(FingerprintASave)->Unit(benchmark::kMillisecond);

void EncodeAndDecodeTheLocalCopy(benchmark::State& state) {
    const LogCapture quiet;
    LocalCopy copy;
    copy.payload = SaveLikeText();
    copy.payloadHash = PayloadHashOf(copy.payload);
    for (auto _ : state)
        benchmark::DoNotOptimize(device_files::DecodeLocalCopy(device_files::EncodeLocalCopy(copy), false));
}
BENCHMARK(EncodeAndDecodeTheLocalCopy)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld::cloudsave

BENCHMARK_MAIN();
