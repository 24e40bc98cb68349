/*
 * Holds the built-in texts for the SNMP layer's five error families and its two status templates.
 * Each set is wrapped in a catalogue object that is created the first time it is used.
 * TranslateSnmpError turns a raw request status into the layer's negative code and that code's
 * text. GetSnmpErrorText maps a code back to its text, and ThrowSnmpError raises the code with
 * that text. BuildCatalogueFolder and LoadAllErrorCatalogues read catalogue files into the same
 * objects, so the texts returned depend on what the loader has read.
 */
#include "snmp/catalogue_loader.h"

#include "common/exception.h"

namespace {

// Index i holds the text of PDU code -(101 + i), so index 1 is -102 (kSnmpCodeNoSuchName).
// Inserting or reordering a row shifts every code after it.
const char* const kPduTexts[] = {
    "(SNMP) Response PDU Too Big!",
    "(SNMP) Variable does not exist!",
    "(SNMP) Cannot modify variable: Bad Value!",
    "(SNMP) Cannot modify object, Read Only!",
    "(SNMP) Cannot perform operation, General Error!",
    "(SNMP) Cannot access variable, No Access!",
    "(SNMP) Cannot create/modify variable, Wrong Type!",
    "(SNMP) Cannot create/set variable, Wrong Length!",
    "(SNMP) Cannot create/set variable, Wrong Encoding!",
    "(SNMP) Cannot create/set variable, Wrong Value!",
    "(SNMP) Cannot create variable, Creation Not Allowed!",
    "(SNMP) Cannot create/set variable, Inconsistent Value!",
    "(SNMP) Cannot create/set variable, Resource Unavailable!",
    "(SNMP) Cannot create/set variable, Commit Failed!",
    "(SNMP) Cannot create/set variable, Undo Failed!",
    "(SNMP) Cannot perform operation, Authorization Error!",
    "(SNMP) Cannot create/set variable, Not Writable!",
    "(SNMP) Cannot create variable, Inconsistent Name!",
};

// Index i holds code -(201 + i): 17 rows covering -201 to -217.
const char* const kV3Texts[] = {
    "(SNMPv3) Unsupported Security Model!",
    "(SNMPv3) Message not in Time Window!",
    "(SNMPv3) Received same Message twice!",
    "(SNMPv3) Invalid Message!",
    "(SNMPv3) Invalid EngineID!",
    "(SNMPv3) v3MP not initialized!",
    "(SNMPv3) Parse Error!",
    "(SNMPv3) Received Message with unknown MsgID!",
    "(SNMPv3) Message does not match known message!",
    "(SNMPv3) Community format error!",
    "(SNMPv3) Unknown UserName!",
    "(SNMPv3) Build error!",
    "(SNMPv3) USM: error!",
    "(SNMPv3) Unknown pdu handlers!",
    "(SNMPv3) Unavailable Context!",
    "(SNMPv3) Unknown Context!",
    "(SNMPv3) Report sent!",
};

// Index i holds code -(301 + i): 14 rows covering -301 to -314.
const char* const kUsmTexts[] = {
    "(SNMPv3USM) error!",
    "(SNMPv3USM) Configfile write error!",
    "(SNMPv3USM) Unsupported SecurityLevel!",
    "(SNMPv3USM) Unknown SecurityName!",
    "(SNMPv3USM) Encryption error!",
    "(SNMPv3USM) Decryption error!",
    "(SNMPv3USM) Authentication error!",
    "(SNMPv3USM) Authentication failure!",
    "(SNMPv3USM) Parse error!",
    "(SNMPv3USM) Unknown EngineID!",
    "(SNMPv3USM) Message not in TimeWindow!",
    "(SNMPv3USM) Unsupported AuthProtocol!",
    "(SNMPv3USM) Unsupported PrivProtocol!",
    "(SNMPv3USM) Address error!",
};

// Index i holds code -(401 + i), so -405 (kSnmpCodeTimeout) is index 4 and -411
// (kSnmpCodeInvalidPdu) is index 10.
const char* const kClassTexts[] = {
    "(SNMPClass) Operation failed!",
    "(SNMPClass) Resource unavailable!",
    "(SNMPClass) Internal error!",
    "(SNMPClass) Unsupported function!",
    "(SNMPClass) SNMP request timed out!",
    "(SNMPClass) Received SNMP Response!",
    "(SNMPClass) Received SNMP Notification (trap or inform)!",
    "(SNMPClass) Closing session with outstanding requests!",
    "(SNMPClass)Unknown error code!",
    "(SNMPClass) Class not valid!",
    "(SNMPClass) Invalid Pdu!",
    "(SNMPClass) Invalid Target!",
    "(SNMPClass) Invalid (null) Callback Function!",
    "(SNMPClass) Invalid Request Id!",
    "(SNMPClass) Invalid Notification Id!",
    "(SNMPClass) SNMP Operation not supported on specified Target!",
    "(SNMPClass) Invalid Object Identifier!",
    "(SNMPClass) Invalid Address!",
    "(SNMPClass) Agent indicates error in SNMP request!",
    "(SNMP Class) Transport is not supported!",
    "(SNMPClass) Transport is in use!",
    "(SNMPClass) Transport operation failed!",
    "(SNMPClass) Blocked Mode Shutdown!",
};

// Index 0 holds code 0, and index i above 0 holds code -(500 + i): -528 is index 28 and -530 is
// index 30. Bracketed fields such as [FILENAME] and [LINENO] stay in the text as written, because
// nothing in this file fills them in.
const char* const kLayerTexts[] = {
    "(VrSNMP++) Ok!",
    "(VrSNMP++) Fail to read SNMP variables from file([FILENAME])!",
    "(VrSNMP++) Bad format at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VrSNMP++) Bad item type at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VrSNMP++) Bad syntax at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VrSNMP++) Bad access type at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VrSNMP++) Cannot create the global VrSNMP++ session!",
    "(VrSNMP++) Error when loading SNMP engine boots counter!",
    "(VrSNMP++) Error when saving SNMP engine boots counter!",
    "(VrSNMP++) Invalid IP Address or DNS name!",
    "(VrSNMP++) Can't send get-next command for a SNMP variable list with single value!",
    "(VrSNMP++) Bad SNMP syntax!",
    "(VrSNMP++) Null value in the expression!",
    "(VrSNMP++) Bad SNMP syntax in the expression!",
    "(VrSNMP++) Bad key count of SNMP variable list!",
    "(VrSNMP++) Bad item type of SNMP variable list!",
    "(VrSNMP++) Bad item type of associated SNMP variable list!",
    "(VrSNMP++) Bad syntax of the associated SNMP variable's (partial) data!",
    "(VrSNMP++) Bad value of the associated SNMP variable's (partial) data!",
    "(VrSNMP++) Out of range for the bit(byte) index of the associated SNMP variable's "
    "(partial) data!",
    "(VrSNMP++) No reference option list for a SNMP variable's (partial) data associating with "
    "a optional visual control!",
    "(VrSNMP++) Bad type of the associated visual control!",
    "(VrSNMP++) Count of the associated visual controls is not enough!",
    "(VrSNMP++) No system start time for the time whose data source is the SNMP variable's "
    "(partial) data with syntax timeticks!",
    "(VrSNMP++) Count of the value items for the chart's history data is not enough!",
    "(VrSNMP++) Log database is not connected!",
    "(VrSNMP++) Log database field not found!",
    "(VrSNMP++) Bad syntax for the history chart of log!",
    "(VrSNMP++) Unknown error code!",
    "(VrSNMP++) Init the timer error!",
    "(VrSNMP++) OID not increasing in the agent's get-next reply!",
};

// The Get template is at index 0 and the Set template at index 1; their bracketed fields are not
// filled in here.
const char* const kTemplateTexts[] = {
    "Get: [ERROR] Request:[VARLIST]. Receive at [TIME].",
    "Set: [ERROR] Request:[VARLIST]. Receive at [TIME].",
};

// The array is taken by reference so that N is deduced from its definition, which keeps each
// catalogue's count equal to its number of rows as rows are added.
template <std::size_t N> int CountOf(const char* const (&)[N]) {
    return static_cast<int>(N);
}

} // namespace

