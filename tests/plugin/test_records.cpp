// The records at the export boundary keep one layout on both sides of it.

#include <gtest/gtest.h>

#include <cstddef>

#include "common/plugin_records.h"

namespace {

// One row of the layout table: the label printed when the check fails, the size or offset the
// compiler produces for this build, and the number the host side expects.
struct Layout {
    const char* name;
    size_t actual;
    size_t expected;
};

// Compares each record's size, and the offsets of selected fields, with fixed numbers. A field
// that moves or changes size in plugin_records.h shifts every later offset, so the failing rows
// name where the layout drifted. The numbers include the host's padding and pointer sizes, so a
// build with other alignment fails here.
TEST(PlugRecords, SizesAndOffsetsMatchTheHostLayout) {
    // PlugJobInfo's odd offsets come from char arrays packed back to back. For example,
    // szTemplatePath starts at 1126 and has 255 bytes, which ends at 1381, exactly where
    // szQueryText starts.
    const Layout kLayouts[] = {
        {"sizeof PlugStatusInfo", sizeof(PlugStatusInfo), 40},
        {"PlugStatusInfo.pszMessage", offsetof(PlugStatusInfo, pszMessage), 8},
        {"PlugStatusInfo.pszDevice", offsetof(PlugStatusInfo, pszDevice), 16},
        {"PlugStatusInfo.pszExtra", offsetof(PlugStatusInfo, pszExtra), 24},
        {"PlugStatusInfo.pszModel", offsetof(PlugStatusInfo, pszModel), 32},
        {"sizeof PlugClientInfo", sizeof(PlugClientInfo), 72},
        {"PlugClientInfo.pszBand", offsetof(PlugClientInfo, pszBand), 8},
        {"PlugClientInfo.pszMac", offsetof(PlugClientInfo, pszMac), 16},
        {"PlugClientInfo.pszAuthentication", offsetof(PlugClientInfo, pszAuthentication), 32},
        {"PlugClientInfo.nRssi", offsetof(PlugClientInfo, nRssi), 40},
        {"PlugClientInfo.pszPowerSave", offsetof(PlugClientInfo, pszPowerSave), 48},
        {"PlugClientInfo.pszSsidIndex", offsetof(PlugClientInfo, pszSsidIndex), 56},
        {"sizeof PlugTrafficInfo", sizeof(PlugTrafficInfo), 64},
        {"PlugTrafficInfo.pszDevice", offsetof(PlugTrafficInfo, pszDevice), 24},
        {"PlugTrafficInfo.pszRetryRate", offsetof(PlugTrafficInfo, pszRetryRate), 56},
        {"sizeof PlugBasicConfigInfo", sizeof(PlugBasicConfigInfo), 80},
        {"PlugBasicConfigInfo.nAuthentication", offsetof(PlugBasicConfigInfo, nAuthentication), 16},
        {"PlugBasicConfigInfo.nApMode", offsetof(PlugBasicConfigInfo, nApMode), 32},
        {"PlugBasicConfigInfo.pszSsid", offsetof(PlugBasicConfigInfo, pszSsid), 48},
        {"PlugBasicConfigInfo.nTransmitPower", offsetof(PlugBasicConfigInfo, nTransmitPower), 72},
        {"sizeof PlugBasicConfigBlock", sizeof(PlugBasicConfigBlock), 16},
        {"PlugBasicConfigBlock.nReserved", offsetof(PlugBasicConfigBlock, nReserved), 8},
        {"sizeof PlugRogueApInfo", sizeof(PlugRogueApInfo), 56},
        {"PlugRogueApInfo.pszNotSupportedValue", offsetof(PlugRogueApInfo, pszNotSupportedValue),
         48},
        {"sizeof PlugModuleCaps", sizeof(PlugModuleCaps), 1036},
        {"PlugModuleCaps.szBand", offsetof(PlugModuleCaps, szBand), 512},
        {"PlugModuleCaps.nCapability2", offsetof(PlugModuleCaps, nCapability2), 1028},
        {"sizeof PlugJobInfo", sizeof(PlugJobInfo), 1648},
        {"PlugJobInfo.pUser", offsetof(PlugJobInfo, pUser), 8},
        {"PlugJobInfo.szDeviceIp", offsetof(PlugJobInfo, szDeviceIp), 16},
        {"PlugJobInfo.szTemplatePath", offsetof(PlugJobInfo, szTemplatePath), 1126},
        {"PlugJobInfo.szQueryText", offsetof(PlugJobInfo, szQueryText), 1381},
        {"PlugJobInfo.pnSetCount", offsetof(PlugJobInfo, pnSetCount), 1640},
    };
    // EXPECT rather than ASSERT, so a single run reports every mismatched entry, each tagged with
    // its label.
    for (const Layout& layout : kLayouts)
        EXPECT_EQ(layout.actual, layout.expected) << layout.name;
}

// The offsets fix where these arrays start; their lengths are pinned separately because padding
// can hide a change. szQueryText could grow from 255 to 259 bytes and still end by 1640, leaving
// pnSetCount's offset unchanged.
TEST(PlugRecords, JobTextFieldsHaveTheirFixedSizes) {
    // Value-initialised only so the sizeof operands name a real object; sizeof never evaluates
    // them.
    PlugJobInfo job{};
    EXPECT_EQ(sizeof(job.szDeviceIp), 300u);
    EXPECT_EQ(sizeof(job.szIpField2), 300u);
    EXPECT_EQ(sizeof(job.szIpField3), 255u);
    EXPECT_EQ(sizeof(job.szArgField1), 255u);
    EXPECT_EQ(sizeof(job.szTemplatePath), 255u);
    EXPECT_EQ(sizeof(job.szQueryText), 255u);
}

} // namespace
