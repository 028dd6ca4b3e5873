#include "services/stand_in/service_folder.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

TEST(ServiceSettings, ReadNameValueLinesAsTheTesterWroteThem) {
    // Blanks around name and value are dropped, a line without = is passed over, and the later of
    // two equal names wins, so hold gives way to on.
    const ServiceSettings settings = ServiceSettings::Parse("# answers\n"
                                                            "silent sign in = hold\n"
                                                            "  chooser=ask  \n"
                                                            "no separator\n"
                                                            "slow = 2.5\n"
                                                            "silent sign in = on\n");
    EXPECT_EQ(settings.Text("silent sign in"), "on");
    EXPECT_EQ(settings.Text("chooser"), "ask");
    EXPECT_EQ(settings.Text("review", "completes"), "completes");
    EXPECT_EQ(settings.Number("slow"), 2.5);
    EXPECT_EQ(settings.Number("chooser"), std::nullopt);
    EXPECT_EQ(ServiceSettings::Read("/nonexistent/service.txt").Text("account", "none"), "none");
}

TEST(ServiceFolder, SaysOnceEachLineThatMeansNothingToTheStandIn) {
    const TempFolder temp;
    const ServiceFolder folder(temp.path);
    LogCapture log;
    temp.Write("service.txt",
               "silent sign in = offf\nslow = 2\nsilent sign-in = on\nfail next = signed out\n");
    EXPECT_EQ(folder.ReadSettings().Text("silent sign in"), "offf");
    // A copy reads the same file again, yet each bad line is expected once, so copies have to
    // share the record of what was already told.
    ServiceFolder(folder).ReadSettings();
    EXPECT_THAT(log.TakeWarnings(), testing::UnorderedElementsAre(testing::HasSubstr("\"offf\""),
                                                                  testing::HasSubstr("\"silent sign-in\"")));

    temp.Write("service.txt", "slow = soon\n");
    folder.ReadSettings();
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("\"soon\"")));

    // A file of bytes rather than lines is told with its control characters spelled out.
    temp.Write("service.txt", std::string("\x1B[2J\x07 = \x01\x02\nslow = \x1B[31m\r\n", 25));
    folder.ReadSettings();
    const std::vector<std::string> told = log.TakeWarnings();
    EXPECT_THAT(told, testing::UnorderedElementsAre(testing::HasSubstr("\"\\x1B[2J\\x07\""),
                                                    testing::HasSubstr("\"\\x1B[31m\"")));
    // Raw control bytes in a log line could clear a terminal or move its cursor, so none may
    // survive the escaping.
    for (const std::string& line : told)
        EXPECT_EQ(line.find_first_of("\x1B\x07\x01\r"), std::string::npos) << line;
}

TEST(ServiceFolder, NamesTheDeviceAccountAndKeepsAccountsApart) {
    const TempFolder temp;
    const ServiceFolder folder(temp.path);
    const auto accountOf = [&](std::string_view line) {
        return folder.DeviceAccount(ServiceSettings::Parse(line));
    };
    ASSERT_TRUE(accountOf(""));
    EXPECT_EQ(accountOf("")->id, "player");
    EXPECT_EQ(accountOf("account = none"), std::nullopt);
    EXPECT_EQ(accountOf("account = ../../etc"), std::nullopt);
    EXPECT_EQ(accountOf("account = .hidden"), std::nullopt);
    ASSERT_TRUE(accountOf("account = ada"));
    EXPECT_EQ(accountOf("account = ada")->displayName, "ada");
    // The first word is the id and the trimmed rest is the display name; with no rest, as above,
    // the id serves as both.
    EXPECT_EQ(accountOf("account = ada  Ada Farmer ")->displayName, "Ada Farmer");

    folder.EnsureAccount({"ben", "Ben"});
    folder.EnsureAccount({"ada", "Ada Farmer"});
    // The .. leads out of accounts, so this file must not add a third entry.
    temp.Write("accounts/../x/account.txt", "name = stray");
    // ben is made first but ada is listed first: the list is ordered by id, not by creation.
    const std::vector<ServiceAccount> accounts = folder.Accounts();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].id, "ada");
    EXPECT_EQ(accounts[0].displayName, "Ada Farmer");
    EXPECT_EQ(accounts[1].displayName, "Ben");
    EXPECT_THROW(folder.AccountFolder("a/b"), std::invalid_argument);

    folder.LogCall("ada", "silent sign in", "signed in");
    folder.LogCall("", "load achievements", "failed");
    const std::string log = engine::FileSystem::ReadText(temp.path / "calls.log");
    EXPECT_NE(log.find(" ada silent sign in: signed in\n"), log.npos);
    EXPECT_NE(log.find(" - load achievements: failed\n"), log.npos);
}

} // namespace
} // namespace qeld
