/*
 * A folder-and-item bar control kept as data: folders hold heap-allocated items that the control
 * owns and deletes on removal, on window destruction and in the destructor. Removing folders or
 * items and changing the selected folder first ask the owner window with WM_OUTBAR_NOTIFY and go
 * ahead only on the answer 1; with no owner window Notify answers 1 itself, so changes go through.
 * ClickFolder and ClickItem act like a user's click and do nothing unless the control is visible
 * and enabled. Image lists are only borrowed.
 */
#include "platform/kits/outbar.h"

IMPLEMENT_DYNAMIC(CXTOutBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CXTEditItem, CEdit)

BEGIN_MESSAGE_MAP(CXTOutBarCtrl, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTOutBarCtrl::CXTOutBarCtrl() = default;

// Destroying the window first lets OnDestroy send its deletion notices while the owner can still
// receive them; the loop then frees any items still held, such as those of a control whose window
// was never created.
CXTOutBarCtrl::~CXTOutBarCtrl() {
    if (IsWindow())
        DestroyWindow();
    for (Folder& f : m_folders)
        for (CXTBarItem* item : f.items)
            delete item;
}

BOOL CXTOutBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD flags) {
    m_dwFlags = flags;
    // WS_CHILD is always added; the flags are only stored.
    return CWnd::Create("XTOutBarCtrl", "", style | WS_CHILD, rect, parent, id);
}

CImageList* CXTOutBarCtrl::SetImageList(CImageList* list, DWORD kind) {
    // Any kind other than OBS_XT_LARGEICON selects the small list; the previous list is returned
    // and never deleted.
    CImageList*& slot = kind == OBS_XT_LARGEICON ? m_largeImages : m_smallImages;
    CImageList* old = slot;
    slot = list;
    return old;
}

CImageList* CXTOutBarCtrl::GetImageList(DWORD kind) const {
    return kind == OBS_XT_LARGEICON ? m_largeImages : m_smallImages;
}

LRESULT CXTOutBarCtrl::Notify(int code, int index, LPCTSTR text, BOOL folder) {
    CWnd* owner = GetOwner();
    if (!owner || !owner->IsWindow())
        return 1;
    // info lives on the stack, so the owner may read it only while SendMessage runs.
    XT_OUTBAR_INFO info{index, 0, 0, text, folder};
    return owner->SendMessage(WM_OUTBAR_NOTIFY, static_cast<WPARAM>(code),
                              reinterpret_cast<LPARAM>(&info));
}

int CXTOutBarCtrl::AddFolder(LPCTSTR text, DWORD_PTR data) {
    Folder f;
    // A null text becomes empty; the folder goes last and the selection is untouched.
    f.text = text ? text : "";
    f.data = data;
    m_folders.push_back(f);
    return static_cast<int>(m_folders.size()) - 1;
}

BOOL CXTOutBarCtrl::RemoveFolder(int folder) {
    if (folder < 0 || folder >= GetFolderCount())
        return FALSE;
    CString text = m_folders[static_cast<size_t>(folder)].text;
    if (Notify(OBN_XT_DELETEFOLDER, folder, text, TRUE) != 1)
        return FALSE;
    for (CXTBarItem* item : m_folders[static_cast<size_t>(folder)].items)
        delete item;
    m_folders.erase(m_folders.begin() + folder);
    // Keeps the selection on the same folder where it can. With three folders and 2 selected,
    // removing 2 selects 1 and removing 0 also gives 1; removing the only folder leaves -1.
    if (m_selFolder >= GetFolderCount())
        m_selFolder = GetFolderCount() - 1;
    else if (m_selFolder > folder)
        --m_selFolder;
    return TRUE;
}

CString CXTOutBarCtrl::GetFolderText(int folder) const {
    return folder >= 0 && folder < GetFolderCount() ? m_folders[static_cast<size_t>(folder)].text
                                                    : CString();
}

DWORD_PTR CXTOutBarCtrl::GetFolderData(int folder) const {
    return folder >= 0 && folder < GetFolderCount() ? m_folders[static_cast<size_t>(folder)].data
                                                    : 0;
}

void CXTOutBarCtrl::SetSelFolder(int folder) {
    if (folder < 0 || folder >= GetFolderCount())
        return;
    if (Notify(OBN_XT_FOLDERCHANGE, folder, m_folders[static_cast<size_t>(folder)].text, TRUE) != 1)
        return;
    m_selFolder = folder;
}

