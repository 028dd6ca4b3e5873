/*
 * Picks a store's identifier by platform; the returned reference points into the PlatformId, so it
 * must not outlive it.
 */
#include "services/platform_id.h"

#include <stdexcept>

namespace qeld {

const std::string& PlatformId::ResolveFor(EPlatform platform) const {
    if (platform == EPlatform::Unknown)
        throw std::domain_error(
            "PlatformId cannot resolve for platform 'Unknown' — only Android and iOS are supported.");
    return platform == EPlatform::IPhonePlayer ? ios : android;
}

} // namespace qeld
