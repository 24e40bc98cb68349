// The template engine: reads configuration templates (KEY=VALUE lines) into area lists, holds
// them against what the device can take, applies them to a device XML configuration through the
// XML path rules, writes templates from a device XML and packs and unpacks .dcf files.
//
// A CMultiConfig serves one owner: the multi-device task keeps one per device job, the file
// conversions make one per call. Everything runs on the caller's thread; nothing is raised to the
// caller. What the user should know of (refused or changed settings) goes to the host log through
// the sender that the plug-in layer installs with SetHostLogSender.
//
// NOTE: no secret (WEP key, pass phrase, RADIUS secret, password) is written into a host log line
// or a trace line; where a line names such a value it shows one '*' per character.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "config/xml_path_rules.h"

// A template pair.
struct KeyInfo {
    std::string key;
    std::string value;
};
// std::list: the pair application appends to the list it is walking.
using KeyInfoList = std::list<KeyInfo>;

// Which of the four WEP key entries of interface 1 a multi-SSID uses.
struct KeySlot {
    int ssid = 0;
    int key = 0;
};

// The device's channel lists as the multi-device task reads them: dot11ChannelList (2.4 GHz),
// dot11Band5GHzIndoorChannelList and dot11Band5GHzOutdoorChannelList.
struct ChannelLists {
    std::string channels24;
    std::string indoor5;
    std::string outdoor5;
};

// The host log channel. The plug-in layer installs its sender (which delivers the line to the
// host before it returns); until then lines are dropped. Returns the previous sender.
using HostLogSender = void (*)(const char* line);
HostLogSender SetHostLogSender(HostLogSender sender);

// The trace channel for the engine's diagnostic lines (key names only, never values). Default:
// the module's trace viewer channel. Returns the previous one.
using ConfigTraceSender = void (*)(const char* line);
ConfigTraceSender SetConfigTraceSender(ConfigTraceSender sender);
void ConfigTrace(const std::string& line);

// The key part of a template line (before the first '='), empty without '='.
std::string GetKeyPart(const std::string& line);
// The value part (after the first '='; further '=' belong to it), empty without '='.
std::string GetValuePart(const std::string& line);
// True when a template key carries a secret whose value must never reach a log line.
bool IsSecretTemplateKey(const std::string& key);
// True when a word of the channel list equals the channel text. The device gives its channel
// lists as channel numbers separated by spaces (the template import splits them the same way);
// whole words only, so channel 1 is not found in a list holding 11, and a list in any other form
// offers no channel.
bool ChannelListHas(const std::string& list, const std::string& channel);

// Areas of the template, in the order of the area table.
enum AreaIndex {
    kAreaSys = 0,
    kAreaSsid1 = 1, // SSID lists 1 to 7 are kAreaSsid1 + i - 1
    kAreaScr = 8,
    kAreaAws = 9,
    kAreaFlt = 10,
    kAreaOther = 11,
    kAreaCount = 12,
};

class CMultiConfig {
public:
    CMultiConfig();
    ~CMultiConfig();
    CMultiConfig(const CMultiConfig&) = delete;
    CMultiConfig& operator=(const CMultiConfig&) = delete;

    // ---- drivers --------------------------------------------------------------------------
    // Applies a template to a device XML file and saves it: 1 when applied and saved, else 0.
    int UpdateXmlByTemplate(const char* xmlPath, const char* templatePath,
                            const ChannelLists& channelLists);
    // The conversion dialog's road: applies a template without the device checks that need the
    // device's channel lists. 1 when applied and saved, else 0.
    int TemplateToXml(const char* templatePath, const char* xmlPath);
    // The driver's work on a loaded document and template text held in memory: checks (those that
    // need the device's channel lists only when they are given), pair application. True when
    // pairs were applied; the caller saves the document.
    bool ApplyTemplateText(CXmlConfigDoc& doc, const std::string& templateText,
                           const ChannelLists* channelLists);
    // Writes a template describing a device XML file.
    void XmlToTemplate(const char* xmlPath, const char* templatePath);

