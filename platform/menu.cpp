/*
 * Implements menus as heap trees of MenuData, each holding its entries and an embedded CMenu
 * wrapper, with the MenuData address serving as the HMENU. Every handle is checked against a set
 * of live menus, so a stale or foreign handle makes the public methods fail. Locate turns a
 * position or command into the holding menu and index, and most edits go through it. Nothing is
 * shown on screen: TrackPopupMenu refreshes the command UI, lets a replaceable handler pick a
 * command, and either returns it or sends it to the owner as WM_COMMAND.
 */
#include "platform/menu.h"

#include "platform/resources.h"
#include "platform/wnd.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

struct MenuData;

// One menu entry; sub is set only for popups, and DestroyTree on the holding menu destroys that
// sub-menu along with it.
struct MenuEntry {
    UINT id = 0;
    std::string text;
    UINT flags = 0; // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED
    MenuData* sub = nullptr;
};

// One menu. Its handle is its address; the set below tells live handles from stale ones.
struct MenuData {
    std::vector<MenuEntry> entries;
    CMenu wrapper; // what FromHandle hands out
};

std::set<MenuData*>& LiveMenus() {
    // Allocated once and never freed, so handle checks keep working from destructors that run at
    // program shutdown.
    static std::set<MenuData*>* live = new std::set<MenuData*>;
    return *live;
}

// A handle counts only while its MenuData is registered; null, foreign and destroyed handles all
// give null.
MenuData* Data(HMENU h) {
    auto* d = reinterpret_cast<MenuData*>(h);
    return d && LiveMenus().count(d) ? d : nullptr;
}

HMENU Handle(MenuData* d) {
    return reinterpret_cast<HMENU>(d);
}

MenuData* NewMenu() {
    auto* d = new MenuData;
    LiveMenus().insert(d);
    // The wrapper carries the new menu's own handle, so FromHandle and GetSubMenu can hand it out
    // at once.
    d->wrapper.m_hMenu = Handle(d);
    return d;
}

void DestroyTree(MenuData* d) {
    if (!d || !LiveMenus().count(d))
        return;
    // The menu leaves the live set before its children are visited, so reaching the same menu
    // again, even through a shared sub-menu, finds it gone and returns.
    LiveMenus().erase(d);
    for (auto& e : d->entries)
        DestroyTree(e.sub);
    d->wrapper.m_hMenu = nullptr; // the wrapper must not destroy again
    delete d;
}

MenuData* Build(const std::vector<platform::MenuItemTemplate>& items) {
    MenuData* d = NewMenu();
    for (const auto& t : items) {
        MenuEntry e;
        e.id = t.id;
        e.text = t.text;
        e.flags = t.flags;
        // Each MF_POPUP template item recurses into its children, so every sub-menu of the tree is
        // registered as live.
        if (t.flags & MF_POPUP)
            e.sub = Build(t.children);
        d->entries.push_back(e);
    }
    return d;
}

// Resolves a position or command to the menu holding it and the index there. A command is
// searched in sub-menus too, as the system does.
bool Locate(MenuData* d, UINT idOrPos, UINT flags, MenuData** holder, int* index) {
    if (!d)
        return false;
    // By position only this menu's own entries count, and the position must be below their count.
    if (flags & MF_BYPOSITION) {
        if (idOrPos >= d->entries.size())
            return false;
        *holder = d;
        *index = static_cast<int>(idOrPos);
        return true;
    }
    // By command this menu's own entries are searched first, skipping popups and separators, then
    // each sub-menu depth-first; the first match wins, so an id 5 at the top level is found before
    // an id 5 inside a sub-menu.
    for (size_t i = 0; i < d->entries.size(); ++i) {
        const MenuEntry& e = d->entries[i];
        if (!(e.flags & (MF_POPUP | MF_SEPARATOR)) && e.id == idOrPos) {
            *holder = d;
            *index = static_cast<int>(i);
            return true;
        }
    }
    for (auto& e : d->entries)
        if (e.sub && Locate(e.sub, idOrPos, flags, holder, index))
            return true;
    return false;
}

