// The module loaded the way the host loads it, with the host's windows and a simulated device.
//
// Each test runs in a process of its own (CTest runs every test case separately), so the module is
// loaded fresh for each test: its start-up state is the one a host sees after loading.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/host_env.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "tests/support/peers.h"

namespace plugtest {

// What a host callback received, copied while the callback ran.
struct StatusCopy {
    int nFailed = -1;
    bool hasMessage = false, hasDevice = false, hasExtra = false, hasModel = false;
    std::string message, device, extra, model;
};

inline StatusCopy CopyStatus(const PlugStatusInfo* status) {
    StatusCopy copy;
    if (!status)
        return copy;
    copy.nFailed = status->nFailed;
    auto take = [](const char* p, bool& has, std::string& out) {
        has = p != nullptr;
        out = p ? p : "";
    };
    take(status->pszMessage, copy.hasMessage, copy.message);
    take(status->pszDevice, copy.hasDevice, copy.device);
    take(status->pszExtra, copy.hasExtra, copy.extra);
    take(status->pszModel, copy.hasModel, copy.model);
    return copy;
}

// The module's failure thrown from an export: text and code. The host sees only the framework
// base class; the module's class is recognised by its type name, as a host built without the
// module's headers would.
struct ThrownFailure {
    bool thrown = false;
    std::string text;
    int code = 0;
};

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const host::PlugApi& Api() const { return m_module.Api(); }

    // Starts devsim with the options given (the community pair is the factory one unless set).
    void StartDevice(kwr::test::DevsimOptions options = {});
    kwr::test::DevsimPeer& Device() { return *m_device; }
    // Points the module at the device (address, communities, port, time-out).
    void SetParameters(const std::string& address, int timeout = 100,
                       const std::string& read = "tolvex", const std::string& write = "gurnash");

    // Pumps messages until the predicate holds (bounded by real time).
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        return platform::PumpUntil(done, timeout);
    }
    // The set PDUs devsim received, one line each.
    std::vector<std::string> Sets() { return m_device->SetLog(); }

    host::ModuleHandle m_module;
    host::HostWindows m_windows;
    std::unique_ptr<kwr::test::DevsimPeer> m_device;
    std::unique_ptr<kwr::test::TempDir> m_home;
    std::vector<platform::MessageBoxRequest> m_boxes;
};

// Writes the host's FTP settings into its registry key, as the host keeps them: the texts given
// and FtpMethod.
void WriteHostRegistry(const std::vector<std::pair<const char*, std::string>>& texts, DWORD method);

std::string ReadModuleExceptionText(CException* e);
int ReadModuleExceptionCode(CException* e);

// Calls fn and reports what it threw.
template <class Fn> ThrownFailure CatchFailure(Fn fn) {
    ThrownFailure failure;
    try {
        fn();
    } catch (CException* e) {
        failure.thrown = true;
        char text[512] = {};
        e->GetErrorMessage(text, sizeof(text));
        failure.text = text;
        if (std::string(typeid(*e).name()).find("CVRException") != std::string::npos) {
            // The module's class keeps its text and code in members read by inline accessors;
            // they are reached through the exported class declaration.
            failure.text = ReadModuleExceptionText(e);
            failure.code = ReadModuleExceptionCode(e);
        }
        e->Delete();
    }
    return failure;
}

} // namespace plugtest
