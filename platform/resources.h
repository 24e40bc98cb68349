// Resources as data: dialog templates, menus, icons and the string table.
//
// A module's resource files are plain text (one dialog template per file, a menu per file, string
// and icon lists). Its build embeds them into a generated source that hands them to
// RegisterResourceBlobs() when the module is loaded, so nothing is looked up on disk. Registration
// parses the texts at once: a malformed file is reported on stderr with its name and line and its
// resources are left out, while the rest of the module's resources stay usable.
//
// File format (one statement per line, '#' starts a comment line, texts in double quotes with the
// escapes \" \\ \n \t):
//
//   DIALOG <id> <x>,<y>,<cx>,<cy>           starts a dialog template (rectangle in dialog units)
//   STYLE <style>                          the dialog's style (default
//   WS_POPUP|WS_CAPTION|WS_SYSMENU) EXSTYLE <style>                        the dialog's extended
//   style CAPTION "<text>" FONT <size> "<face>" CONTROL <id> <kind> "<text>" <x>,<y>,<cx>,<cy>
//   [<style>] [EX <style>] ENTRY "<text>"                         an initial entry of the preceding
//   combo or list box
//
//   MENU <id>                              starts a menu; POPUP "<text>" ... END nest
//   ITEM <id> "<text>" [GRAYED] [CHECKED] [DISABLED]
//   SEPARATOR
//
//   STRING <id> "<text>"                   an entry of the string table
//   ICON <id> "<name>"                     an icon known by its id
//
// A style is names and numbers joined by '|' (e.g. ES_AUTOHSCROLL|WS_TABSTOP); "~NAME" removes a
// bit, which is how a control leaves out the WS_VISIBLE that every control gets by default
// (controls start as WS_CHILD|WS_VISIBLE). Control kinds: STATIC, BUTTON, EDIT, COMBOBOX, LISTBOX,
// LISTVIEW, IPADDRESS, DATETIME, TAB, ANIMATE, PROGRESS, SCROLLBAR, SPIN, HEADER, or any other
// word, taken as a registered window class name.
#pragma once

#include "platform/win_types.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct PLATFORM_API DialogControlTemplate {
    int id = -1;
    std::string kind; // upper-case kind word, or the class name of a custom control
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
    DWORD exStyle = 0;
    std::vector<std::string> entries;
};

struct PLATFORM_API DialogTemplate {
    UINT id = 0;
    std::string caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    int fontSize = 8;
    std::string fontFace = "MS Sans Serif";
    std::vector<DialogControlTemplate> controls;
};

struct PLATFORM_API MenuItemTemplate {
    UINT id = 0;
    std::string text;
    UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    std::vector<MenuItemTemplate> children;
};

struct PLATFORM_API MenuTemplate {
    UINT id = 0;
    std::vector<MenuItemTemplate> items;
};

struct PLATFORM_API IconResource {
    UINT id = 0;
    std::string name;
};

// Everything one resource text declares.
struct PLATFORM_API ResourceSet {
    std::vector<DialogTemplate> dialogs;
    std::vector<MenuTemplate> menus;
    std::vector<std::pair<UINT, std::string>> strings;
    std::vector<IconResource> icons;
};

// Parses one resource text. On failure returns false and puts "line N: reason" into *error.
PLATFORM_API bool ParseResourceText(const std::string& text, ResourceSet& out,
                                    std::string* error = nullptr);

// Parses a style expression such as "ES_AUTOHSCROLL|WS_TABSTOP|~WS_VISIBLE" starting from base.
PLATFORM_API bool ParseStyle(const std::string& expr, DWORD base, DWORD& out);

// One embedded resource file, as the build generates it.
struct ResourceBlob {
    const char* name; // the file's path below the module's resource folder, for messages
    const char* data;
    size_t size;
};

// Registers a module's embedded files (the table must outlive the registration). Registering the
// same table twice is harmless. Strings go into the string table at once.
PLATFORM_API void RegisterResourceBlobs(const ResourceBlob* blobs, size_t count);
// Forgets what a table registered (the module is being unloaded).
PLATFORM_API void UnregisterResourceBlobs(const ResourceBlob* blobs);
// Registers one resource text directly, e.g. a test's own template. Returns false (and reports) on
// a parse error. Later registrations of an id replace earlier ones.
PLATFORM_API bool RegisterResourceText(const std::string& text, const std::string& name = "text");

PLATFORM_API const DialogTemplate* FindDialogTemplate(UINT id);
PLATFORM_API const MenuTemplate* FindMenuTemplate(UINT id);
PLATFORM_API const IconResource* FindIconResource(UINT id);
// A registered string by id, or nullptr.
PLATFORM_API const std::string* FindResourceString(UINT id);

// Dialog units to pixels. The mapping is fixed (the dialog font is not measured): x * 6 / 4 and
// y * 13 / 8, i.e. an average character 6 pixels wide and 13 pixels high.
inline int DialogUnitsToPixelsX(int x) {
    return x * 6 / 4;
}
inline int DialogUnitsToPixelsY(int y) {
    return y * 13 / 8;
}

} // namespace platform