MenuEntry MakeEntry(UINT flags, UINT_PTR idNewItem, LPCTSTR text) {
    MenuEntry e;
    // Only the five stored flag bits survive; lookup bits such as MF_BYPOSITION are dropped.
    e.flags = flags & (MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // For a popup the id argument carries the sub-menu's handle; a handle that is not live leaves
    // sub null.
    if (flags & MF_POPUP)
        e.sub = Data(reinterpret_cast<HMENU>(idNewItem));
    else
        e.id = static_cast<UINT>(idNewItem);
    if (text && !(flags & MF_SEPARATOR))
        e.text = text;
    return e;
}

platform::PopupMenuHandler& PopupHandler() {
    static platform::PopupMenuHandler h;
    return h;
}

} // namespace

CMenu::~CMenu() {
    // Wrappers owned by a menu are cleared before the menu goes; an owning CMenu destroys its tree.
    MenuData* d = Data(m_hMenu);
    // A CMenu that took a handle through Attach therefore destroys that menu when it goes; Detach
    // first to keep the menu.
    if (d && &d->wrapper != this)
        DestroyTree(d);
}

CMenu* CMenu::FromHandle(HMENU menu) {
    MenuData* d = Data(menu);
    // The answer is the menu's embedded wrapper, so it lives exactly as long as the menu and is
    // never deleted by the caller.
    return d ? &d->wrapper : nullptr;
}

