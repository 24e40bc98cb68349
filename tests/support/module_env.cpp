// The module's application object for the suites that link the module's layers: started once for
// the program, the way the loader starts it, in a private settings folder, and stopped at the
// end. Linked as an object, so a suite gets it by linking the target.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "plugin/plugin_app.h"
#include "resources/module_resources.h"

namespace {

class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kwr-module-test-XXXXXX").string();
        const char* dir = mkdtemp(pattern.data());
        ASSERT_NE(dir, nullptr);
        m_dir = dir;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (m_dir + "/tmp").c_str(), 1);
        kwr::RegisterModuleResources();
        ASSERT_TRUE(theApp.InitInstance());
    }
    void TearDown() override {
        theApp.ExitInstance();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::string m_dir;
};

[[maybe_unused]] const auto* g_environment =
    ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

} // namespace