ErrorCatalogue& SnmpPduErrorCatalogue() {
    // A function-local static is built on the first call rather than at load, so the catalogue
    // exists whenever another file-scope object first asks for it, and it starts from the built-in
    // rows above.
    static ErrorCatalogue catalogue(kPduTexts, CountOf(kPduTexts));
    return catalogue;
}

ErrorCatalogue& SnmpV3ErrorCatalogue() {
    static ErrorCatalogue catalogue(kV3Texts, CountOf(kV3Texts));
    return catalogue;
}

ErrorCatalogue& SnmpUsmErrorCatalogue() {
    static ErrorCatalogue catalogue(kUsmTexts, CountOf(kUsmTexts));
    return catalogue;
}

ErrorCatalogue& SnmpClassErrorCatalogue() {
    static ErrorCatalogue catalogue(kClassTexts, CountOf(kClassTexts));
    return catalogue;
}

ErrorCatalogue& VrSnmpErrorCatalogue() {
    static ErrorCatalogue catalogue(kLayerTexts, CountOf(kLayerTexts));
    return catalogue;
}

ErrorCatalogue& SnmpStatusTemplates() {
    static ErrorCatalogue catalogue(kTemplateTexts, CountOf(kTemplateTexts));
    return catalogue;
}

void TranslateSnmpError(int nStatus, int& nCode, CString& strText) {
    // A status of 0, 1400 or -1401 counts as success and gives code 0 with the text at index 0.
    if (nStatus == 0 || nStatus == 1400 || nStatus == -1401) {
        nCode = 0;
        strText = VrSnmpErrorCatalogue().GetText(0);
    } else if (nStatus >= 1401 && nStatus <= 1414) {
        // For example, status 1401 gives code -301 and index 0, and status 1414 gives code -314
        // and index 13.
        nCode = 1100 - nStatus;
        strText = SnmpUsmErrorCatalogue().GetText(nStatus - 1401);
    } else if (nStatus >= -1418 && nStatus <= -1402) {
        // For example, status -1402 gives code -201 and index 0, and status -1418 gives code -217
        // and index 16.
        nCode = nStatus + 1201;
        strText = SnmpV3ErrorCatalogue().GetText(-nStatus - 1402);
    } else if (nStatus >= 1 && nStatus <= 18) {
        // A PDU error status n from 1 to 18 becomes code -(100 + n): status 2 gives -102 and index
        // 1.
        nCode = -(100 + nStatus);
        strText = SnmpPduErrorCatalogue().GetText(nStatus - 1);
    } else if (nStatus >= -23 && nStatus <= -1) {
        // Status -1 gives code -401 and index 0; status -5 gives code -405 and index 4.
        nCode = nStatus - 400;
        strText = SnmpClassErrorCatalogue().GetText(-nStatus - 1);
    } else {
        // Any other status, such as 1415 or -24, gets the unknown-error code and the text at index
        // 28 of the layer table.
        nCode = VRSNMP_UNKNOWN_ERROR;
        strText = VrSnmpErrorCatalogue().GetText(28);
    }
}