BOOL CMenu::Attach(HMENU menu) {
    if (!Data(menu))
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() {
    m_hMenu = Handle(NewMenu());
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
    return CreateMenu();
}

BOOL CMenu::LoadMenu(UINT resourceId) {
    const platform::MenuTemplate* t = platform::FindMenuTemplate(resourceId);
    if (!t)
        return FALSE;
    m_hMenu = Handle(Build(t->items));
    return TRUE;
}

BOOL CMenu::LoadMenu(LPCTSTR resourceName) {
    // Only integer resource ids resolve; named resources fail.
    if (IS_INTRESOURCE(resourceName))
        return LoadMenu(static_cast<UINT>(reinterpret_cast<UINT_PTR>(resourceName)));
    return FALSE;
}

BOOL CMenu::DestroyMenu() {
    MenuData* d = Data(m_hMenu);
    if (!d)
        return FALSE;
    // Through the embedded wrapper, DestroyTree deletes this very object along with the menu, so
    // nothing after the call touches members.
    if (&d->wrapper == this) {
        DestroyTree(d);
        return TRUE;
    }
    // For any other CMenu the handle is cleared first, so its destructor later finds nothing to
    // destroy.
    m_hMenu = nullptr;
    DestroyTree(d);
    return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
    MenuData* d = Data(m_hMenu);
    return d ? static_cast<UINT>(d->entries.size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int pos) const {
    MenuData* d = Data(m_hMenu);
    if (!d || pos < 0 || pos >= static_cast<int>(d->entries.size()))
        return static_cast<UINT>(-1);
    const MenuEntry& e = d->entries[static_cast<size_t>(pos)];
    // Popups answer -1 and separators 0, which UpdateMenuCommandUI relies on to skip them.
    if (e.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    if (e.flags & MF_SEPARATOR)
        return 0;
    return e.id;
}

UINT CMenu::GetMenuState(UINT idOrPos, UINT flags) const {
    MenuData* holder = nullptr;
    int index = 0;
    if (!Locate(Data(m_hMenu), idOrPos, flags, &holder, &index))
        return static_cast<UINT>(-1);
    const MenuEntry& e = holder->entries[static_cast<size_t>(index)];
    UINT state = e.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
    // The sub-menu's entry count goes into bits 8 and up: a popup with 3 entries answers MF_POPUP
    // | 0x300.
    if (e.sub)
        state |= (static_cast<UINT>(e.sub->entries.size()) << 8);
    return state;
}

int CMenu::GetMenuString(UINT idOrPos, LPTSTR buffer, int maxCount, UINT flags) const {
    CString text;
    int n = GetMenuString(idOrPos, text, flags);
    // With no buffer or a non-positive size the full length is answered; otherwise at most
    // maxCount - 1 characters are copied and terminated, so "Open" into a buffer of 3 gives "Op"
    // and answers 2.
    if (!buffer || maxCount <= 0)
        return n;
    int copy = n < maxCount - 1 ? n : maxCount - 1;
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(copy));
    buffer[copy] = '\0';
    return copy;
}

int CMenu::GetMenuString(UINT idOrPos, CString& text, UINT flags) const {
    MenuData* holder = nullptr;
    int index = 0;
    text.Empty();
    if (!Locate(Data(m_hMenu), idOrPos, flags, &holder, &index))
        return 0;
    text = holder->entries[static_cast<size_t>(index)].text.c_str();
    return text.GetLength();
}

CMenu* CMenu::GetSubMenu(int pos) const {
    MenuData* d = Data(m_hMenu);
    if (!d || pos < 0 || pos >= static_cast<int>(d->entries.size()))
        return nullptr;
    MenuData* sub = d->entries[static_cast<size_t>(pos)].sub;
    return sub ? &sub->wrapper : nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR text) {
    MenuData* d = Data(m_hMenu);
    if (!d)
        return FALSE;
    d->entries.push_back(MakeEntry(flags, idNewItem, text));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCTSTR text) {
    MenuData* d = Data(m_hMenu);
    if (!d)
        return FALSE;
    MenuData* holder = d;
    int index = static_cast<int>(d->entries.size());
    // A position past the end, or a command that is not there, appends.
    if (position != static_cast<UINT>(-1) && !Locate(d, position, flags, &holder, &index)) {
        holder = d;
        index = static_cast<int>(d->entries.size());
    }
    // The new entry goes before the located one, inside whichever menu holds it, so a command
    // found in a sub-menu puts the new entry in that sub-menu.
    holder->entries.insert(holder->entries.begin() + index, MakeEntry(flags, idNewItem, text));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCTSTR text) {
    MenuData* holder = nullptr;
    int index = 0;
    if (!Locate(Data(m_hMenu), position, flags, &holder, &index))
        return FALSE;
    MenuEntry& e = holder->entries[static_cast<size_t>(index)];
    MenuEntry next = MakeEntry(flags, idNewItem, text);
    // Renaming a popup keeps its sub-menu when the caller passes the same handle.
    if (e.sub && next.sub != e.sub && !(flags & MF_POPUP))
        DestroyTree(e.sub);
    // The whole entry is replaced, so any flag not passed in is lost; CCmdUI::SetText carries the
    // old state bits over for this reason.
    e = next;
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    MenuData* holder = nullptr;
    int index = 0;
    if (!Locate(Data(m_hMenu), position, flags, &holder, &index))
        return FALSE;
    // The sub-menu stays alive, so a handle fetched earlier with GetSubMenu still works;
    // DeleteMenu is the variant that destroys it.
    holder->entries.erase(holder->entries.begin() + index);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    MenuData* holder = nullptr;
    int index = 0;
    if (!Locate(Data(m_hMenu), position, flags, &holder, &index))
        return FALSE;
    MenuData* sub = holder->entries[static_cast<size_t>(index)].sub;
    holder->entries.erase(holder->entries.begin() + index);
    DestroyTree(sub);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT idOrPos, UINT enable) {
    MenuData* holder = nullptr;
    int index = 0;
    // Only MF_BYPOSITION is passed on as the lookup mode; MF_ENABLED is zero, so enabling clears
    // both grey and disabled bits, and the previous bits are answered.
    if (!Locate(Data(m_hMenu), idOrPos, enable & MF_BYPOSITION, &holder, &index))
        return static_cast<UINT>(-1);
    MenuEntry& e = holder->entries[static_cast<size_t>(index)];
    UINT old = e.flags & (MF_GRAYED | MF_DISABLED);
    e.flags = (e.flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) |
              (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT idOrPos, UINT check) {
    MenuData* holder = nullptr;
    int index = 0;
    if (!Locate(Data(m_hMenu), idOrPos, check & MF_BYPOSITION, &holder, &index))
        return static_cast<UINT>(-1);
    MenuEntry& e = holder->entries[static_cast<size_t>(index)];
    UINT old = e.flags & MF_CHECKED;
    e.flags = (e.flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    return old;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    // The range is inclusive; ids or positions not found are skipped and TRUE is answered
    // regardless.
    for (UINT i = first; i <= last; ++i)
        CheckMenuItem(i, (flags & MF_BYPOSITION) | (i == item ? MF_CHECKED : MF_UNCHECKED));
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int, int, CWnd* owner, LPCRECT) {
    // The command-UI pass runs first, so the greyed state checked below is current.
    if (owner)
        platform::UpdateMenuCommandUI(this, owner);
    // Without a handler no command is picked, as if the menu were dismissed.
    UINT cmd = PopupHandler() ? PopupHandler()(this) : 0;
    if (cmd != 0) {
        MenuData* holder = nullptr;
        int index = 0;
        // A greyed or missing command cannot be picked.
        if (!Locate(Data(m_hMenu), cmd, MF_BYCOMMAND, &holder, &index) ||
            (holder->entries[static_cast<size_t>(index)].flags & (MF_GRAYED | MF_DISABLED)))
            cmd = 0;
    }
    // With TPM_RETURNCMD the command is answered and not sent; otherwise the owner gets WM_COMMAND
    // synchronously and the answer is only whether something was picked.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(cmd);
    if (cmd != 0 && owner)
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
    return cmd != 0;
}

namespace platform {

PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler) {
    // Answers the previous handler so a caller can put it back.
    PopupMenuHandler old = PopupHandler();
    PopupHandler() = std::move(handler);
    return old;
}

void UpdateMenuCommandUI(CMenu* popup, CCmdTarget* target, bool disableIfNoHandler) {
    if (!popup || !target)
        return;
    UINT count = popup->GetMenuItemCount();
    if (count == static_cast<UINT>(-1))
        return;
    CCmdUI ui;
    ui.m_pMenu = popup;
    ui.m_nIndexMax = count;
    // The count is read again on each pass because an update handler may add or remove entries;
    // only the top level is updated.
    for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
        UINT id = popup->GetMenuItemID(static_cast<int>(i));
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        ui.m_nIndex = i;
        ui.m_nID = id;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

bool FindMenuCommand(CMenu* menu, UINT id, CMenu** holder, int* pos) {
    MenuData* h = nullptr;
    int index = 0;
    if (!menu || !Locate(Data(menu->m_hMenu), id, MF_BYCOMMAND, &h, &index))
        return false;
    // holder gets the wrapper of the menu that actually holds the command, which may be a
    // sub-menu.
    if (holder)
        *holder = &h->wrapper;
    if (pos)
        *pos = index;
    return true;
}

} // namespace platform

void CCmdUI::Enable(BOOL on) {
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    else if (m_pOther)
        m_pOther->EnableWindow(on);
    // Recorded so DoUpdate can tell that an update handler already decided the enabled state.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
    // Any nonzero check marks a menu entry; a window receives the value as given.
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CCmdUI::SetRadio(BOOL on) {
    // No radio mark is kept, so this is a plain check.
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pMenu) {
        UINT id = m_pMenu->GetMenuItemID(static_cast<int>(m_nIndex));
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        // The entry is rewritten as a string entry with the same id, keeping its grey, disabled
        // and checked bits, since ModifyMenu replaces every flag.
        m_pMenu->ModifyMenu(
            m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
            id, text);
    } else if (m_pOther) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // The fallback runs only when no update handler took the command, the caller asked for
    // disabling and no handler called Enable.
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        // Greyed unless some target in the route handles the command itself.
        AFX_CMDHANDLERINFO info{};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    // Answers whether an update handler took the command, not the resulting enabled state.
    return handled;
}
