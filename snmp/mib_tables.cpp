/*
 * Builds keyword maps for SNMP item types, syntax codes and access flags from row arrays that each
 * end with a null-text row. Each global COptionList is constructed at load from its array. The
 * arrays are defined earlier in this file, so they are initialised before the maps that use them.
 */
#include "snmp/mib_tables.h"

#include "snmp/snmp_var_list.h"

namespace {

// SVT_SV is value 0, the same value as the end row, so only the null text marks the end row.
const OptionRow kItemTypes[] = {
    {SVT_SV, "SVT_SV"},   {MVT_SV, "MVT_SV"}, {MVT_FMV, "MVT_FMV"},
    {MVT_UMV, "MVT_UMV"}, {0, nullptr},
};

// The spellings are kept exactly as written, including "guage" for the gauge syntax; a name
// compared against these rows has to use that spelling.
const OptionRow kSyntaxes[] = {
    {SNMP_SYNTAX_BOOLEAN, "boolean"},
    {SNMP_SYNTAX_INTEGER, "integer"},
    {SNMP_SYNTAX_BITSTR, "bitstr"},
    {SNMP_SYNTAX_OCTETSTR, "octetstr"},
    {SNMP_SYNTAX_NULL, "null"},
    {SNMP_SYNTAX_OBJECTID, "objectid"},
    {SNMP_SYNTAX_IPADDRESS, "ipaddress"},
    {SNMP_SYNTAX_COUNTER, "counter"},
    {SNMP_SYNTAX_GAUGE, "guage"},
    {SNMP_SYNTAX_TIMETICKS, "timeticks"},
    {SNMP_SYNTAX_OPAQUE, "opaque"},
    {SNMP_SYNTAX_NSAPADDR, "nsapaddr"},
    {SNMP_SYNTAX_COUNTER64, "counter64"},
    {SNMP_SYNTAX_UINTEGER, "uinteger"},
    {SNMP_SYNTAX_DOUBLE, "double"},
    {SNMP_SYNTAX_MACADDRESS, "macaddress"},
    {SNMP_SYNTAX_DATETIME, "datetime"},
    {SNMP_SYNTAX_BCDATETIME, "bcdatetime"},
    {SNMP_SYNTAX_DISPLAYSTR, "displaystr"},
    {SNMP_SYNTAX_BOOL8, "bool8"},
    {SNMP_SYNTAX_INT8, "int8"},
    {SNMP_SYNTAX_UINT8, "uint8"},
    {SNMP_SYNTAX_BOOL16, "bool16"},
    {SNMP_SYNTAX_INT16, "int16"},
    {SNMP_SYNTAX_UINT16, "uint16"},
    {0, nullptr},
};

const OptionRow kAccesses[] = {
    {SNMP_ACCESS_NOTACCESS, "notaccess"}, {SNMP_ACCESS_READONLY, "readonly"},
    {SNMP_ACCESS_WRITEONLY, "writeonly"}, {SNMP_ACCESS_READWRITE, "readwrite"},
    {SNMP_ACCESS_DERIVED, "derived"},     {SNMP_ACCESS_HIDDEN, "hidden"},
    {SNMP_ACCESS_INVALID, "invalid"},     {0, nullptr},
};

} // namespace

COptionList SnmpItemTypeKeywords(kItemTypes);
COptionList SnmpSyntaxKeywords(kSyntaxes);
COptionList SnmpAccessKeywords(kAccesses);
