/*
 * Checks the channel that tells companion apps about taps over Unix sockets, from the bytes of a
 * frame up to a program running in the game. Taps are raised on a shared PendingTap, the channel
 * takes them and sends a frame to a connected companion, and the Companion class here plays the
 * other end. Since the channel works alongside the test, waits have deadlines, so a lost tap fails
 * a check instead of hanging.
 */
#include "driver/game_test.h"
#include "platform/companion/companion_channel.h"
#include "platform/companion/ipc.h"
#include "platform/companion/stream_string.h"
#include "platform/platform_manager.h"
#include "sim/runners/main_sim.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_farm.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qeld {
namespace {

using namespace std::chrono_literals;

// A companion app, connected to one socket.
class Companion {
public:
    // Retries for up to 5 s, since the socket may not be open yet. Each try uses a new socket,
    // because POSIX leaves the state of one whose connect failed unspecified. If no try succeeds,
    // socket stays at -1 and Connected() is false.
    explicit Companion(const engine::Path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        for (auto deadline = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < deadline;) {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                return;
            ::close(std::exchange(socket, -1));
            std::this_thread::sleep_for(20ms);
        }
    }
    ~Companion() { Leave(); }
    // The exchange with -1 lets the destructor run after an earlier Leave without closing the
    // descriptor twice, which could close another file that was given the same number.
    void Leave() {
        if (socket >= 0)
            ::close(std::exchange(socket, -1));
    }
    bool Connected() const { return socket >= 0; }
    bool HasBytes() const {
        char byte = 0;
        // Peeking leaves the byte in place for a later Read, and the call does not block. A closed
        // connection gives 0 and so counts as having no bytes.
        return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
    }

