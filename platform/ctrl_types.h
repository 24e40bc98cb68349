// Control styles, control messages, notification codes and the records that travel with
// notifications. The values are the ones the module was written against, so code that tests
// bits or switches on codes behaves the same here.
#pragma once

#include "platform/win_types.h"

// ---- Static ----------------------------------------------------------------------------------
#define SS_LEFT 0x00000000L
// The values from SS_LEFT to SS_ETCHEDFRAME are types in one five-bit field, not separate flags.
// SS_OWNERDRAW (0x0D) holds the bits of SS_CENTER, SS_BLACKRECT and SS_GRAYFRAME, so (style &
// SS_CENTER) is also true for it. Compare (style & SS_TYPEMASK) with the type instead.
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
// The mask covers 0x00 to 0x1F. Every flag from SS_NOPREFIX up lies above it and may be ORed with
// any type.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L

// Notification codes are plain values to compare with ==, not bits.
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

// ---- Button ----------------------------------------------------------------------------------
#define BS_PUSHBUTTON 0x00000000L
// Button types fill the four bits of BS_TYPEMASK. BS_AUTOCHECKBOX (0x3) holds the bits of both
// BS_DEFPUSHBUTTON and BS_CHECKBOX, so mask before comparing.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
// BS_CENTER is BS_LEFT | BS_RIGHT and BS_VCENTER is BS_TOP | BS_BOTTOM, so each alignment is a
// two-bit field. Test left-only with (style & BS_CENTER) == BS_LEFT.
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

// The first three are values 0 to 2 of one check field. BST_PUSHED and BST_FOCUS are single bits
// above it, so one state word can hold a check value plus either bit.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// Dialog codes (WM_GETDLGCODE answers).
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// This shares 0x0004 with DLGC_WANTALLKEYS, so a bit test cannot tell the two apart.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// ---- Edit ------------------------------------------------------------------------------------
#define ES_LEFT 0x0000L
// ES_LEFT is zero, the default, and cannot be tested with &. ES_CENTER and ES_RIGHT use the two
// low bits.
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
// This is an alias, so both names yield one message number and a switch can carry a case for only
// one of them.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// ---- Combo box -------------------------------------------------------------------------------
#define CBS_SIMPLE 0x0001L
// These three are values of a two-bit field. CBS_DROPDOWNLIST (0x3) holds both other bits, so test
// (style & 0x3) == CBS_DROPDOWNLIST rather than style & CBS_DROPDOWN.
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

// CB_ERR and CB_ERRSPACE are negative, so an index result must be checked for < 0 before it is
// used.
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETDROPPEDSTATE 0x0157

// This notification is -1, while the other CBN_ codes count up from 1.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- List box (only what the combo box shares) -----------------------------------------------
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
// LB_ERR has the same value as CB_ERR.
#define LB_ERR (-1)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

// ---- Common controls: shared notification header ---------------------------------------------
#define NM_FIRST 0U
// NM_FIRST is 0U, so each NM_ code wraps around in unsigned arithmetic. NM_CLICK is 0U - 2, which
// is 0xFFFFFFFE with a 32-bit unsigned int.
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)

// ---- List view -------------------------------------------------------------------------------
#define LVS_ICON 0x0000
// View values fill the two-bit LVS_TYPEMASK field. LVS_LIST (3) holds LVS_REPORT's bit, so test
// (style & LVS_TYPEMASK) == LVS_REPORT.
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Extended styles are a separate word whose bits overlap the LVS_ ones (LVS_EX_CHECKBOXES 0x4
// equals LVS_SINGLESEL), so the two words must not be ORed together.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_DOUBLEBUFFER 0x00010000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
// The overlay and state-image parts are four-bit fields at bits 8 to 11 and 12 to 15.
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
// This shifts an index into the state-image field: index 2 gives 0x2000. Only indices 0 to 15 fit
// inside LVIS_STATEIMAGEMASK.
#define INDEXTOSTATEIMAGEMASK(i) ((UINT)(i) << 12)

// These bits go in LVITEM::mask and name the fields that carry meaning.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

// LVCFMT_JUSTIFYMASK selects the two-bit alignment field, and LVCFMT_LEFT is its zero value.
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

// Negative sentinels are passed where a column width is expected, so a real width is always >= 0.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

// The base wraps to 0U - 100U, and each code is the base minus an offset. For example,
// LVN_ITEMCHANGED equals 0U - 101U.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_KEYDOWN (LVN_FIRST - 55)

// List view messages are offsets from 0x1000.
#define LVM_FIRST 0x1000
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)

