#include "ui_test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/resources.h"
#include "plugin/plugin_app.h"
#include "resources/module_resources.h"

namespace uitest {

void RegisterTemplate(const std::string& text) {
    ASSERT_TRUE(platform::RegisterResourceText(text, "test"));
}

HostDialog::HostDialog(UINT templateId) {
    Create(templateId, nullptr);
}

HostDialog::~HostDialog() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL HostDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    return TRUE;
}

namespace {
// Starts the module's application object (the SNMP layer) the way the loader would, in a
// private settings folder, and stops it at the end.
class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kwr-ui-test-XXXXXX").string();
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

[[maybe_unused]] const auto* g_env = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);
} // namespace

} // namespace uitest
