// The Wireless page's refresh and save.
#include "pages/wireless/wireless_dlg.h"

void CWirelessDlg::Refresh() {}
void CWirelessDlg::OnSave() {}
void CWirelessDlg::CopyGroupsToForm() {}
void CWirelessDlg::PrepareCipher() {}
void CWirelessDlg::CopyKeyText(int) {}
void CWirelessDlg::PrepareMacCloneItems() {}
void CWirelessDlg::SplitTimeText() {}
void CWirelessDlg::JoinTimeText() {}
BOOL CWirelessDlg::HasEnterpriseSsid() {
    return FALSE;
}
void CWirelessDlg::SyncWepKeyType() {}
BOOL CWirelessDlg::CheckKeyMatch(CWnd*, CWnd*, LPCTSTR) {
    return TRUE;
}
void CWirelessDlg::OnRemoteMacListDone(CSnmpBinding*, const SnmpResult*, void*) {}
BOOL CWirelessDlg::CheckSecurity() {
    return TRUE;
}
BOOL CWirelessDlg::CheckWepKeys() {
    return TRUE;
}
void CWirelessDlg::SettlePassPhrase() {}
