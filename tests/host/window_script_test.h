// The fixture of the window-script tests: a simulated device started with the records a test
// chooses, plughost run to its end on a script, and a look for whole lines of what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/devsim_data.h"
#include "tests/support/peers.h"

namespace kwr::test {

class WindowScriptTest : public ::testing::Test {
protected:
    // Starts the device with the default data and these "OID|TYPE|VALUE" records, and with more
    // of devsim's options ("--log-file", FILE).
    void StartDevice(const std::vector<std::string>& values,
                     const std::vector<std::string>& extraArgs = {}) {
        setenv("XDG_CONFIG_HOME", m_home.Path().c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (m_home.Path() + "/tmp").c_str(), 1);
        DevsimData data;
        data.values = values;
        DevsimOptions options;
        WriteDevsimData(m_home, data, options);
        // The Log page's TFTP server takes the device's log on a port of its own.
        options.tftpPort = FreeUdpPort();
        options.extraArgs = extraArgs;
        ::mkdir(m_home.File("kwr5170").c_str(), 0700);
        WriteFile(m_home.File("kwr5170/settings.ini"),
                  "[Module]\nLogTftpPort=" + std::to_string(options.tftpPort) +
                      "\nLogFolder=" + m_home.Path() + "\n");
        m_device = std::make_unique<DevsimPeer>(options);
        std::string error;
        ASSERT_TRUE(m_device->Start(&error)) << error;
    }

    RunResult RunScript(const std::string& script) {
        const std::string path = m_home.File("steps.txt");
        WriteFile(path, script);
        return RunProgram({KWR_PLUGHOST, "--port", std::to_string(m_device->Port()), "--wait", "20",
                           "window", "--script", path},
                          std::chrono::seconds(60));
    }

    static bool Has(const RunResult& r, const std::string& line) {
        return r.out.find(line + "\n") != std::string::npos;
    }

    TempDir m_home{"kwrscript"};
    std::unique_ptr<DevsimPeer> m_device;
};

} // namespace kwr::test
