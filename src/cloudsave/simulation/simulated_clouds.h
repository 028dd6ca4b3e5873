#pragma once

#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/service/steered_sign_in.h"
#include "cloudsave/store/stand_in_saved_games.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The cloud that a simulation's devices share, and the faults it can be told to have: the development
// cloud in memory behind its own store, in either shape and settle mode, or the stand-in saved-games
// service in a fresh folder behind the phone's store, answering on later frames or from workers.
namespace qeld::cloudsave {

class SimulatedCloud {
public:
    virtual ~SimulatedCloud() = default;

    // One line for the trace.
    virtual std::string Describe() const = 0;
    // A device's store over this cloud, made anew at each launch. `options` are the device's own faults.
    virtual std::shared_ptr<ICloudSaveStoreAdapter>
    StoreFor(std::shared_ptr<SteeredCloudSaveSignIn> signIn,
             std::shared_ptr<MockCloudStoreOptions> options) = 0;

    // Every version of every document, for the check that nothing is lost.
    virtual std::vector<CloudStoreVersion> Everything() const = 0;
    // The versions kept for the account, not counting a document under the plain name, which is nobody's.
    virtual std::vector<CloudStoreVersion> OfAccount(std::string_view account) const = 0;
    // Arms one fault of the device's store, or of the service every device calls; answers what it armed.
    virtual std::string Fault(ICloudSaveStoreAdapter& store, MockCloudStoreOptions& options,
                              std::mt19937_64& random) = 0;
    virtual void FaultsOff() = 0;
    // Flips a few bytes of a version that the device's store reads, as a cloud that damages what it keeps
    // would; answers what it did. Only the development cloud can.
    virtual std::string Corrupt(const ICloudSaveStoreAdapter& store, std::mt19937_64& random) = 0;
    // The versions of the document the device's store reads for who is signed in.
    virtual std::vector<CloudStoreVersion> SeenBy(const ICloudSaveStoreAdapter& store,
                                                  std::string_view account) const = 0;
    // Whether a device the simulation does not play can write into it.
    virtual bool TakesForeignVersions() const = 0;
    virtual void CompetingVersion(ICloudSaveStoreAdapter& store, const SharedBytes& payload,
                                  engine::UtcTime modifiedUtc) = 0;
    // Store handles a fetch handed out and nothing released yet.
    virtual int HandlesStillHeld(const ICloudSaveStoreAdapter& store) const = 0;

    // Told of the versions a commit overwrote without having seen them, where the store cannot see that.
    std::function<void(const std::vector<CloudStoreVersion>&)> blindlyOverwritten;

    static std::unique_ptr<SimulatedCloud> Development(std::string document, std::mt19937_64& random,
                                                       std::shared_ptr<ICloudSaveClock> clock);
    // `fromWorkers`: the service calls back from worker threads, so runs are not seed-exact.
    static std::unique_ptr<SimulatedCloud> StandIn(std::string document, std::uint64_t seed, bool fromWorkers,
                                                   std::shared_ptr<ICloudSaveClock> clock);
};

} // namespace qeld::cloudsave
