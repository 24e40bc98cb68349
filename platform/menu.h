// Menus and command-user-interface updates.
//
// A menu handle names a menu object held by the platform: its items (command id, text, flags) and
// the sub-menus of its popups. CMenu is a thin owner of such a handle, as on the original
// platform: destroying a CMenu that still owns its handle destroys the menu tree, and
// CMenu::FromHandle gives a wrapper that the menu itself owns (so it is never deleted by the
// caller). Before a popup is shown (OpenPopup(), used by the test driver for a person opening a
// menu), every item's ON_UPDATE_COMMAND_UI handler runs through a CCmdUI, which may grey, check
// or rename it.
#pragma once

#include "platform/cstring.h"
#include "platform/ctrl_types.h"
#include "platform/win_types.h"

#include <functional>

class CWnd;
class CCmdTarget;

class PLATFORM_API CMenu {
public:
    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU menu);
    static CMenu* FromHandlePermanent(HMENU menu) { return FromHandle(menu); }
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Builds the menu from the menu resource of that id; FALSE when there is none.
    BOOL LoadMenu(UINT resourceId);
    BOOL LoadMenu(LPCTSTR resourceName);
    BOOL DestroyMenu();

    UINT GetMenuItemCount() const;
    // The command id of the item at pos: 0 for a separator, -1 for a popup or a bad position.
    UINT GetMenuItemID(int pos) const;
    UINT GetMenuState(UINT idOrPos, UINT flags) const;
    int GetMenuString(UINT idOrPos, LPTSTR buffer, int maxCount, UINT flags) const;
    int GetMenuString(UINT idOrPos, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int pos) const;

    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCTSTR text = nullptr);
    // Removes the item; a popup's sub-menu stays alive (its handle is still valid).
    BOOL RemoveMenu(UINT position, UINT flags);
    // Removes the item and destroys a popup's sub-menu.
    BOOL DeleteMenu(UINT position, UINT flags);
    UINT EnableMenuItem(UINT idOrPos, UINT enable);
    UINT CheckMenuItem(UINT idOrPos, UINT check);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    BOOL SetDefaultItem(UINT, BOOL = FALSE) { return TRUE; }
    // A shortcut menu: answers the command the popup handler picks (see SetPopupMenuHandler),
    // or 0; with TPM_RETURNCMD the command is returned, otherwise it is sent to owner.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};

// Answers which command a person picks in a shortcut menu (0 = dismissed). Tests install one;
// by default every shortcut menu is dismissed.
namespace platform {
using PopupMenuHandler = std::function<UINT(CMenu* menu)>;
PLATFORM_API PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler);
// Runs the update handlers of every item of the popup with target as the command target, as the
// framework does before it shows a popup; with disableIfNoHandler an item whose command has
// neither an update handler nor a command handler is greyed.
PLATFORM_API void UpdateMenuCommandUI(CMenu* popup, CCmdTarget* target,
                                      bool disableIfNoHandler = false);
// Finds the item with that command anywhere in the menu tree: the menu holding it and its
// position, or false.
PLATFORM_API bool FindMenuCommand(CMenu* menu, UINT id, CMenu** holder, int* pos);
} // namespace platform

// The object an ON_UPDATE_COMMAND_UI handler receives.
class PLATFORM_API CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;
    CMenu* m_pParentMenu = nullptr;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCTSTR text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Asks target for the update handler of m_nID; answers whether one ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