// Reverses the ranges that TranslateSnmpError produces, so a code it wrote reads back the same
// text that call wrote.
CString GetSnmpErrorText(int nCode) {
    if (nCode == 0)
        return VrSnmpErrorCatalogue().GetText(0);
    if (nCode <= -101 && nCode >= -118)
        return SnmpPduErrorCatalogue().GetText(-nCode - 101);
    if (nCode <= -201 && nCode >= -217)
        return SnmpV3ErrorCatalogue().GetText(-nCode - 201);
    if (nCode <= -301 && nCode >= -314)
        return SnmpUsmErrorCatalogue().GetText(-nCode - 301);
    if (nCode <= -401 && nCode >= -423)
        return SnmpClassErrorCatalogue().GetText(-nCode - 401);
    // Covers -501 to -530 with index -nCode - 500, so code -509 reads index 9.
    if (nCode <= -501 && nCode >= VRSNMP_OID_NOT_INCREASING)
        return VrSnmpErrorCatalogue().GetText(-nCode - 500);
    // A code outside every range, such as -119 or -531, gives an empty string and does not fail.
    return CString();
}

void ThrowSnmpError(int nCode) {
    // A code with no text, such as -119, is still thrown, with an empty message.
    ThrowVRException(GetSnmpErrorText(nCode), nCode);
}

CString BuildCatalogueFolder(const CString& strModuleFolder, const CString& strModelName) {
    CString folder = strModuleFolder;
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    folder += strModelName;
    folder += "/errMSg/";
    return folder;
}

void LoadAllErrorCatalogues(const CString& strFolder) {
    CString folder = strFolder;
    // An empty folder stays empty, so each file is then opened by its bare name.
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    struct File {
        const char* name;
        ErrorCatalogue& catalogue;
    };
    // Each reference binds a file name to the object returned by a catalogue accessor; that call
    // also creates any catalogue not yet used.
    const File files[] = {
        {"snmpclass.err", SnmpClassErrorCatalogue()}, {"snmp.err", SnmpPduErrorCatalogue()},
        {"snmp.msg", SnmpStatusTemplates()},          {"vrsnmp.err", VrSnmpErrorCatalogue()},
        {"snmpv3.err", SnmpV3ErrorCatalogue()},       {"snmpusm.err", SnmpUsmErrorCatalogue()},
        {"common.err", CommonErrorCatalogue()},
    };
    // The files are read in array order, each into its own catalogue.
    for (const File& file : files)
        file.catalogue.LoadFile(folder + file.name);
}