    std::string Read(size_t count) {
        timeval timeout{5, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        std::string bytes(count, '\0');
        size_t got = 0;
        // A stream may deliver a frame in pieces, so this goes on until count bytes are there. On
        // a close, an error or 5 s of silence the result is shorter than asked.
        while (got < count) {
            const ssize_t read = ::recv(socket, bytes.data() + got, count - got, 0);
            if (read <= 0)
                break;
            got += static_cast<size_t>(read);
        }
        bytes.resize(got);
        return bytes;
    }

private:
    int socket = -1;
};

TEST(CompanionFrames, CarryTheLengthAndUtf16Text) {
    // The length comes first, high byte first: 00 02 for two bytes. The text follows as UTF-16
    // with the low byte first, 31 00. The count of 4 is needed because the literal holds zero
    // bytes.
    EXPECT_EQ(FrameOfText(u"1"), std::string("\x00\x02\x31\x00", 4));
    const std::string frame = FrameOfText(u"hé");
    const auto read = TextOfFrame(frame + "rest");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, u"hé");
    // Two bytes of length and two for each of the two characters; the "rest" behind the frame is
    // left alone.
    EXPECT_EQ(read->size, 6);
    // The length announces four bytes but only one follows, so there is no text yet.
    EXPECT_FALSE(TextOfFrame(frame.substr(0, 3)));
    // 40,000 characters need 80,000 bytes, more than a 16-bit length can tell, so the text is cut
    // at 65,535.
    EXPECT_EQ(FrameOfText(std::u16string(40'000, u'x')).size(), 2 + 65'535);
}

TEST(CompanionChannel, SendsEachTapOnceToWhicheverCompanionTakesIt) {
    const TempFolder temp;
    const auto tap = std::make_shared<PendingTap>();
    // A pending tap is a mark, not a count, so raising it twice before anyone takes it sends one
    // frame.
    tap->Raise();
    tap->Raise();
    CompanionChannel channel(temp.path / "channels", {"First", "Second"}, tap);
    ASSERT_TRUE(channel.IsServing());
    struct stat status{};
    ASSERT_EQ(::stat((temp.path / "channels").c_str(), &status), 0);
    // Only the owner may enter the folder, and so reach the sockets in it.
    EXPECT_EQ(status.st_mode & 0777, 0700);

    Companion first(channel.SocketPaths()[0]);
    ASSERT_TRUE(first.Connected());
    EXPECT_EQ(first.Read(4), std::string("\x00\x02\x31\x00", 4)) << "taps before it connects give one";
    tap->Raise();
    EXPECT_EQ(first.Read(4), std::string("\x00\x02\x31\x00", 4));

    // A companion that leaves is served again on a new socket.
    first.Leave();
    Companion second(channel.SocketPaths()[1]);
    Companion again(channel.SocketPaths()[0]);
    ASSERT_TRUE(second.Connected() && again.Connected());
    tap->Raise();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Either companion may be served first, so both are watched. HasBytes only peeks, so the Read
    // below still gets the whole frame.
    while (!second.HasBytes() && !again.HasBytes() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(second.HasBytes() || again.HasBytes()) << "neither companion was sent the tap within 5 s";
    EXPECT_EQ((second.HasBytes() ? second : again).Read(4), std::string("\x00\x02\x31\x00", 4));
    EXPECT_FALSE(tap->Take()) << "one of them took it";
}

TEST(CompanionChannel, EndsAtOnceWithOrWithoutACompanion) {
    const TempFolder temp;
    const auto tap = std::make_shared<PendingTap>();
    const auto start = std::chrono::steady_clock::now();
    {
        // Destroyed at the end of the block without a companion ever connecting, so waiting for
        // one must not hold up the end.
        CompanionChannel idle(temp.path / "idle", {"Only"}, tap);
    }
    // Held in an optional so that reset can end it while the companion is still connected.
    std::optional<CompanionChannel> busy(std::in_place, temp.path / "busy", std::vector<std::string>{"Only"},
                                         tap);
    Companion companion(busy->SocketPaths()[0]);
    ASSERT_TRUE(companion.Connected());
    busy.reset();
    // Raised after the channel is gone: the shared pointer keeps the tap alive, and the companion
    // must not receive it.
    tap->Raise();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(companion.Read(1), "") << "the game closed the channel";
}

TEST(CompanionChannel, RefusesAFolderThatOthersMayOpen) {
    LogCapture log;
    const TempFolder temp;
    ::chmod(temp.path.c_str(), 0755);
    // Mode 0755 lets others list and enter the folder, and the channel then serves nothing instead
    // of opening its sockets there.
    CompanionChannel channel(temp.path, {"Only"}, std::make_shared<PendingTap>());
    EXPECT_FALSE(channel.IsServing());
}

class DesktopCompanion : public GameTest {
protected:
    // The folders are set before the game is launched. temp can be used here, as members are built
    // before the constructor's body runs.
    DesktopCompanion() : GameTest(engine::DeviceProfile::Desktop()) {
        services.companionFolder = temp.path / "companion";
        services.gameServiceFolder = temp.path / "service";
    }

    TempFolder temp;
};

TEST_F(DesktopCompanion, EachTapOfAProgramReachesTheCompanion) {
    LaunchAndPlay();
    EXPECT_FALSE(PlatformManager::Handler()->SignIn());
    EXPECT_FALSE(PlatformManager::Handler()->SupportsAchievementsUI());
    Companion companion(services.companionFolder / Ipc::CHANNEL_NAMES[0]);
    ASSERT_TRUE(companion.Connected());
    CodeFile file("taps", u"tap()\ntap()");
    MainSim::Inst()->StartMainExecution(ParseOrFail(file), false);
    WaitUntil([&] { return !MainSim::Inst()->IsExecuting(); });
    // The program taps twice but one frame is read, as a second tap raised before the first is
    // taken merges with it.
    EXPECT_EQ(companion.Read(4), std::string("\x00\x02\x31\x00", 4));
    Quit();
    // Looked at after Quit, so that a call made while closing would show as well.
    EXPECT_FALSE(engine::FileSystem::FolderExists(services.gameServiceFolder))
        << "no call to the game service";
}

} // namespace
} // namespace qeld
