// Opening and closing the configuration window: the PlugInit, PlugShow and PlugExit exports
// (declared in plugin/plugin_exports.h) and CPlugApp::CreateMainWindow / CloseMainWindow.
//
// The window is made by the single-document machinery from the run-time classes of the window
// layer (document, frame, view). One window at a time: a second PlugInit while it exists shows
// "already run" and changes nothing.
#pragma once

#include "plugin/plugin_exports.h"

// Icon resource of the module (window and About box).
constexpr unsigned kModuleIconId = 229;
