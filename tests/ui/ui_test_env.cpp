#include "ui_test_env.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/resources.h"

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

} // namespace uitest
