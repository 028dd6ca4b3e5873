/*
 * Opens the cloud view and the conflict screen in a phone and a tablet interface, at the largest
 * text size, and drives them by taps and keys. The saves are built in memory as compressed
 * bundles, so no cloud takes part and the versions differ just as each check needs. The shared
 * steps are function templates that take the fixture, which lets one body serve both devices. Each
 * screen has to be created and stepped before it is asked to show anything.
 */
#include "app/wiring/cloud_bridge.h"
#include "cloud/cloud_save_bridge.h"
#include "cloud/cloud_save_view.h"
#include "cloud/conflict_screen.h"
#include "cloud/keep_confirmation.h"
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "engine/base/text/unicode.h"
#include "saves/files/directory_bundle.h"
#include "ui/widgets/templates.h"

#include <fmt/format.h>

namespace qeld {
namespace {

using namespace engine;
using cloudsave::CloudSaveConflict;
using cloudsave::CloudSaveMetadata;
using cloudsave::ConflictingSave;
using cloudsave::SharedSave;
namespace Bundle = DirectoryBundle;

// Builds the JSON by hand: "speed_3" and "expand_4" give
// {"unlocks":["speed_3","expand_4"],"version":3}. Keys are not escaped, so they must hold no
// quotes or backslashes.
std::string SaveWith(std::initializer_list<const char*> unlocks) {
    std::string list;
    for (const char* key : unlocks)
        list += fmt::format("{}\"{}\"", list.empty() ? "" : ",", key);
    return fmt::format(R"({{"unlocks":[{}],"version":3}})", list);
}

SharedSave Version(std::vector<Bundle::Entry> entries, std::string device, std::string_view when,
                   bool thisInstall = false) {
    CloudSaveMetadata metadata;
    metadata.deviceName = std::move(device);
    // The parsed time is used without a check, so every caller has to pass a valid ISO 8601 text.
    metadata.timestampUtc = *UtcTime::ParseIso8601(when);
    metadata.isFromThisInstall = thisInstall;
    return std::make_shared<ConflictingSave>(cloudsave::Share(Bundle::Compress(Bundle::Serialize(entries))),
                                             metadata);
}

// The order matters to the tests. The first version is the newest and this device's own, and the
// second has more unlocks and awkward slot names, one with markup in it. The third has a damaged
// save.json and no device name, and the fourth holds three bytes in place of a bundle, with
// default metadata. The first two alone make a fully readable set.
std::vector<SharedSave> FourVersions() {
    return {
        Version({{"Save0", "save.json", SaveWith({"speed_3", "expand_4"})}, {"Save1", "main.py", ""}},
                "Phone", "2026-12-28T21:15:00Z", true),
        Version({{"Save0", "save.json", SaveWith({"speed_6", "expand_9", "hats_4", "grass_10"})},
                 {"Tall farm", "save.json", SaveWith({"speed"})},
                 {"<size=400>huge<b>", "save.json", SaveWith({"speed_4"})},
                 {"Maze runner", "save.json", SaveWith({"expand_2"})}},
                "Tablet", "2026-12-27T09:05:00Z"),
        Version({{"Save0", "save.json", "{ damaged"}}, "", "2026-12-20T10:00:00Z"),
        std::make_shared<ConflictingSave>(cloudsave::Share({1, 2, 3}), CloudSaveMetadata{}),
    };
}

// The largest interface size that a player can choose.
void ChooseLargestSize() {
    for (const std::string_view option : {"mobile UI size", "mobile UI size landscape"})
        OptionHolder::SetOptionForTheRun(option, OptionHolder::FindAsset(option)->max);
}

template <class Base>
class CloudScreens : public Base {
public:
    CloudScreens() {
        this->data.Write("Saves/Save0/save.json", SaveWith({"speed_2", "expand_3"}));
        this->data.Write("Saves/Save0/main.py", "harvest()");
        this->data.Write("Saves/Second farm/save.json", SaveWith({"speed"}));
        ChooseLargestSize();
    }

    // The arguments are taken as non-const references, so a caller passes objects that it keeps,
    // such as the fixture's bridge; a temporary would not compile.
    template <class View, class... Args>
    View& Create(int order, Args&... args) {
        return AddPortCanvas(this->Scene(), "View", order).template Add<View>(args...);
    }

