// CFirmwareDlg: the "Firmware and SSL" page (template 172).
//
// Shows the device's firmware version and makes the device fetch four kinds of file from the
// FTP server through CFtpTransfer: a firmware image or a language pack (the device takes it and
// reboots; the wait stays 150 s), an SSL certificate and then its key. The SSL rows form a small
// state machine: after Refresh the certificate row is usable and the key row is not; a
// certificate upload swaps them, a key upload swaps them back.
#pragma once

#include "pages/admin/ftp_transfer.h"
#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CFirmwareDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 172;
    static constexpr UINT kVersionId = 2217;
    static constexpr UINT kFirmwareFileId = 2265;
    static constexpr UINT kLanguagePackFileId = 2267;
    static constexpr UINT kCertificateFileId = 1139;
    static constexpr UINT kKeyFileId = 1163;
    static constexpr UINT kBrowseFirmwareId = 2268;
    static constexpr UINT kBrowseLanguagePackId = 2270;
    static constexpr UINT kBrowseCertificateId = 1216;
    static constexpr UINT kBrowseKeyId = 2277;
    static constexpr UINT kUploadFirmwareId = 2271;
    static constexpr UINT kUploadLanguagePackId = 2273;
    static constexpr UINT kUploadCertificateId = 2275;
    static constexpr UINT kUploadKeyId = 1234;
    // The device reboots after taking an image; the wait lasts this long.
    static constexpr UINT kRebootWaitMs = 150000;
    // Transfer modes.
    static constexpr int kImage = 0; // firmware or language pack
    static constexpr int kCertificate = 1;
    static constexpr int kKey = 2;

    explicit CFirmwareDlg(CWnd* pParent = nullptr);
    ~CFirmwareDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Resets the SSL rows, empties the file names and reads the firmware version.
    void Refresh();
    // Nonzero while any group of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    void UpdateScrollSize(const CRect& rcPage);

    static void OnVersionDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnFtpCommandDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnUpgradeCommandDone(CSnmpBinding* pBinding, const SnmpResult* pResult,
                                     void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pVersionGroup = nullptr;
    CFtpTransfer m_transfer;
    CString m_strFirmwareFile;
    CString m_strLanguagePackFile;
    CString m_strCertificateFile;
    CString m_strKeyFile;
    int m_nMode = -1;
    bool m_bLanguagePack = false;

    CStatic m_stVersion;

    afx_msg void OnBrowseFirmware();
    afx_msg void OnBrowseLanguagePack();
    afx_msg void OnBrowseCertificate();
    afx_msg void OnBrowseKey();
    afx_msg void OnUploadFirmware();
    afx_msg void OnUploadLanguagePack();
    afx_msg void OnUploadCertificate();
    afx_msg void OnUploadKey();

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // One upload: the name's checks (extensions the file-name part must hold), then the fetch.
    void Upload(CString& strName, UINT nEditId, std::initializer_list<LPCTSTR> extensions);
    void Browse(CString& strName, bool bKey);
    // The certificate row usable and the key row not, or the other way round.
    void EnableSslRows(bool bCertificate);
    void ArrangeForFtpServer();
};
