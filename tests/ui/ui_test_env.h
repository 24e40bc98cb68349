// Shared set-up of the window tests: a small host dialog for control tests (the module's
// application object comes with kwr_test_module_env).
#pragma once

#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/test_driver.h"

namespace uitest {

// Registers a dialog template from resource text (the test's own ids, 9000 and up).
void RegisterTemplate(const std::string& text);

// A modeless, visible top-level dialog made from a template, destroyed with the object.
class HostDialog : public CDialog {
public:
    explicit HostDialog(UINT templateId);
    ~HostDialog() override;
    BOOL OnInitDialog() override;
};

} // namespace uitest