    void ExpectWithinTheSafeArea(const RectTransform& frame) {
        const Rect shown = frame.WorldRect();
        const Rect safe = this->runtime->device.SafeArea();
        // A rectangle equals its intersection with the safe area only when it lies wholly inside.
        // A frame 100 wide in an area 80 wide is cut to 80, and the comparison fails.
        EXPECT_EQ(shown.Intersection(safe), shown);
    }

    void ExpectCardWidths(const ConflictScreen& screen) {
        for (const Ref<VersionCard>& card : screen.Cards()) {
            // Cards that the current layout hides are left out, since their width says nothing
            // about what the player sees.
            if (!card->Owner().IsActiveInHierarchy())
                continue;
            const RectTransform& rect = card->GetRect();
            const float width = rect.LocalRect().Width();
            EXPECT_GE(width, VersionCard::MIN_WIDTH - 0.5f);
            EXPECT_LE(width, VersionCard::MAX_WIDTH + 0.5f);
        }
    }

    // Both ways up, at the largest size.
    void ShootBothWays(std::string_view name, const std::function<void()>& check) {
        for (const char* way : {"upright", "sideways"}) {
            this->Step(3);
            check();
            this->SaveScreenshot(fmt::format("{}_{}_{}_largest", name, DEVICE, way));
            this->Rotate();
        }
        this->Rotate();
    }