int CXTOutBarCtrl::InsertItem(int folder, int index, LPCTSTR text, int image, DWORD_PTR data) {
    if (folder < 0 || folder >= GetFolderCount())
        return -1;
    auto& items = m_folders[static_cast<size_t>(folder)].items;
    // A negative index or one past the end appends: with three items, -1 gives 3, which is
    // returned.
    if (index < 0 || index > static_cast<int>(items.size()))
        index = static_cast<int>(items.size());
    items.insert(items.begin() + index, new CXTBarItem(text, image, data));
    return index;
}

BOOL CXTOutBarCtrl::RemoveItem(int folder, int index) {
    CXTBarItem* item = GetBarFolderListItem(folder, index);
    if (!item)
        return FALSE;
    // The notice carries the item's index within its folder, not the folder index.
    if (Notify(OBN_XT_DELETEITEM, index, item->GetName(), FALSE) != 1)
        return FALSE;
    auto& items = m_folders[static_cast<size_t>(folder)].items;
    delete items[static_cast<size_t>(index)];
    items.erase(items.begin() + index);
    return TRUE;
}

int CXTOutBarCtrl::GetItemCount(int folder) const {
    return folder >= 0 && folder < GetFolderCount()
               ? static_cast<int>(m_folders[static_cast<size_t>(folder)].items.size())
               : 0;
}

CString CXTOutBarCtrl::GetItemText(int folder, int index) const {
    CXTBarItem* item = GetBarFolderListItem(folder, index);
    return item ? item->GetName() : CString();
}

void CXTOutBarCtrl::SetItemText(int folder, int index, LPCTSTR text) {
    if (CXTBarItem* item = GetBarFolderListItem(folder, index))
        item->SetName(text);
}

DWORD_PTR CXTOutBarCtrl::GetItemData(int folder, int index) const {
    CXTBarItem* item = GetBarFolderListItem(folder, index);
    return item ? item->GetData() : 0;
}

int CXTOutBarCtrl::GetItemImage(int folder, int index) const {
    CXTBarItem* item = GetBarFolderListItem(folder, index);
    return item ? item->GetIndex() : -1;
}

CXTBarItem* CXTOutBarCtrl::GetBarFolderListItem(int folder, int index) const {
    if (folder < 0 || folder >= GetFolderCount())
        return nullptr;
    const auto& items = m_folders[static_cast<size_t>(folder)].items;
    if (index < 0 || index >= static_cast<int>(items.size()))
        return nullptr;
    return items[static_cast<size_t>(index)];
}

BOOL CXTOutBarCtrl::ClickFolder(int folder) {
    if (!IsWindowVisible() || !IsWindowEnabled() || folder < 0 || folder >= GetFolderCount())
        return FALSE;
    if (folder != m_selFolder)
        SetSelFolder(folder);
    // FALSE when the owner refused the change, which stops ClickItem too.
    return m_selFolder == folder;
}

BOOL CXTOutBarCtrl::ClickItem(int folder, int index) {
    if (!IsWindowVisible() || !IsWindowEnabled())
        return FALSE;
    if (folder != m_selFolder && !ClickFolder(folder))
        return FALSE;
    CXTBarItem* item = GetBarFolderListItem(folder, index);
    if (!item || !item->IsEnabled())
        return FALSE;
    // The text travels in a copy: the owner's handler may change or remove the item.
    CString text = item->GetName();
    Notify(OBN_XT_ITEMCLICK, index, text, FALSE);
    return TRUE;
}

void CXTOutBarCtrl::OnDestroy() {
    // Everything goes; the owner is asked once per item and once per folder, as for any removal.
    for (int f = 0; f < GetFolderCount(); ++f) {
        auto& items = m_folders[static_cast<size_t>(f)].items;
        // Items go last first, then folders last first; replies are ignored, so nothing can be
        // refused during destruction.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            CString text = items[static_cast<size_t>(i)]->GetName();
            Notify(OBN_XT_DELETEITEM, i, text, FALSE);
        }
    }
    for (int f = GetFolderCount() - 1; f >= 0; --f)
        Notify(OBN_XT_DELETEFOLDER, f, m_folders[static_cast<size_t>(f)].text, TRUE);
    for (Folder& f : m_folders)
        for (CXTBarItem* item : f.items)
            delete item;
    m_folders.clear();
    // -1 marks that no folder is selected once the list is empty.
    m_selFolder = -1;
    CWnd::OnDestroy();
}
