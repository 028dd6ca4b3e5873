#pragma once

#include "cloud/cloud_save_bridge.h"
#include "cloud/saves_reading.h"
#include "ui/panels/full_screen_panel.h"

namespace qeld {

namespace engine {
class CanvasGroup;
class Image;
class Label;
} // namespace engine

class SimpleButton;
class SyncSweep;
class ThemedGraphic;
class VersionCard;

// The cloud save page: which store keeps the saves and who is signed in to it, the standing of this device
// with what to do about it, when it last synced, and a card of this device's saves. Its buttons sign the
// player in or sync now. It keeps no cloud state of its own; everything comes from the bridge.
//
// While a sync from the view runs, back and close do nothing and a band sweeps over Sync now.
class CloudSaveView : public FullScreenPanel {
public:
    static constexpr float WIDE_FROM = 760;
    static constexpr float GREYED_ALPHA = 0.45f;
    static constexpr float BUSY_LABEL_ALPHA = 0.75f;

    explicit CloudSaveView(CloudSaveBridge& bridge)
        : FullScreenPanel("cloud_view_title", {.wideFrom = WIDE_FROM}), bridge(bridge) {}

    // Does nothing while open or opening.
    engine::Task<> ShowAsync();

    bool IsSyncing() const { return syncing; }
    engine::Event<const CloudSaveBridge::SyncResult&> synced;

    // Part of what the view shows, for tests.
    const VersionCard& DeviceCard() const { return *card; }
    bool ShowsSignIn() const;
    bool ShowsSyncNow() const;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLayoutChanged() override;
    void OnBack() override;

private:
    engine::Node AddAccountBox(engine::Node parent);
    engine::Node AddStatusBox(engine::Node parent);
    void AddButtons(engine::Node frame);

    void ShowStanding();
    void ShowDevice(const SavesReading& reading);
    engine::Task<> RefreshAsync();
    engine::Task<> SyncNowAsync();
    engine::Task<> SignInAsync();
    void SetSyncing(bool on);
    void ShowSyncNowHold();

    CloudSaveBridge& bridge;
    bool opening = false;
    bool syncing = false;
    int refreshes = 0;
    std::vector<engine::Subscription> bridgeEvents;

    engine::Ref<engine::CanvasGroup> closeGroup;
    engine::Ref<engine::Label> storeName;
    engine::Ref<engine::Label> account;
    engine::Ref<ThemedGraphic> accountPaint;
    engine::Ref<engine::Image> statusIcon;
    engine::Ref<ThemedGraphic> statusPaint;
    engine::Ref<engine::Label> headline;
    engine::Ref<engine::Label> body;
    engine::Ref<engine::Label> lastSynced;
    engine::Ref<SimpleButton> signIn;
    engine::Ref<SimpleButton> syncNow;
    engine::Ref<SyncSweep> sweep;
    engine::Ref<VersionCard> card;
    engine::Ref<engine::Object> accountBox;
    engine::Ref<engine::Object> statusBox;
    engine::Ref<engine::Object> stacked;
    engine::Ref<engine::Object> row;
    engine::Ref<engine::Object> leftColumn;
};

} // namespace qeld