    // Goes into the names of the screenshots, so that the phone's and the tablet's runs do not
    // overwrite each other's pictures.
    static constexpr const char* DEVICE = std::is_same_v<Base, TabletInterfaceTest> ? "tablet" : "phone";
    // Members are initialised before the constructor's body runs, so the bridge is made before the
    // saves are written to the data folder.
    CloudSaveBridge bridge{GameCloudPorts()};
};

using PhoneCloudScreens = CloudScreens<InterfaceTest>;
using TabletCloudScreens = CloudScreens<TabletInterfaceTest>;

template <class Fixture>
void ShowTheView(Fixture& test) {
    // This device synced before its player signed out.
    test.data.Write("CloudSave.json", R"({"lastSyncedUtcTicks":639341148438622814})");
    // The view is created after the sync record has been written, so that it can show "Last
    // synced" where a device without a record would say "Not synced yet".
    CloudSaveView& view = test.template Create<CloudSaveView>(style::PANEL_ORDER, test.bridge);
    test.Step();
    view.ShowAsync();
    test.WaitUntil([&] { return view.IsOpen(); });
    // Without a service nobody counts as signed in to the cloud, and nothing can be synced.
    EXPECT_TRUE(view.ShowsSignIn());
    EXPECT_FALSE(view.ShowsSyncNow());
    const VersionCard::Content& card = view.DeviceCard().Shown();
    // Stops the test here on a wrong count, because the lines below index the rows. The two
    // expected rows are the slots that the fixture wrote, Save0 and Second farm.
    ASSERT_EQ(card.Rows.size(), 2u);
    EXPECT_EQ(card.Rows[0].Name, u"Save0");
    EXPECT_EQ(card.Rows[0].Tag, u"Playing");
    test.ShootBothWays("cloud_view", [&] {
        test.ExpectWithinTheSafeArea(view.Frame());
        EXPECT_TRUE(test.ShowsText("The cloud cannot be reached"));
        EXPECT_TRUE(test.ShowsText("Last synced"));
        EXPECT_FALSE(test.ShowsText("Not synced yet"));
        // Side by side, the standing takes as much of the row as the device card does.
        const Object& left = *view.Frame().Owner().FindDescendant("Left Column");
        if (left.IsActiveInHierarchy())
            EXPECT_NEAR(engine::RectOf(left)->WorldRect().Width(),
                        view.DeviceCard().GetRect().WorldRect().Width(), 1);
    });
}

template <class Fixture>
void ChooseAmongVersions(Fixture& test, size_t count) {
    ConflictScreen& screen = test.template Create<ConflictScreen>(style::PANEL_ORDER);
    test.Step();
    std::vector<SharedSave> saves = FourVersions();
    // Keeps the first versions of the list. With 2, both can be read and the second leads, as its
    // Save0 lists four unlocks against two; with 4, the damaged ones rule out that comparison and
    // the newest, from 28 December, leads.
    saves.resize(count);
    const auto conflict = std::make_shared<CloudSaveConflict>(saves, false);
    const Task<SharedSave> choice = screen.ChooseAsync(conflict);
    test.WaitUntil([&] { return screen.IsOpen(); });

    // With every version readable the one with the most unlocks is suggested; else the newest.
    EXPECT_EQ(screen.Versions().front(), count == 2 ? saves[1] : saves[0]);
    // The count line follows the readings, which a worker makes.
    test.WaitUntil([&] { return test.ShowsText(fmt::format("{} versions", count)); });
    test.ShootBothWays(fmt::format("conflict_{}", count), [&] {
        test.ExpectWithinTheSafeArea(screen.Frame());
        test.ExpectCardWidths(screen);
    });

    // Escape leaves neither the screen nor, later, its confirmation.
    test.Press(KeyCode::Escape);
    EXPECT_TRUE(screen.IsOpen());
    test.Tap(*screen.Cards()[1]);
    EXPECT_EQ(screen.ChosenPosition(), 1u);
    test.Tap(fmt::format("Keep version {}", 2));
    test.Wait(0.4f);
    ASSERT_TRUE(screen.Confirmation().IsOpen());
    test.Press(KeyCode::Escape);
    EXPECT_TRUE(screen.Confirmation().IsOpen());
    test.ShootBothWays("keep_confirmation",
                       [&] { test.ExpectWithinTheSafeArea(screen.Confirmation().Frame()); });
    test.Tap("Back");
    EXPECT_FALSE(screen.Confirmation().IsOpen());
    EXPECT_EQ(screen.ChosenPosition(), 1u);

    test.Tap("Keep version 2");
    test.Wait(0.4f);
    // Found by its object name inside the confirmation's frame and not by its words, so that the
    // press cannot land on the button of the screen behind it.
    test.Tap(*screen.Confirmation().Frame().Owner().FindDescendant("Keep"));
    test.WaitUntil([&] { return !choice.IsRunning(); });
    EXPECT_FALSE(screen.IsOpen());
}

TEST_F(PhoneCloudScreens, TheViewShowsTheStandingAndThisDevicesSaves) {
    ShowTheView(*this);
}

TEST_F(TabletCloudScreens, TheViewShowsTheStandingAndThisDevicesSaves) {
    ShowTheView(*this);
}

TEST_F(PhoneCloudScreens, TwoVersionsAreChosenBetweenAndConfirmed) {
    ChooseAmongVersions(*this, 2);
}

TEST_F(TabletCloudScreens, FourVersionsAreChosenBetweenAndConfirmed) {
    ChooseAmongVersions(*this, 4);
}

TEST_F(PhoneCloudScreens, AChoiceEndsWithItsCancellationAndTheScreenServesTheNext) {
    ConflictScreen& screen = Create<ConflictScreen>(style::PANEL_ORDER);
    Step();
    const auto conflict = std::make_shared<CloudSaveConflict>(FourVersions(), true);
    CancellationToken token;
    const Task<SharedSave> first = screen.ChooseAsync(conflict, token);
    WaitUntil([&] { return screen.IsOpen(); });
    // Different playthroughs: the first is suggested whatever the unlocks.
    EXPECT_EQ(screen.Versions().front(), conflict->saves[0]);
    // A second request while the screen is open ends by itself and leaves the first one waiting.
    // Only the token then ends the first and closes the screen, after which a third request must
    // be able to open it again.
    const Task<SharedSave> second = screen.ChooseAsync(conflict);
    WaitUntil([&] { return !second.IsRunning(); });
    token.Cancel();
    WaitUntil([&] { return !first.IsRunning(); });
    EXPECT_FALSE(screen.IsOpen());
    const Task<SharedSave> third = screen.ChooseAsync(conflict);
    WaitUntil([&] { return screen.IsOpen(); });
}

} // namespace
} // namespace qeld
