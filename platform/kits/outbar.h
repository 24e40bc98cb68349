// The shortcut-bar kit: folders of items with an image, a text and a data value; one folder is
// open at a time.
//
// The bar tells its owner (GetOwner(), by default the parent) what a person does with message
// WM_OUTBAR_NOTIFY (0x7FA): wParam is the code, lParam points to an XT_OUTBAR_INFO record. The
// owner answers 1 to let the bar go on; any other answer stops the action. Folder changes ask
// first (OBN_XT_FOLDERCHANGE) whether they come from code or from a click; removals ask first
// (OBN_XT_DELETEITEM, OBN_XT_DELETEFOLDER), including the removals of everything when the bar's
// window is destroyed (one question per item, then one per folder).
#pragma once

#include "platform/controls.h"

#include <vector>

#define WM_OUTBAR_NOTIFY 0x07FA

// Notification codes.
#define OBN_XT_ITEMCLICK 1
#define OBN_XT_ONLABELENDEDIT 2
#define OBN_XT_ONGROUPENDEDIT 3
#define OBN_XT_DRAGITEM 4
#define OBN_XT_FOLDERCHANGE 5
#define OBN_XT_ITEMHOVER 6
#define OBN_XT_DELETEITEM 7
#define OBN_XT_DELETEFOLDER 8
#define OBN_XT_BEGINDRAG 9

// Image-list kinds.
#define OBS_XT_SMALLICON 0x0001
#define OBS_XT_LARGEICON 0x0002
// Option flags of Create.
#define OBS_XT_EDITGROUPS 0x0004
#define OBS_XT_EDITITEMS 0x0008
#define OBS_XT_REMOVEGROUPS 0x0010
#define OBS_XT_REMOVEITEMS 0x0020
#define OBS_XT_ADDGROUPS 0x0040
#define OBS_XT_DRAGITEMS 0x0080
#define OBS_XT_ANIMATION 0x0100
#define OBS_XT_SELHIGHLIGHT 0x0200
#define OBS_XT_DEFAULT 0x00FC

// The record a notification points to.
struct XT_OUTBAR_INFO {
    int nIndex; // item index (item codes) or folder index (folder codes)
    int nDragFrom;
    int nDragTo;
    LPCTSTR lpszText; // the item's or folder's text
    BOOL bFolder;     // the record is about a folder
};

class PLATFORM_API CXTBarItem {
public:
    CXTBarItem(LPCTSTR name, int image, DWORD_PTR data)
        : m_strName(name ? name : ""), m_nImage(image), m_dwData(data) {}
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetName(LPCTSTR name) { m_strName = name ? name : ""; }
    const CString& GetName() const { return m_strName; }
    int GetIndex() const { return m_nImage; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR data) { m_dwData = data; }

private:
    CString m_strName;
    int m_nImage;
    DWORD_PTR m_dwData;
    bool m_bEnabled = true;
};

class PLATFORM_API CXTOutBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CXTOutBarCtrl)
public:
    CXTOutBarCtrl();
    ~CXTOutBarCtrl() override;

    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        DWORD flags = OBS_XT_DEFAULT);
    DWORD GetFlag() const { return m_dwFlags; }
    CImageList* SetImageList(CImageList* list, DWORD kind);
    CImageList* GetImageList(DWORD kind) const;
    void SetBackColor(COLORREF color) { m_backColor = color; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    COLORREF GetBackColor() const { return m_backColor; }
    COLORREF GetTextColor() const { return m_textColor; }

    int AddFolder(LPCTSTR text, DWORD_PTR data);
    // Asks the owner (OBN_XT_DELETEFOLDER) and removes the folder and its items when allowed.
    BOOL RemoveFolder(int folder);
    int GetFolderCount() const { return static_cast<int>(m_folders.size()); }
    CString GetFolderText(int folder) const;
    DWORD_PTR GetFolderData(int folder) const;
    // Asks the owner (OBN_XT_FOLDERCHANGE) first; nothing changes when it refuses.
    void SetSelFolder(int folder);
    int GetSelFolder() const { return m_selFolder; }

    // A position past the end appends; answers the item's position.
    int InsertItem(int folder, int index, LPCTSTR text, int image = -1, DWORD_PTR data = 0);
    // Asks the owner (OBN_XT_DELETEITEM) and removes the item when allowed.
    BOOL RemoveItem(int folder, int index);
    BOOL RemoveItem(int index) { return RemoveItem(m_selFolder, index); }
    int GetItemCount() const { return GetItemCount(m_selFolder); }
    int GetItemCount(int folder) const;
    CString GetItemText(int index) const { return GetItemText(m_selFolder, index); }
    CString GetItemText(int folder, int index) const;
    void SetItemText(int index, LPCTSTR text) { SetItemText(m_selFolder, index, text); }
    void SetItemText(int folder, int index, LPCTSTR text);
    DWORD_PTR GetItemData(int index) const { return GetItemData(m_selFolder, index); }
    DWORD_PTR GetItemData(int folder, int index) const;
    int GetItemImage(int folder, int index) const;
    CXTBarItem* GetBarFolderListItem(int folder, int index) const;

    // What a person does: a click on a folder's button, a click on an item (which opens its
    // folder first). Answers whether the click was taken (a disabled item or a hidden or
    // disabled bar refuses it).
    BOOL ClickFolder(int folder);
    BOOL ClickItem(int folder, int index);

    afx_msg void OnDestroy();

protected:
    struct Folder {
        CString text;
        DWORD_PTR data = 0;
        std::vector<CXTBarItem*> items;
    };
    LRESULT Notify(int code, int index, LPCTSTR text, BOOL folder);

    std::vector<Folder> m_folders;
    int m_selFolder = -1;
    DWORD m_dwFlags = OBS_XT_DEFAULT;
    COLORREF m_backColor = 0;
    COLORREF m_textColor = 0xFFFFFF;
    CImageList* m_smallImages = nullptr;
    CImageList* m_largeImages = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The bar's in-place label editor (labels are never edited without a screen).
class PLATFORM_API CXTEditItem : public CEdit {
    DECLARE_DYNAMIC(CXTEditItem)
public:
    CXTEditItem() = default;
};

// A double-buffered device context: here simply a device context.
class PLATFORM_API CXTMemDC : public CDC {
public:
    CXTMemDC(CDC* dc, const CRect& rect, COLORREF back = 0) : m_pDC(dc), m_rect(rect) {
        (void)back;
    }
    CDC* m_pDC;
    CRect m_rect;
};