    // ---- .dcf files -----------------------------------------------------------------------
    int XmlToDcf(const char* xmlPath, const char* dcfPath);
    int DcfToXml(const char* dcfPath, const char* xmlPath);
    // Why the last DcfToXml failed (empty after a good one), for the caller's own message.
    const std::string& FileError() const { return m_strFileError; }

    // ---- template file and key lists --------------------------------------------------------
    void ClearKeyLists();
    void ReadTemplate(const char* templatePath, const std::string& bandText);
    // Reads template text held in memory (the file reader's core).
    void ReadTemplateText(const std::string& text, const std::string& bandText);
    bool HasMultiSsidKeys() const;
    bool HasFilterKeys() const;
    void ConvertKeyIndexes();
    void DisableMultiSsid(bool flag, CXmlConfigDoc& doc);
    void ResetAcl(bool flag, CXmlConfigDoc& doc);
    void SendHostLog(const std::string& text);

    // ---- checks -----------------------------------------------------------------------------
    void CheckChannel(int wirelessMode, CXmlConfigDoc& doc, const ChannelLists& lists);
    void CheckChannelWidth(int wepMode, int wirelessMode);
    void CheckWirelessSettings(int apMode, int wirelessMode);
    void CheckEnterpriseRadius(CXmlConfigDoc& doc);
    void CheckPersonalAutoRekey(CXmlConfigDoc& doc);
    void ApplyConsoleOption(CXmlConfigDoc& doc);
    void ValidateTemplate();
    void CheckSharedWepKeys(int wirelessMode);

    // ---- applying pairs ---------------------------------------------------------------------
    static int SsidIndexOfKey(const std::string& key);
    bool ApplyTemplatePair(KeyInfo& pair, CXmlSetRule& setRule, int ssidIndex);
    static bool MakeSetRule(const KeyInfo& pair, const std::string& ruleText, CXmlSetRule& setRule);
    bool ApplySpecialPair(KeyInfo& pair, CXmlSetRule& setRule);
    // Applies every pair of the pair list to the document, appended pairs included.
    void ApplyPairs(CXmlConfigDoc& doc);

    // ---- state ------------------------------------------------------------------------------
    KeyInfoList& Area(int index) { return *m_areaTable[index]; }
    const KeyInfoList& Area(int index) const { return *m_areaTable[index]; }
    KeyInfoList& SsidList(int ssid) { return m_ssidLists[ssid - 1]; }

    std::string m_strDeviceIp; // the "%s" of every "Device(%s)" line
    int m_nWirelessMode = 0;
    KeyInfoList m_pairList;
    KeySlot m_pendingSlot;
    std::vector<KeySlot> m_keySlots;
    // Until a template names the active key, primary WEP keys go into the first entry (the
    // device's own default) rather than into an entry numbered 0 that no device has.
    int m_nActiveKey24 = 1;
    int m_nActiveKey5 = 1;
    int m_nDeviceMultiState = 0;
    bool m_oneShot[10] = {};

    KeyInfoList m_sysList;
    KeyInfoList m_otherList;
    KeyInfoList m_awsList;
    KeyInfoList m_scrList;
    KeyInfoList m_fltList;
    KeyInfoList m_ssidLists[7];

private:
    void SendDeviceLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

    KeyInfoList* m_areaTable[kAreaCount] = {};
    std::string m_strFileError;
};

// The work paths of one device's multi-device configuration run, built only from a device
// address that is a dotted IPv4 address (so host-supplied text can never steer a path). A
// relative template path is taken from the current folder, so the work folder is never one the
// path does not name. False when the address is no dotted IPv4 address or a relative path meets
// a current folder that cannot be read.
struct MultiConfigWorkPaths {
    std::string templatePath; // the template's path, from the current folder when it was relative
    std::string folder;       // "<parent of the template's folder>/Temp/"
    std::string downloadFile; // folder + address + "_.dcf"
    std::string xmlFile;      // folder + address + "_.xml"
    std::string uploadFile;   // folder + "u" + address + "_.dcf"
};
bool BuildMultiConfigWorkPaths(const std::string& templatePath, const std::string& deviceAddress,
                               MultiConfigWorkPaths& paths);
