// Error translation, the catalogues and the table that maps net-snmp's errors and report types.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "snmp/catalogue_loader.h"
#include "snmp/netsnmp_adapter.h"

namespace {

// One row of the translation table: the raw status passed in, and the code and text it must come
// out as.
struct TranslationCase {
    int status;
    int code;
    const char* text;
};

TEST(TranslateSnmpError, MapsEveryFamilyToItsCodeAndText) {
    const TranslationCase cases[] = {
        {0, 0, "(VrSNMP++) Ok!"},
        {1400, 0, "(VrSNMP++) Ok!"},
        {-1401, 0, "(VrSNMP++) Ok!"},
        {1, -101, "(SNMP) Response PDU Too Big!"},
        {2, -102, "(SNMP) Variable does not exist!"},
        {18, -118, "(SNMP) Cannot create variable, Inconsistent Name!"},
        {1401, -301, "(SNMPv3USM) error!"},
        {1408, -308, "(SNMPv3USM) Authentication failure!"},
        {1414, -314, "(SNMPv3USM) Address error!"},
        {-1402, -201, "(SNMPv3) Unsupported Security Model!"},
        {-1418, -217, "(SNMPv3) Report sent!"},
        {-1, -401, "(SNMPClass) Operation failed!"},
        {-5, -405, "(SNMPClass) SNMP request timed out!"},
        {-23, -423, "(SNMPClass) Blocked Mode Shutdown!"},
        // Outside every family.
        {-1400, -528, "(VrSNMP++) Unknown error code!"},
        {19, -528, "(VrSNMP++) Unknown error code!"},
        {-24, -528, "(VrSNMP++) Unknown error code!"},
        {1415, -528, "(VrSNMP++) Unknown error code!"},
        {-1419, -528, "(VrSNMP++) Unknown error code!"},
    };
    for (const TranslationCase& c : cases) {
        // Starting from 1 rather than 0 proves that the Ok rows really write 0 into the code,
        // instead of leaving it as it was.
        int code = 1;
        CString text;
        TranslateSnmpError(c.status, code, text);
        EXPECT_EQ(c.code, code) << "status " << c.status;
        EXPECT_STREQ(c.text, text.GetString()) << "status " << c.status;
    }
}

// Each USM or MPD report counter OID must map to its status, and that status must then translate
// to the code listed beside it.
TEST(NetSnmpErrorMap, ReportCountersGiveTheirStatus) {
    struct Case {
        const char* oid;
        int status;
        int code;
    };
    const Case cases[] = {
        {"1.3.6.1.6.3.15.1.1.1.0", 1403, -303},  // usmStatsUnsupportedSecLevels
        {"1.3.6.1.6.3.15.1.1.2.0", 1411, -311},  // usmStatsNotInTimeWindows
        {"1.3.6.1.6.3.15.1.1.3.0", 1404, -304},  // usmStatsUnknownUserNames
        {"1.3.6.1.6.3.15.1.1.4.0", 1410, -310},  // usmStatsUnknownEngineIDs
        {"1.3.6.1.6.3.15.1.1.5.0", 1408, -308},  // usmStatsWrongDigests
        {"1.3.6.1.6.3.15.1.1.6.0", 1406, -306},  // usmStatsDecryptionErrors
        {"1.3.6.1.6.3.11.2.1.1.0", -1402, -201}, // snmpUnknownSecurityModels
        {"1.3.6.1.6.3.11.2.1.2.0", -1405, -204}, // snmpInvalidMsgs
        {"1.3.6.1.6.3.11.2.1.3.0", -1415, -214}, // snmpUnknownPDUHandlers
        {"1.3.6.1.6.3.12.1.4.0", -1416, -215},   // snmpUnavailableContexts
        {"1.3.6.1.6.3.12.1.5.0", -1417, -216},   // snmpUnknownContexts
        {"1.3.6.1.6.3.15.1.1.7.0", snmpio::kUnmapped, -528},
        {"1.3.6.1.6.3.15.1.1", snmpio::kUnmapped, -528},
    };
    std::size_t count = 0;
    // ReportMapRows reports through its argument how many rows the map holds; the 11 expected
    // equals the 11 mapped cases below.
    snmpio::ReportMapRows(&count);
    EXPECT_EQ(11u, count);
    for (const Case& c : cases) {
        snmpio::Oid oid;
        // ASSERT rather than EXPECT: without a parsed OID the lookup below would test nothing.
        ASSERT_TRUE(snmpio::ParseOid(c.oid, oid));
        // An OID past the mapped counters, and the counters' bare prefix without its instance,
        // both come back as kUnmapped. Fed through translation, kUnmapped gives -528.
        const int status = snmpio::StatusFromReportOid(oid);
        EXPECT_EQ(c.status, status) << c.oid;
        int code = 0;
        CString text;
        TranslateSnmpError(status, code, text);
        EXPECT_EQ(c.code, code) << c.oid;
    }
}

} // namespace
