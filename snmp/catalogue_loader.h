// The SNMP layer's message catalogues, the translation of request results into the module's
// codes, and the loader that reads every catalogue file of the module.
//
// Families: PDU error status (-101..-118, "snmp.err"), SNMPv3 message processing (-201..-217,
// "snmpv3.err"), user-based security (-301..-314, "snmpusm.err"), request and transport failures
// (-401..-423, "snmpclass.err"), the layer's own (0 and -501..-530, "vrsnmp.err") and the two
// status templates ("snmp.msg").
#pragma once

#include "common/error_catalogue.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

// The layer's own codes.
enum SnmpLayerCode {
    VRSNMP_OK = 0,
    VRSNMP_CANNOT_CREATE_SESSION = -506,
    VRSNMP_BOOTS_LOAD = -507,
    VRSNMP_BOOTS_SAVE = -508,
    VRSNMP_BAD_ADDRESS = -509,
    VRSNMP_GETNEXT_ON_SCALARS = -510,
    VRSNMP_BAD_SYNTAX = -511,
    VRSNMP_NULL_IN_EXPRESSION = -512,
    VRSNMP_BAD_EXPRESSION_SYNTAX = -513,
    VRSNMP_BAD_KEY_COUNT = -514,
    VRSNMP_BAD_ITEM_TYPE = -515,
    VRSNMP_BAD_PART_SYNTAX = -517,
    VRSNMP_BAD_PART_VALUE = -518,
    VRSNMP_PART_OUT_OF_RANGE = -519,
    VRSNMP_NO_OPTION_LIST = -520,
    VRSNMP_BAD_CTRL_TYPE = -521,
    VRSNMP_TOO_FEW_CTRLS = -522,
    VRSNMP_UNKNOWN_ERROR = -528,
    VRSNMP_TIMER_ERROR = -529,
    // A table walk's get-next answered with an OID that does not come after the one asked: the
    // agent would keep the walk going in circles.
    VRSNMP_OID_NOT_INCREASING = -530,
};

// The codes other parts test for by name.
constexpr int kSnmpCodeNoSuchName = -102;
constexpr int kSnmpCodeTimeout = -405;
constexpr int kSnmpCodeInvalidPdu = -411;

ErrorCatalogue& SnmpPduErrorCatalogue();   // "snmp.err", 18 entries
ErrorCatalogue& SnmpV3ErrorCatalogue();    // "snmpv3.err", 17 entries
ErrorCatalogue& SnmpUsmErrorCatalogue();   // "snmpusm.err", 14 entries
ErrorCatalogue& SnmpClassErrorCatalogue(); // "snmpclass.err", 23 entries
ErrorCatalogue& VrSnmpErrorCatalogue();    // "vrsnmp.err", 31 entries
ErrorCatalogue& SnmpStatusTemplates();     // "snmp.msg", 2 entries

// Writes the layer's code for a status and the current catalogue text of that code. Never
// fails: a status outside every family gives -528.
void TranslateSnmpError(int nStatus, int& nCode, CString& strText);
// The current text of one of the layer's codes (any family of this layer).
CString GetSnmpErrorText(int nCode);
// Throws a new CVRException with the current text of the code.
[[noreturn]] void ThrowSnmpError(int nCode);

// Reads the seven catalogue files from a folder (a path separator is added when missing), in
// the order snmpclass.err, snmp.err, snmp.msg, vrsnmp.err, snmpv3.err, snmpusm.err, common.err.
// A file that is missing, unreadable or empty leaves its table as it was.
void LoadAllErrorCatalogues(const CString& strFolder);
// The folder that holds the catalogues: <module folder>/<model name>/errMSg/.
CString BuildCatalogueFolder(const CString& strModuleFolder, const CString& strModelName);
