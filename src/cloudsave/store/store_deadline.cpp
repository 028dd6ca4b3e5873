/*
 * Builds the failure UnderDeadlineAsync ends with when time runs out, marked transient but not as
 * a cloud that moved since the fetch.
 */
#include "cloudsave/store/store_deadline.h"

#include <fmt/format.h>

namespace qeld::cloudsave {

CloudStoreException DeadlineReached(double storeCallSeconds) {
    return {PlatformError::NetworkError,
            fmt::format("The cloud did not answer within {} seconds and the call was given up. The save ",
                        storeCallSeconds) +
                "is safe on the device, so sync again once the connection is back.",
            true};
}

} // namespace qeld::cloudsave
