// The configuration exports through the export table: they reach the device with the port,
// communities and time-out the host stored, like every other export.
#include "plugin_fixture.h"

#include <unistd.h>

namespace plugtest {
namespace {

class ConfigExports : public ModuleTest {};

TEST_F(ConfigExports, SystemGroupIsReadFromTheDeviceAtTheStoredPort) {
    StartDevice();
    SetParameters("127.0.0.1");
    kwr::test::TempDir dir;
    const std::string path = dir.File("device.txt");
    const ThrownFailure failure =
        CatchFailure([&] { EXPECT_EQ(0, Api().GetConfigFile("127.0.0.1", path.c_str(), 1)); });
    ASSERT_FALSE(failure.thrown) << failure.text;
    const std::string text = kwr::test::ReadFile(path);
    // The device's own mask, and six CR LF lines of the system group.
    EXPECT_EQ(0u, text.find("mask=255.0.0.0\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\r\ngateway=")) << text;
    size_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(6u, lines) << text;
}

TEST_F(ConfigExports, UnansweredRequestThrowsTheTimeOutAndWritesNoFile) {
    StartDevice();
    // A community the device ignores: no reply, after the stored (short) time-out.
    SetParameters("127.0.0.1", 20, "not-the-community", "not-the-community");
    kwr::test::TempDir dir;
    const std::string path = dir.File("device.txt");
    const ThrownFailure failure =
        CatchFailure([&] { Api().GetConfigFile("127.0.0.1", path.c_str(), 7); });
    EXPECT_TRUE(failure.thrown);
    EXPECT_EQ(-405, failure.code) << failure.text;
    EXPECT_NE(0, access(path.c_str(), F_OK));
}

} // namespace
} // namespace plugtest
