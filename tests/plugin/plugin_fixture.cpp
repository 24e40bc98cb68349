/*
 * Sets up and tears down the module test fixture. SetUp gives each test a private settings home
 * and temporary folder through environment variables, captures every message box into m_boxes
 * while answering it with the default answer, then creates the host windows and loads the module.
 * TearDown unloads the module, destroys the windows, stops the simulated device if one was
 * started, and restores the message box handler and message loop. StartDevice and SetParameters
 * connect the loaded module to the simulated device. The free helpers read the module's exception
 * class and write the host's registry settings.
 */
#include "tests/plugin/plugin_fixture.h"

#include <cstdlib>

#include "common/exception.h"
#include "platform/registry.h"

namespace plugtest {

// The module's class is reached by a plain cast: the test does not link the module, so this file
// is built without the sanitizer's dynamic type check, which needs the class's type information.
std::string ReadModuleExceptionText(CException* e) {
    return std::string(static_cast<LPCTSTR>(static_cast<CVRException*>(e)->GetMessageText()));
}

// Like the text reader, this cast is only valid when e really is the module's class; CatchFailure
// checks the type name before calling either one.
int ReadModuleExceptionCode(CException* e) {
    return static_cast<CVRException*>(e)->GetCode();
}

void WriteHostRegistry(const std::vector<std::pair<const char*, std::string>>& texts,
                       DWORD method) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // ASSERT_EQ returns from this function on failure, so nothing is written when the key cannot
    // be created or opened.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SoftWare\\Varnoq\\Tarsella\\AdvanceSystem", 0,
                             nullptr, 0, KEY_WRITE, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    for (const auto& [name, value] : texts)
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
    RegSetValueEx(key, "FtpMethod", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&method),
                  sizeof(method));
    RegCloseKey(key);
}

void ModuleTest::SetUp() {
    // The settings file and the private temporary folder of this test.
    m_home = std::make_unique<kwr::test::TempDir>("kwrplug");
    setenv("XDG_CONFIG_HOME", m_home->Path().c_str(), 1);
    setenv("KWR5170_TEMP_DIR", (m_home->Path() + "/tmp").c_str(), 1);
    // Answering each box with the default for its type lets module code that waits on a box go on
    // with no user present.
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& box) {
        m_boxes.push_back(box);
        return platform::DefaultMessageBoxAnswer(box.type);
    });
    ASSERT_TRUE(m_windows.Create());
    std::string error;
    ASSERT_TRUE(m_module.Load(KWR_MODULE_PATH, &error)) << error;
}

void ModuleTest::TearDown() {
    m_module.Unload();
    m_windows.Destroy();
    if (m_device)
        m_device->Stop();
    platform::SetMessageBoxHandler(nullptr);
    platform::ResetMessageLoop();
}

void ModuleTest::StartDevice(kwr::test::DevsimOptions options) {
    m_device = std::make_unique<kwr::test::DevsimPeer>(std::move(options));
    std::string error;
    ASSERT_TRUE(m_device->Start(&error)) << error;
}

void ModuleTest::SetParameters(const std::string& address, int timeout, const std::string& read,
                               const std::string& write) {
    // The port is the simulated device's own when one was started, otherwise 161, the standard
    // SNMP port.
    Api().SetSnmpParameter(host::AddressToNetworkOrder(address), read.c_str(), write.c_str(),
                           m_device ? m_device->Port() : 161, timeout);
}

} // namespace plugtest
