/*
 * Writes a downloaded payload into the slot folders and turns a bad bundle or a failed inflate
 * into the library's refusal.
 */
#include "cloud/cloud_save_apply.h"

#include "cloudsave/records/conflict.h"
#include "engine/base/deflate.h"
#include "saves/files/directory_bundle.h"

namespace qeld {

AppliedBundle ApplyCloudSave(const SaveFolders& folders, const cloudsave::SharedBytes& payload,
                             std::string_view activeSlot) {
    try {
        return ApplyDownloadedBundle(folders, cloudsave::View(payload), activeSlot);
    } catch (const DirectoryBundle::NewerBundleError&) {
        // Caught ahead of BundleError and passed on as it is, so a newer bundle does not become a
        // lasting refusal.
        throw;
    } catch (const DirectoryBundle::BundleError& refused) {
        throw cloudsave::SaveFileRefused(refused.what());
    } catch (const engine::InflateError& refused) {
        throw cloudsave::SaveFileRefused(refused.what());
    }
}

} // namespace qeld
