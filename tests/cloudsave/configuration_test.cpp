/*
 * Checks which cloud save configurations are accepted and what the refusals say. A helper builds a
 * valid configuration from two document names, a test spoils one part of it, and another helper
 * turns the result of validating into text to compare. A missing rule or writer is refused
 * earlier, by the constructor itself.
 */
#include "cloudsave/configuration.h"
#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/rules/conflict_policies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::HasSubstr;

// A writer that finishes at once. It is needed because a configuration can't be built without one.
engine::Task<> IgnoreSave(std::string, SharedBytes, engine::CancellationToken) {
    co_return;
}

CloudSaveConfiguration Named(std::string android, std::string ios) {
    return {{std::move(android), std::move(ios)}, policies::NewestWins, IgnoreSave};
}

// Gives "valid" or the parameter and message of the refusal. Only ArgumentError is caught, so
// another exception fails the test.
std::string Problem(const CloudSaveConfiguration& configuration) {
    try {
        configuration.Validate();
    } catch (const ArgumentError& failure) {
        return failure.parameter + ": " + failure.what();
    }
    return "valid";
}

TEST(Configuration, ValidatesTheDocumentNamesAndLimits) {
    // 100 characters is the longest name that passes; the next line has 101.
    EXPECT_EQ(Problem(Named(std::string(100, 'a'), "saves")), "valid");
    EXPECT_THAT(Problem(Named(std::string(101, 'a'), "saves")),
                HasSubstr("DocumentName: The Android document name is 101 characters. Use at most 100."));
    EXPECT_THAT(Problem(Named("saves", "")), HasSubstr("The iOS document name is empty."));
    EXPECT_THAT(Problem(Named("sa:ves", "saves")), HasSubstr("'sa:ves' contains a path separator"));

    CloudSaveConfiguration limits = Named("saves", "saves");
    limits.maxPayloadBytes = 1;
    EXPECT_EQ(Problem(limits), "valid");
    limits.maxPayloadBytes = 0;
    EXPECT_THAT(Problem(limits), HasSubstr("MaxPayloadBytes: MaxPayloadBytes is 0. Use a positive size"));
    // Each limit is put back to a good value before the next is spoiled, so only one can be the
    // cause of a refusal.
    limits.maxPayloadBytes = 1;
    limits.maxConsecutiveTransientFailures = 0;
    EXPECT_THAT(Problem(limits), HasSubstr("MaxConsecutiveTransientFailures is 0. Use at least one"));
    limits.maxConsecutiveTransientFailures = 3;
    limits.saveVersion = -1;
    EXPECT_THAT(Problem(limits), HasSubstr("SaveVersion is -1. Use 0 or more"));
}

TEST(Configuration, GivesTheDevelopmentStoreBothACloudAndAnInstallOrNeither) {
    CloudSaveConfiguration configuration = Named("saves", "saves");
    // Options with neither a cloud nor an install are valid; the steps below add the install, then
    // the cloud, then take the install away.
    configuration.mock = std::make_shared<MockCloudStoreOptions>();
    EXPECT_EQ(Problem(configuration), "valid");
    configuration.mock->install = std::make_shared<MockInstall>("Pixel");
    EXPECT_EQ(Problem(configuration),
              "Mock: Mock.Install is set and Mock.Cloud is not. Give the mock both, so "
              "the service runs on a cloud and an install held in memory, or neither, so "
              "the editor plays on its own mock cloud folder and local copy.");
    configuration.mock->cloud = std::make_shared<MockCloud>();
    EXPECT_EQ(Problem(configuration), "valid");
    configuration.mock->install.reset();
    EXPECT_THAT(Problem(configuration), HasSubstr("Mock.Cloud is set and Mock.Install is not."));
}

TEST(Configuration, NeedsARuleAndAWriter) {
    EXPECT_THROW(CloudSaveConfiguration({"a", "a"}, nullptr, IgnoreSave), ArgumentError);
    EXPECT_THROW(CloudSaveConfiguration({"a", "a"}, policies::NewestWins, nullptr), ArgumentError);
}

} // namespace
} // namespace qeld::cloudsave
