// The Wireless page's site survey and MAC-clone survey.
//
// Stand-in: the survey groups, their triggers and their completions come with the surveys' own
// work; until then no survey group exists, and the survey operations do nothing.
#include "pages/wireless/wireless_dlg.h"

void CWirelessDlg::CreateWdsSurveyGroup() {}

void CWirelessDlg::CreateCloneSurveyGroups() {}

void CWirelessDlg::CreateApSurveyGroups() {}

void CWirelessDlg::StartSiteSurvey(int) {}

void CWirelessDlg::WalkSiteSurvey(int) {}
