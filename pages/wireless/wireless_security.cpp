// The security and RADIUS section of the Wireless settings sub-page.
#include "pages/wireless/wireless_settings_dlg.h"

void CWirelessSettingsDlg::FillSecurityLists() {}
void CWirelessSettingsDlg::FillCipherList() {}
void CWirelessSettingsDlg::SyncKeyFormat() {}
void CWirelessSettingsDlg::UpdateKeyLimits() {}
void CWirelessSettingsDlg::OnEncryptionChange() {}
void CWirelessSettingsDlg::OnKeyIndexChange() {}
void CWirelessSettingsDlg::OnSecurityModeChange() {}
void CWirelessSettingsDlg::Arrange8021x() {}
void CWirelessSettingsDlg::ArrangePersonal() {}
void CWirelessSettingsDlg::ArrangeEnterprise() {}
void CWirelessSettingsDlg::OnKeyChangeManual() {}
void CWirelessSettingsDlg::OnKeyChangePeriodical() {}
void CWirelessSettingsDlg::UpdateAccountingState() {}
void CWirelessSettingsDlg::OnNapChange() {}
void CWirelessSettingsDlg::OnExternalRadius() {}
void CWirelessSettingsDlg::OnInternalRadius() {}
void CWirelessSettingsDlg::MirrorRadiusServer() {}
void CWirelessSettingsDlg::MirrorRadiusPortAndSecret() {}
void CWirelessSettingsDlg::MirrorAccountingMode() {}
BOOL CWirelessSettingsDlg::IsN80211Only() {
    return FALSE;
}
void CWirelessSettingsDlg::OnManualClicked() {}
void CWirelessSettingsDlg::OnPeriodicalClicked() {}
void CWirelessSettingsDlg::OnExternalClicked() {}
void CWirelessSettingsDlg::OnInternalClicked() {}
void CWirelessSettingsDlg::OnSecretFocus() {}
void CWirelessSettingsDlg::OnRadiusPortKillFocus() {}
void CWirelessSettingsDlg::OnRadiusSecretKillFocus() {}
int CWirelessSettingsDlg::SelectedKey() const {
    return 0;
}
