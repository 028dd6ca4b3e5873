#include "service_devices.h"

#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

class TwoDevices : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            devices[i].signIn->SignIn("ada");
            devices.Start(devices[i]);
        }
    }

    Devices devices{2};
    Devices::Device& a = devices[0];
    Devices::Device& b = devices[1];
};

TEST_F(TwoDevices, ASavePushedFromOneDeviceIsPulledOnceOnTheOther) {
    EXPECT_EQ(devices.Sync(a).outcome, CloudSyncOutcome::UpToDate);
    devices.Write(a, "hay");
    devices.Settle();
    const CloudSyncResult pushed = devices.Sync(a);
    EXPECT_EQ(pushed.outcome, CloudSyncOutcome::UpToDate) << pushed.ToString();
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::InSync);

    const CloudSyncResult pulled = devices.Sync(b);
    EXPECT_EQ(pulled.outcome, CloudSyncOutcome::PulledCloud) << pulled.ToString();
    EXPECT_EQ(Devices::Text(pulled.data), "hay");
    EXPECT_TRUE(pulled.localChanged);
    EXPECT_EQ(b.written, std::vector<std::string>{"hay"});

    const int commits = b.store->commitCount;
    const CloudSyncResult again = devices.Sync(b);
    EXPECT_EQ(again.outcome, CloudSyncOutcome::UpToDate) << again.ToString();
    EXPECT_EQ(b.store->commitCount, commits);
    EXPECT_EQ(b.written.size(), 1u);
    EXPECT_EQ(b.service->Status(), CloudSyncStatus::InSync);
}

TEST_F(TwoDevices, AWriteBeforeTheFirstSyncIsPushedByIt) {
    devices.Write(a, "hay");
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::OwnerChangeDue);
    const CloudSyncResult pushed = devices.Sync(a);
    devices.Settle();
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::InSync) << pushed.ToString();
    EXPECT_EQ(Devices::Text(devices.Sync(b).data), "hay");
}

TEST_F(TwoDevices, SavesOfBothDevicesAreDecidedOnceByTheRule) {
    devices.Sync(a);
    devices.Sync(b);
    devices.Write(a, "a's hay");
    devices.Settle();
    devices.clock->Advance(60);
    devices.Write(b, "b's hay");
    devices.Settle();
    EXPECT_EQ(b.service->Status(), CloudSyncStatus::Diverged);

    const CloudSyncResult resolved = devices.Sync(b);
    EXPECT_EQ(resolved.outcome, CloudSyncOutcome::ResolvedConflict) << resolved.ToString();
    EXPECT_EQ(devices.ruleAsked, 1);
    EXPECT_EQ(Devices::Text(resolved.data), "b's hay");
    const CloudSyncResult followed = devices.Sync(a);
    EXPECT_EQ(Devices::Text(followed.data), "b's hay") << followed.ToString();
    devices.Settle();
    for (Devices::Device* device : {&a, &b}) {
        EXPECT_EQ(device->service->Status(), CloudSyncStatus::InSync);
        EXPECT_FALSE(device->disk->Stored()->pendingPush);
        EXPECT_TRUE(device->disk->kept.empty() || device->disk->kept.begin()->second.empty());
    }
    EXPECT_EQ(a.disk->Stored()->payloadHash, b.disk->Stored()->payloadHash);
    EXPECT_EQ(devices.ruleAsked, 1);
}

} // namespace
} // namespace qeld::cloudsave
