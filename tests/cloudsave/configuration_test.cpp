#include "cloudsave/configuration.h"
#include "cloudsave/rules/conflict_policies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::HasSubstr;

engine::Task<> IgnoreSave(std::string, SharedBytes, engine::CancellationToken) {
    co_return;
}

CloudSaveConfiguration Named(std::string android, std::string ios) {
    return {{std::move(android), std::move(ios)}, policies::NewestWins, IgnoreSave};
}

std::string Problem(const CloudSaveConfiguration& configuration) {
    try {
        configuration.Validate();
    } catch (const ArgumentError& failure) {
        return failure.parameter + ": " + failure.what();
    }
    return "valid";
}

TEST(Configuration, ValidatesTheDocumentNamesAndLimits) {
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
    limits.maxPayloadBytes = 1;
    limits.maxConsecutiveTransientFailures = 0;
    EXPECT_THAT(Problem(limits), HasSubstr("MaxConsecutiveTransientFailures is 0. Use at least one"));
    limits.maxConsecutiveTransientFailures = 3;
    limits.saveVersion = -1;
    EXPECT_THAT(Problem(limits), HasSubstr("SaveVersion is -1. Use 0 or more"));
}

TEST(Configuration, NeedsARuleAndAWriter) {
    EXPECT_THROW(CloudSaveConfiguration({"a", "a"}, nullptr, IgnoreSave), ArgumentError);
    EXPECT_THROW(CloudSaveConfiguration({"a", "a"}, policies::NewestWins, nullptr), ArgumentError);
}

} // namespace
} // namespace qeld::cloudsave