// ---- Header ----------------------------------------------------------------------------------
#define HDN_FIRST (0U - 300U)
// HDN_ITEMCLICK works out to 0U - 302U. The HDI_ bits that follow go in HDITEM::mask.
#define HDN_ITEMCLICK (HDN_FIRST - 2)
#define HDI_WIDTH 0x0001
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_IMAGE 0x0020
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_IMAGE 0x0800

// ---- Tab control -----------------------------------------------------------------------------
#define TCS_BOTTOM 0x0002
#define TCS_MULTILINE 0x0200
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
// Tab notifications count down from 0U - 550U. TCN_SELCHANGING lies one below TCN_SELCHANGE.
#define TCN_FIRST (0U - 550U)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

// ---- IP address control ----------------------------------------------------------------------
#define IPN_FIRST (0U - 860U)
#define IPN_FIELDCHANGED (IPN_FIRST - 0)
// IPM_ messages and the ACM_ messages below both start at WM_USER + 100, so IPM_CLEARADDRESS
// equals ACM_OPEN. Only the receiving control can tell them apart.
#define IPM_CLEARADDRESS (WM_USER + 100)
#define IPM_SETADDRESS (WM_USER + 101)
#define IPM_GETADDRESS (WM_USER + 102)
#define IPM_SETRANGE (WM_USER + 103)
#define IPM_SETFOCUS (WM_USER + 104)
#define IPM_ISBLANK (WM_USER + 105)
// Packs four bytes with b1 highest, so MAKEIPADDRESS(10, 0, 0, 1) is 0x0A000001. The arguments are
// not masked, so a value above 255 spills into the next byte.
#define MAKEIPADDRESS(b1, b2, b3, b4)                                                              \
    ((DWORD)(((DWORD)(b1) << 24) + ((DWORD)(b2) << 16) + ((DWORD)(b3) << 8) + ((DWORD)(b4))))
// FIRST_IPADDRESS(0x0A000001) is 10. The & 0xff keeps a single byte.
#define FIRST_IPADDRESS(x) ((BYTE)(((x) >> 24) & 0xff))
#define SECOND_IPADDRESS(x) ((BYTE)(((x) >> 16) & 0xff))
#define THIRD_IPADDRESS(x) ((BYTE)(((x) >> 8) & 0xff))
#define FOURTH_IPADDRESS(x) ((BYTE)((x)&0xff))

// ---- Date and time picker --------------------------------------------------------------------
#define DTS_UPDOWN 0x0001
// DTS_SHORTDATEFORMAT is zero, the default. DTS_TIMEFORMAT (0x9) holds the DTS_UPDOWN bit, so test
// it with equality, not a bare &.
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020
// GDT_VALID and GDT_NONE are values, and GDT_ERROR is -1.
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
#define DTN_FIRST (0U - 760U)
// This code lies one above its base, while the other notification codes here are base minus an
// offset.
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)

// ---- Animation, progress, scroll bar, spin ---------------------------------------------------
#define ACS_CENTER 0x0001
#define ACS_TRANSPARENT 0x0002
#define ACS_AUTOPLAY 0x0004
#define ACM_OPEN (WM_USER + 100)
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)

#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04

// SBS_HORZ is zero and so is the default orientation.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HORZ 0x0040

