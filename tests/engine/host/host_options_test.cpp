/*
 * Parses command lines into host options, and builds devices from the resulting profiles to check
 * what a window size does to them.
 */
#include "engine/device/device.h"
#include "engine/host/host_options.h"

#include <gtest/gtest.h>

namespace qeld::engine {
namespace {

HostOptions Parse(std::vector<std::string_view> arguments) {
    return HostOptions::Parse(arguments, "Qeld");
}

TEST(HostOptions, AWindowOfAnySizeLooksAsTheDeviceWould) {
    DeviceServices services;
    // One device lives at a time.
    const float normalDpi = Device(Parse({"--device", "phone"}).profile, services).Dpi();
    // The size has twice the phone's pixels along each side while the device stays as large, so
    // the density doubles. It is given before the device here, and must hold all the same.
    const Device large(Parse({"--size", "864x1872", "--device", "phone"}).profile, services);
    EXPECT_FLOAT_EQ(large.Dpi(), 2 * normalDpi);
    EXPECT_LT(large.SafeArea().max.y, 1872);
}

TEST(HostOptions, MistakesAreRefused) {
    const std::vector<std::string_view> mistakes[] = {
        {"--fast"},        {"--device"},        {"--device", "watch"},
        {"--size", "800"}, {"--size", "0x600"}, {"--size", "800x600x2"},
        {"--data", ""}};
    for (const auto& arguments : mistakes)
        EXPECT_THROW(Parse(arguments), HostError) << arguments.back();
}

} // namespace
} // namespace qeld::engine
