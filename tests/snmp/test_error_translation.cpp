// Error translation, the catalogues and the table that maps net-snmp's errors and report types.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "snmp/catalogue_loader.h"
#include "snmp/netsnmp_adapter.h"

namespace {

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
        int code = 1;
        CString text;
        TranslateSnmpError(c.status, code, text);
        EXPECT_EQ(c.code, code) << "status " << c.status;
        EXPECT_STREQ(c.text, text.GetString()) << "status " << c.status;
    }
}

// Each net-snmp error, by name, and the status the layer must give it.
TEST(NetSnmpErrorMap, EveryRowGivesTheExpectedStatus) {
    struct Expected {
        const char* name;
        int status;
    };
    const Expected expected[] = {
        {"SNMPERR_SUCCESS", 0},
        {"SNMPERR_GENERR", -1},
        {"SNMPERR_BAD_LOCPORT", -22},
        {"SNMPERR_BAD_ADDRESS", -18},
        {"SNMPERR_BAD_SESSION", -10},
        {"SNMPERR_TOO_LONG", -11},
        {"SNMPERR_NO_SOCKET", -22},
        {"SNMPERR_V2_IN_V1", -16},
        {"SNMPERR_V1_IN_V2", -16},
        {"SNMPERR_BAD_ASN1_BUILD", -11},
        {"SNMPERR_BAD_SENDTO", -22},
        {"SNMPERR_BAD_PARSE", -1408},
        {"SNMPERR_BAD_VERSION", -16},
        {"SNMPERR_BAD_CONTEXT", -1417},
        {"SNMPERR_BAD_COMMUNITY", -1411},
        {"SNMPERR_NOAUTH_DESPRIV", 1403},
        {"SNMPERR_ABORT", -1},
        {"SNMPERR_UNKNOWN_PDU", -1415},
        {"SNMPERR_TIMEOUT", -5},
        {"SNMPERR_BAD_RECVFROM", -22},
        {"SNMPERR_BAD_ENG_ID", -1406},
        {"SNMPERR_BAD_SEC_NAME", 1404},
        {"SNMPERR_BAD_SEC_LEVEL", 1403},
        {"SNMPERR_ASN_PARSE_ERR", -1408},
        {"SNMPERR_UNKNOWN_SEC_MODEL", -1402},
        {"SNMPERR_INVALID_MSG", -1405},
        {"SNMPERR_UNKNOWN_ENG_ID", 1410},
        {"SNMPERR_UNKNOWN_USER_NAME", 1404},
        {"SNMPERR_UNSUPPORTED_SEC_LEVEL", 1403},
        {"SNMPERR_AUTHENTICATION_FAILURE", 1408},
        {"SNMPERR_NOT_IN_TIME_WINDOW", 1411},
        {"SNMPERR_DECRYPTION_ERR", 1406},
        {"SNMPERR_SC_GENERAL_FAILURE", 1401},
        {"SNMPERR_SC_NOT_CONFIGURED", 1401},
        {"SNMPERR_KT_NOT_AVAILABLE", 1401},
        {"SNMPERR_UNKNOWN_REPORT", -1405},
        {"SNMPERR_USM_GENERICERROR", 1401},
        {"SNMPERR_USM_UNKNOWNSECURITYNAME", 1404},
        {"SNMPERR_USM_UNSUPPORTEDSECURITYLEVEL", 1403},
        {"SNMPERR_USM_ENCRYPTIONERROR", 1405},
        {"SNMPERR_USM_AUTHENTICATIONFAILURE", 1408},
        {"SNMPERR_USM_PARSEERROR", 1409},
        {"SNMPERR_USM_UNKNOWNENGINEID", 1410},
        {"SNMPERR_USM_NOTINTIMEWINDOW", 1411},
        {"SNMPERR_USM_DECRYPTIONERROR", 1406},
        {"SNMPERR_NOMIB", -17},
        {"SNMPERR_RANGE", -11},
        {"SNMPERR_MAX_SUBID", -17},
        {"SNMPERR_BAD_SUBID", -17},
        {"SNMPERR_LONG_OID", -17},
        {"SNMPERR_BAD_NAME", -17},
        {"SNMPERR_VALUE", -11},
        {"SNMPERR_UNKNOWN_OBJID", -17},
        {"SNMPERR_NULL_PDU", -11},
        {"SNMPERR_NO_VARS", -11},
        {"SNMPERR_VAR_TYPE", -11},
        {"SNMPERR_MALLOC", -2},
        {"SNMPERR_PROTOCOL", -1405},
        {"SNMPERR_TRANSPORT_NO_CONFIG", -20},
        {"SNMPERR_TRANSPORT_CONFIG_ERROR", -20},
    };
    std::size_t count = 0;
    const snmpio::ErrorMapRow* rows = snmpio::ErrorMapRows(&count);
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_STREQ(expected[i].name, rows[i].name);
        EXPECT_EQ(expected[i].status, rows[i].status) << rows[i].name;
        EXPECT_EQ(expected[i].status, snmpio::StatusFromNetSnmpError(rows[i].netsnmpError))
            << rows[i].name;
    }
    // The time-out reaches the caller as the request time-out code.
    int code = 0;
    CString text;
    TranslateSnmpError(snmpio::StatusFromNetSnmpError(rows[18].netsnmpError), code, text);
    EXPECT_EQ(-405, code);
    // An error number net-snmp may add later is an unknown error, not a success.
    EXPECT_EQ(snmpio::kUnmapped, snmpio::StatusFromNetSnmpError(-12345));
}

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
    snmpio::ReportMapRows(&count);
    EXPECT_EQ(11u, count);
    for (const Case& c : cases) {
        snmpio::Oid oid;
        ASSERT_TRUE(snmpio::ParseOid(c.oid, oid));
        const int status = snmpio::StatusFromReportOid(oid);
        EXPECT_EQ(c.status, status) << c.oid;
        int code = 0;
        CString text;
        TranslateSnmpError(status, code, text);
        EXPECT_EQ(c.code, code) << c.oid;
    }
}

} // namespace
