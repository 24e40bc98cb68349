/*
 * Checks that loading a test module starts its application object and that releasing it stops that
 * object. The modules report each InitInstance and ExitInstance call through
 * platform_test_module_event, which appends to g_moduleEvents. Each test compares that list with
 * the calls it expects, along with AfxGetApp, AfxGetInstanceHandle and LastModuleError.
 */
#include "platform/module_loader.h"

#include "platform/msg_loop.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Holds the module events in call order; SetUp empties it before each test.
std::vector<std::string> g_moduleEvents;
}

// The test modules report their application object's calls here.
extern "C" __attribute__((visibility("default"))) void
platform_test_module_event(const char* event) {
    // Exported from the test program with default visibility so that a loaded module can call it.
    g_moduleEvents.push_back(event);
}

namespace {

class ModuleLoader : public ::testing::Test {
protected:
    void SetUp() override {
        g_moduleEvents.clear();
        // Clears the exception report hook for the test and keeps the one it replaced, so that
        // TearDown can put it back.
        m_previousHook = platform::SetExceptionReportHook(nullptr);
    }
    void TearDown() override { platform::SetExceptionReportHook(m_previousHook); }

    platform::ExceptionReportHook m_previousHook;
};

TEST_F(ModuleLoader, StartsTheApplicationAndStopsItOnUnload) {
    CWinApp* hostApp = AfxGetApp();
    HMODULE h = LoadLibrary(PLATFORM_TEST_MODULE_OK);
    ASSERT_NE(h, nullptr) << platform::LastModuleError().GetString();
    // Loading runs the module's InitInstance before LoadLibrary returns, so "init" is already
    // recorded.
    EXPECT_EQ(g_moduleEvents, std::vector<std::string>({"init"}));

    // ModuleSymbol and GetProcAddress both resolve the module's exports, and an unknown name gives
    // null.
    auto answer = reinterpret_cast<int (*)()>(platform::ModuleSymbol(h, "TestModuleAnswer"));
    EXPECT_NE(GetProcAddress(h, "TestModuleAnswer"), nullptr);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(h, "NoSuchExport"), nullptr);

    // While the module is loaded, its application object is the current one.
    auto moduleApp = reinterpret_cast<CWinApp* (*)()>(platform::ModuleSymbol(h, "TestModuleApp"));
    ASSERT_NE(moduleApp, nullptr);
    EXPECT_EQ(AfxGetApp(), moduleApp());
    EXPECT_EQ(platform::ModuleApp(h), moduleApp());
    // The instance handle switches to the module as well as the application object.
    EXPECT_EQ(AfxGetInstanceHandle(), h);

    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(g_moduleEvents, std::vector<std::string>({"init", "exit"}));
    EXPECT_EQ(AfxGetApp(), hostApp);
    // The last release has already unloaded the module, so releasing the same handle again fails.
    EXPECT_FALSE(FreeLibrary(h));
}

TEST_F(ModuleLoader, LoadingTwiceCountsReferencesAndStopsOnce) {
    HMODULE a = LoadLibrary(PLATFORM_TEST_MODULE_OK);
    HMODULE b = LoadLibrary(PLATFORM_TEST_MODULE_OK);
    ASSERT_NE(a, nullptr);
    // A second load returns the same handle without starting the module again, and only the
    // release that drops the last reference runs "exit".
    EXPECT_EQ(a, b);
    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_EQ(g_moduleEvents, std::vector<std::string>({"init"}));
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_EQ(g_moduleEvents, std::vector<std::string>({"init", "exit"}));
}

TEST_F(ModuleLoader, RefusesAModuleWhoseStartFails) {
    struct Case {
        const char* path;
        const char* reasonContains;
    };
    const Case cases[] = {
        {PLATFORM_TEST_MODULE_REFUSES, "refused"},
        {PLATFORM_TEST_MODULE_THROWS, "start failed on purpose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g_moduleEvents.clear();
        CWinApp* before = AfxGetApp();
        // Whether InitInstance returns FALSE or throws, the load fails, and LastModuleError
        // carries the reason.
        EXPECT_EQ(LoadLibrary(c.path), nullptr);
        // The failed start is followed by the stop, and the module's application is gone.
        EXPECT_EQ(g_moduleEvents, std::vector<std::string>({"init", "exit"}));
        EXPECT_NE(std::string(platform::LastModuleError().GetString()).find(c.reasonContains),
                  std::string::npos)
            << platform::LastModuleError().GetString();
        EXPECT_EQ(AfxGetApp(), before);
    }
}

TEST_F(ModuleLoader, ReportsAFileThatIsNotALibrary) {
    // A missing file fails before any application object exists, so no events are recorded.
    EXPECT_EQ(LoadLibrary("no-such-module.so"), nullptr);
    EXPECT_FALSE(platform::LastModuleError().IsEmpty());
    EXPECT_TRUE(g_moduleEvents.empty());
    EXPECT_EQ(LoadLibrary(""), nullptr);
}

} // namespace
