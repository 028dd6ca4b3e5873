// What the work costs whose time grows with a cloud save's payload: compressing it into its envelope,
// opening the envelope again, fingerprinting it and keeping the local copy's file. A save of the largest size
// the game writes takes tens of milliseconds here, which is why this work runs off the main thread.

#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/device/device_files.h"
#include "cloudsave/device/memory_storage.h"
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/steered_sign_in.h"
#include "engine/base/deflate.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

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

// Reading a header keeps what the last few came to, so the envelopes read in turn here are more than it
// keeps, and each read parses its header.
void ReadTheHeaderAlone(benchmark::State& state) {
    constexpr int ENVELOPES = 64;
    std::vector<ByteBuffer> envelopes;
    for (int index = 0; index < ENVELOPES; ++index) {
        const std::string text = fmt::format("{{\"cells\":[{}]}}", index);
        const SharedBytes save = Share(ByteBuffer(text.begin(), text.end()));
        envelopes.push_back(envelope::Wrap(save, HeaderOf(save)));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(envelope::ReadHeader(envelopes[next]));
        next = (next + 1) % envelopes.size();
    }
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

// The processor time of the calling thread, which a busy machine does not stretch.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Two devices of one player over the development cloud in memory, the payload work on workers as in the
// game. Frames are timed as the main thread spends them: the world's step, where every step of the library
// resumes.
class TwoDevices {
public:
    struct Device {
        std::shared_ptr<SteeredCloudSaveSignIn> signIn = std::make_shared<SteeredCloudSaveSignIn>();
        std::unique_ptr<CloudSaveServiceCore> service;
    };

    TwoDevices() {
        for (Device& device : devices) {
            device.signIn->SignIn("ada");
            auto store = std::make_shared<MockCloudSaveStore>("farm", device.signIn, nullptr, cloud.storage);
            CloudSaveConfiguration configuration(PlatformId{"farm", "farm"}, policies::NewestWins, Ignore);
            device.service = std::make_unique<CloudSaveServiceCore>(
                std::move(configuration), device.signIn, store, EPlatform::Android,
                std::make_shared<InMemoryCloudSaveLocalCopyStorage>(), nullptr, nullptr,
                std::make_shared<FixedCloudSaveInstallIdentity>(fmt::format("install-{}", &device - devices),
                                                                "Phone"));
        }
        for (Device& device : devices)
            Finish(device.service->SyncAsync());
    }

    // The longest frame and the sum of all frames, in milliseconds.
    struct Frames {
        double longest = 0;
        double total = 0;
    };

    template <class T>
    Frames Finish(engine::Task<T> task) {
        Frames frames;
        const engine::Task<> watcher = Watch(task);
        while (watcher.IsRunning() || !devices[0].service->IsIdle() || !devices[1].service->IsIdle()) {
            const double start = ThreadMilliseconds();
            world.Step(1.0f / 60);
            const double spent = ThreadMilliseconds() - start;
            frames.longest = std::max(frames.longest, spent);
            frames.total += spent;
            // A frame of the game is 16 ms long, most of it spent elsewhere: the workers use it.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return frames;
    }

    engine::World world;
    MockCloud cloud;
    Device devices[2];

private:
    static engine::Task<> Ignore(std::string, SharedBytes, engine::CancellationToken) { co_return; }
    template <class T>
    static engine::Task<> Watch(engine::Task<T> task) {
        try {
            co_await task;
        } catch (...) {
        }
    }
};

// The longest frame of the main thread while a device writes a save of the largest size and uploads it,
// and the other device syncs it down; and the main thread's time of that sync in all.
void FramesOfAWriteAnUploadAndASync(benchmark::State& state) {
    const LogCapture quiet;
    const SharedBytes save = SaveLikeText();
    double longest = 0;
    double syncTotal = 0;
    std::uint8_t round = 0;
    for (auto _ : state) {
        TwoDevices devices;
        ByteBuffer changed(*save);
        changed[0] = ++round;
        const auto written = devices.Finish(devices.devices[0].service->WriteAsync(Share(changed), {}));
        const auto synced = devices.Finish(devices.devices[1].service->SyncAsync());
        longest = std::max({longest, written.longest, synced.longest});
        syncTotal = synced.total;
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["sync_main_thread_ms"] = syncTotal;
}
BENCHMARK(FramesOfAWriteAnUploadAndASync)->Unit(benchmark::kMillisecond)->Iterations(5);

// The main thread's time of a sync between two devices over a small save, in all.
void MainThreadOfASmallSync(benchmark::State& state) {
    const LogCapture quiet;
    double total = 0;
    int syncs = 0;
    for (auto _ : state) {
        TwoDevices devices;
        devices.Finish(devices.devices[0].service->WriteAsync(Share(ByteBuffer(4096, 'h')), {}));
        total += devices.Finish(devices.devices[1].service->SyncAsync()).total;
        ++syncs;
    }
    state.counters["sync_main_thread_ms"] = total / syncs;
}
BENCHMARK(MainThreadOfASmallSync)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace qeld::cloudsave

BENCHMARK_MAIN();