#define UDN_FIRST (0U - 721U)
// UDN_DELTAPOS works out to 0U - 722U.
#define UDN_DELTAPOS (UDN_FIRST - 1)

// ---- Status bar ------------------------------------------------------------------------------
#define SBARS_SIZEGRIP 0x0100
// SBT_NOBORDERS and SBT_POPOUT have the same values as SBPS_NOBORDERS and SBPS_POPOUT.
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
// These two lie above the low 16 bits used by the other SBPS_ values.
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000
#define ID_SEPARATOR 0

#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
// CBRS_ALIGN_ANY is 0x1000 | 0x2000 | 0x4000 | 0x8000, the OR of the four alignment bits.
#define CBRS_ALIGN_ANY 0xF000L
// Each side adds one more bit to its alignment bit. CBRS_TOP and CBRS_BOTTOM share 0x0800, so tell
// the sides apart by their CBRS_ALIGN_ bit.
#define CBRS_LEFT (CBRS_ALIGN_LEFT | 0x0008L)
#define CBRS_TOP (CBRS_ALIGN_TOP | 0x0800L)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | 0x0080L)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | 0x0800L)
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L

// ---- Image lists -----------------------------------------------------------------------------
#define ILC_MASK 0x0001
// Colour depths are whole values, not flags: ILC_COLOR24 (0x18) holds the bits of ILC_COLOR16 and
// ILC_COLOR8. ILC_MASK is a separate low bit.
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

// ---- Dialog template styles ------------------------------------------------------------------
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L

// Frame window styles.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// ---- Menus -----------------------------------------------------------------------------------
#define MF_INSERT 0x00000000L
// MF_INSERT, MF_BYCOMMAND, MF_ENABLED, MF_UNCHECKED and MF_STRING are zero and cannot be tested
// with &. MF_APPEND shares 0x100 with MF_OWNERDRAW, and MF_REMOVE shares 0x1000 with MF_DEFAULT.
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_OWNERDRAW 0x00000100L
#define MF_DEFAULT 0x00001000L
// MFS_GRAYED is MF_GRAYED | MF_DISABLED, so (state & MFS_GRAYED) is non-zero when either bit is
// set.
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_ENABLED MF_ENABLED
#define TPM_LEFTALIGN 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_RETURNCMD 0x0100L

// ---- Owner draw ------------------------------------------------------------------------------
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020

// ---- Records carried by notifications --------------------------------------------------------
struct NMLISTVIEW {
    // The shared header is the first member, so the record and its header start at the same
    // address. These notification records have no initializers, so a local one holds indeterminate
    // values until it is filled.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// Repeats NMLISTVIEW's fields in the same order and adds uKeyFlags at the end.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMIPADDRESS {
    NMHDR hdr;
    int iField;
    int iValue;
};
using LPNMIPADDRESS = NMIPADDRESS*;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;
using NM_UPDOWN = NMUPDOWN;

// The header member here is named nmhdr, not hdr as in the other records.
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

struct NMHEADER {
    NMHDR hdr;
    int iItem;
    int iButton;
    // pitem is untyped and must be cast before use.
    void* pitem;
};
using LPNMHEADER = NMHEADER*;

// All fields start at zero. pszText and cchTextMax describe one text buffer together.
struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;
    int iOrder = 0;
};
using LV_COLUMN = LVCOLUMN;

// All fields start at zero, so mask is 0 and no field counts until LVIF_ bits are set.
struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};
using LV_ITEM = LVITEM;

struct HDITEM {
    UINT mask = 0;
    int cxy = 0;
    LPTSTR pszText = nullptr;
    HBITMAP hbm = nullptr;
    int cchTextMax = 0;
    int fmt = 0;
    LPARAM lParam = 0;
    int iImage = 0;
    int iOrder = 0;
};

// iImage defaults to -1, while every other field starts at zero.
struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};
using TC_ITEM = TCITEM;

// No initializers, so a default-constructed local is indeterminate.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
