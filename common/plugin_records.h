// Records and callback types exchanged between the host and the module.
//
// The header lives with the common library so that every layer of the module may use it (the
// configuration import hands its job records back through it) as well as the host.
//
// The host is built separately and includes this header, so every record keeps one layout on
// both sides: the fields in the order given here, with the natural alignment of 64-bit Linux
// (pointers and pointer-sized fields take 8 bytes, texts of fixed size keep their sizes). The
// static_asserts below pin sizes and offsets; a change here is a change of the binary interface.
#pragma once

#include <cstddef>
#include <cstdint>

struct SnmpResult;
class CSnmpVarList;

extern "C" {

// Status record handed to every host callback of the queries and commands. A field that the
// source does not fill is NULL.
struct PlugStatusInfo {
    int32_t nFailed;        // 0 delivered, 1 failed
    const char* pszMessage; // "OK!", an error text, the reply's own message, or NULL
    const char* pszDevice;  // address text of the device
    const char* pszExtra;   // the host's text (basic-configuration query only)
    const char* pszModel;   // the model name where the source reports it
};

// One wireless client of the access point.
struct PlugClientInfo {
    const char* pReserved0;
    const char* pszBand;
    const char* pszMac;
    const char* pReserved3;
    const char* pszAuthentication;
    int32_t nRssi;
    const char* pszPowerSave;
    const char* pszSsidIndex;
    const char* pReserved8;
};

// The counters of one radio band.
struct PlugTrafficInfo {
    const char* pReserved0;
    const char* pszBand;
    const char* pszReserved;
    const char* pszDevice;
    const char* pszUpTime;
    const char* pszFrameCount;
    const char* pszSuccessRate;
    const char* pszRetryRate;
};

// The basic wireless configuration.
struct PlugBasicConfigInfo {
    int32_t nReserved0;
    const char* pszBand;
    int32_t nAuthentication;
    const char* pszAuthentication;
    int32_t nApMode;
    const char* pszApMode;
    const char* pszSsid;
    const char* pszChannel;
    const char* pszTransmitPower;
    int32_t nTransmitPower;
    int32_t nReserved10;
};

struct PlugBasicConfigBlock {
    PlugBasicConfigInfo* pRows;
    int32_t nReserved; // always 0; the row count travels as the callback's count argument
};

// One access point found by the device's rogue-AP survey.
struct PlugRogueApInfo {
    const char* pszType;
    const char* pszChannel;
    const char* pszBssid;
    const char* pszNotSupported;
    const char* pszMode;
    const char* pszSsid;
    const char* pszNotSupportedValue;
};

// Filled by PlugGetModuleCaps into the host's record. No pointers: the size is exact.
struct PlugModuleCaps {
    char szModel[256];
    char szDescription[256];
    char szBand[256];
    char szOidPrefix[256];
    int32_t nCapability1;
    int32_t nCapability2;
    int32_t nCapability3;
};

typedef void (*PlugResultCallback)(PlugStatusInfo* status, const char* result, void* user);

// A job record: a host callback, its user data and texts. Every copy into a text field is cut
// to the field's size less one and ends with a NUL.
struct PlugJobInfo {
    PlugResultCallback pfnCallback;
    void* pUser;
    char szDeviceIp[300];
    char szIpField2[300];
    char szIpField3[255];
    char szArgField1[255];
    char szTemplatePath[255];
    char szQueryText[255];
    int32_t* pnSetCount;
};

typedef void (*PlugClientCallback)(PlugStatusInfo* status, int count, PlugClientInfo** rows,
                                   void* user);
typedef void (*PlugTrafficCallback)(PlugStatusInfo* status, int count, PlugTrafficInfo** rows,
                                    void* user);
typedef void (*PlugBasicConfigCallback)(PlugStatusInfo* status, int count,
                                        PlugBasicConfigBlock* block, void* user);
typedef void (*PlugSurveyCallback)(void* alwaysNull, PlugStatusInfo* status, int count,
                                   PlugRogueApInfo** rows, void* user);
typedef void (*PlugDeviceQueryCallback)(SnmpResult* result, CSnmpVarList* vars, void* user);

} // extern "C"

static_assert(sizeof(void*) == 8, "the records are laid out for 64-bit Linux");

static_assert(offsetof(PlugStatusInfo, pszMessage) == 8);
static_assert(offsetof(PlugStatusInfo, pszModel) == 32);
static_assert(sizeof(PlugStatusInfo) == 40);

static_assert(offsetof(PlugClientInfo, nRssi) == 40);
static_assert(offsetof(PlugClientInfo, pszPowerSave) == 48);
static_assert(sizeof(PlugClientInfo) == 72);

static_assert(offsetof(PlugTrafficInfo, pszRetryRate) == 56);
static_assert(sizeof(PlugTrafficInfo) == 64);

static_assert(offsetof(PlugBasicConfigInfo, pszBand) == 8);
static_assert(offsetof(PlugBasicConfigInfo, nAuthentication) == 16);
static_assert(offsetof(PlugBasicConfigInfo, pszAuthentication) == 24);
static_assert(offsetof(PlugBasicConfigInfo, nApMode) == 32);
static_assert(offsetof(PlugBasicConfigInfo, pszApMode) == 40);
static_assert(offsetof(PlugBasicConfigInfo, pszTransmitPower) == 64);
static_assert(offsetof(PlugBasicConfigInfo, nTransmitPower) == 72);
static_assert(offsetof(PlugBasicConfigInfo, nReserved10) == 76);
static_assert(sizeof(PlugBasicConfigInfo) == 80);

static_assert(sizeof(PlugBasicConfigBlock) == 16);
static_assert(sizeof(PlugRogueApInfo) == 56);

static_assert(offsetof(PlugModuleCaps, szDescription) == 256);
static_assert(offsetof(PlugModuleCaps, szOidPrefix) == 768);
static_assert(offsetof(PlugModuleCaps, nCapability1) == 1024);
static_assert(offsetof(PlugModuleCaps, nCapability3) == 1032);
static_assert(sizeof(PlugModuleCaps) == 1036);

static_assert(offsetof(PlugJobInfo, szDeviceIp) == 16);
static_assert(offsetof(PlugJobInfo, szIpField2) == 316);
static_assert(offsetof(PlugJobInfo, szIpField3) == 616);
static_assert(offsetof(PlugJobInfo, szArgField1) == 871);
static_assert(offsetof(PlugJobInfo, szTemplatePath) == 1126);
static_assert(offsetof(PlugJobInfo, szQueryText) == 1381);
static_assert(offsetof(PlugJobInfo, pnSetCount) == 1640);
static_assert(sizeof(PlugJobInfo) == 1648);
