/*
 * Clears store handles from fetched versions in place and converts local clock times to UTC.
 */
#include "cloudsave/store/store_contract.h"

namespace qeld::cloudsave {

void native_store_fetch::Release(std::vector<CloudStoreVersion>& versions) {
    for (CloudStoreVersion& version : versions)
        version.handle.reset();
}

engine::UtcTime LocalStoreTimeAsUtc(engine::UtcTime wallClock, std::chrono::seconds offsetFromUtc) {
    // At two hours ahead, 14:00 minus 7200 s gives 12:00.
    return {wallClock.ticks - offsetFromUtc.count() * engine::UtcTime::TICKS_PER_SECOND};
}

} // namespace qeld::cloudsave
