// A module with an application object, for the module loader's tests. MODULE_MODE picks how its
// start behaves: 0 succeeds, 1 refuses (InitInstance returns FALSE), 2 throws.
#include "platform/winapp.h"

#include <stdexcept>

// Defined by the test program; records what the module's application object was asked to do.
extern "C" void platform_test_module_event(const char* event);

namespace {

class CTestModuleApp : public CWinApp {
public:
    BOOL InitInstance() override {
        platform_test_module_event("init");
#if MODULE_MODE == 1
        return FALSE;
#elif MODULE_MODE == 2
        throw std::runtime_error("start failed on purpose");
#else
        return CWinApp::InitInstance();
#endif
    }
    int ExitInstance() override {
        platform_test_module_event("exit");
        return CWinApp::ExitInstance();
    }
};

CTestModuleApp theApp;

} // namespace

extern "C" __attribute__((visibility("default"))) int TestModuleAnswer() {
    return 42;
}

extern "C" __attribute__((visibility("default"))) CWinApp* TestModuleApp() {
    return &theApp;
}
