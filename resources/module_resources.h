// The module's embedded resources (dialog templates, menus, strings, icons).
#pragma once

namespace kwr {
// Registers the embedded resources with the platform. Loading the module does this already; a
// test that links the resource layer statically calls it itself. Calling it again is harmless.
void RegisterModuleResources();
} // namespace kwr
