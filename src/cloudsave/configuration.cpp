/*
 * Holds the settings of one cloud save document and refuses bad ones with an ArgumentError that
 * names the setting. An absent conflict rule or save file writer fails in the constructor. The
 * names, limits and mock options are looked at only by Validate, which stops at the first problem.
 * The limits and mock options stay assignable after construction, so Validate has to run after the
 * last change to them.
 */
#include "cloudsave/configuration.h"

#include "cloudsave/development/mock_cloud_store.h"
#include "engine/base/text/unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qeld::cloudsave {
namespace {

void ValidateName(const std::string& name, std::string_view platform) {
    if (name.empty())
        throw ArgumentError(
            "DocumentName",
            fmt::format("The {} document name is empty. Give the document a name on both platforms, "
                        "such as new PlatformId(\"save\", \"save\").",
                        platform));
    // Counts UTF-16 units, not bytes. A character outside the basic plane takes two, so 50 such
    // emoji already fill the limit of 100.
    const std::size_t length = engine::ToUtf16(name).size();
    if (length > CloudSaveConfiguration::MAX_DOCUMENT_NAME_LENGTH)
        throw ArgumentError(
            "DocumentName",
            fmt::format("The {} document name is {} characters. Use at most 100.", platform, length));
    // The colon is refused along with both slashes, whichever platform the name is for.
    if (name.find_first_of("/\\:") != std::string::npos)
        throw ArgumentError("DocumentName",
                            fmt::format("The {} document name '{}' contains a path separator. Use a "
                                        "plain name: it becomes a folder under the local copy's root.",
                                        platform, name));
}

} // namespace

// Both members are const and cannot be filled in later, so a missing one has to throw here. Inside
// the initializers the bare names mean the parameters, which are tested before they are moved
// from.
CloudSaveConfiguration::CloudSaveConfiguration(PlatformId documentName, CloudSaveConflictResolver resolver,
                                               SaveFileWriter saveFileWriter)
    : documentName(std::move(documentName)),
      resolver(resolver ? std::move(resolver)
                        : throw ArgumentError(
                              "resolver",
                              "A cloud save document needs a conflict rule. The package never picks a "
                              "winner by itself, so pass one from CloudSaveConflictPolicies or a rule of "
                              "your own.")),
      saveFileWriter(
          saveFileWriter
              ? std::move(saveFileWriter)
              : throw ArgumentError("saveFileWriter",
                                    "A cloud save document needs a save file writer. A save a sync brings "
                                    "down reaches the game's own save file only through it, so pass the "
                                    "method that writes those bytes to the game's save file for the "
                                    "document it names.")) {}

// Doubles the wait with each failure up to the cap. With the defaults, 1 to 4 failures give 5, 10,
// 20 and 40 seconds, and the fifth gives 80, cut to 60. A count of zero or less is treated as one
// failure, which keeps the exponent from going negative.
double CloudSaveConfiguration::RetrySecondsAfter(int failuresInARow) const {
    return std::min(uploadRetrySeconds * std::exp2(std::max(failuresInARow, 1) - 1),
                    longestUploadRetrySeconds);
}

// Checks both names whichever platform is running, so a bad iOS name also shows up in an Android
// build.
void CloudSaveConfiguration::Validate() const {
    ValidateName(documentName.android, "Android");
    ValidateName(documentName.ios, "iOS");
    if (maxPayloadBytes <= 0)
        throw ArgumentError("MaxPayloadBytes",
                            fmt::format("MaxPayloadBytes is {}. Use a positive size, or leave it at "
                                        "its default of the Play Games snapshot cap less room for "
                                        "the envelope.",
                                        maxPayloadBytes));
    if (maxConsecutiveTransientFailures <= 0)
        throw ArgumentError(
            "MaxConsecutiveTransientFailures",
            fmt::format("MaxConsecutiveTransientFailures is {}. Use at least one, or the first flaky "
                        "connection stops uploads for the rest of the session.",
                        maxConsecutiveTransientFailures));
    if (saveVersion < 0)
        throw ArgumentError("SaveVersion",
                            fmt::format("SaveVersion is {}. Use 0 or more: it starts at 0 and rises the "
                                        "day the game's save format changes in a way an older build of "
                                        "the game cannot load.",
                                        saveVersion));
    // Each negation turns a pointer into a bool, so the comparison is an exclusive or: one set and
    // one null throws, both or neither pass.
    if (mock && !mock->cloud != !mock->install) {
        // Exactly one of the two is set here, so looking at the cloud alone settles both names.
        const std::string_view set = mock->cloud ? "Mock.Cloud" : "Mock.Install";
        const std::string_view unset = mock->cloud ? "Mock.Install" : "Mock.Cloud";
        throw ArgumentError("Mock",
                            fmt::format("{} is set and {} is not. Give the mock both, so the service runs "
                                        "on a cloud and an install held in memory, or neither, so the "
                                        "editor plays on its own mock cloud folder and local copy.",
                                        set, unset));
    }
}

} // namespace qeld::cloudsave
