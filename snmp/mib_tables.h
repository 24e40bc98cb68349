// The keyword tables of the SNMP layer (item types, syntax codes, access flags) as value maps.
// Built at load, freed at unload; nothing in the module looks them up, but they name the codes
// the descriptor tables use, for tools and diagnostics.
#pragma once

#include "common/option_list.h"

extern COptionList SnmpItemTypeKeywords; // 0 "SVT_SV" .. 3 "MVT_UMV"
extern COptionList SnmpSyntaxKeywords;   // 1 "boolean" .. 0xC6 "uint16"
extern COptionList SnmpAccessKeywords;   // 1 "notaccess" .. 0x20 "invalid"
