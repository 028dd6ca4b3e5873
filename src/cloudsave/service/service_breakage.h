#pragma once

// Small breakages of the service's own logic, which no store or disk can bring about. The simulation
// switches one on to see that one of its checks catches it.
//
// Only the simulation's build of the service can be broken: the library `qeld_cloudsave_breakable`, the one
// target that defines QELD_CLOUD_SAVE_BREAKABLE. In every other build, the game's among them, each breakage
// is a constant that is never set, so the service holds no switch and the compiler drops every branch on
// one. The two builds lay the service out differently: a program that links the breakable one makes its
// services there, and never through code built for the game, such as the platform's factory.
namespace qeld::cloudsave {

#ifdef QELD_CLOUD_SAVE_BREAKABLE
struct CloudSaveServiceBreakage {
    // Uploads go on over a copy that diverged from the cloud.
    bool uploadWhileDiverged = false;
    // A sync decides as though the device had never agreed with the cloud.
    bool forgetTheSyncedSave = false;
    // A change of owner stays untold once the game has acted on it.
    bool tellOwnerChangesAgain = false;
    // A change of owner counts as told once a sync answers it, before the game has acted on it.
    bool ownerToldBeforeTheGameActs = false;
    // A sync keeps the lock that orders the service's work.
    bool keepTheOperationsLock = false;
};
#else
struct CloudSaveServiceBreakage {
    static constexpr bool uploadWhileDiverged = false;
    static constexpr bool forgetTheSyncedSave = false;
    static constexpr bool tellOwnerChangesAgain = false;
    static constexpr bool ownerToldBeforeTheGameActs = false;
    static constexpr bool keepTheOperationsLock = false;
};
#endif

} // namespace qeld::cloudsave
