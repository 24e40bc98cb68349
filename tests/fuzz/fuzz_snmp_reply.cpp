// libFuzzer target: the bytes of one SNMP reply datagram, decoded as a request's reply is and
// read by the session into a variable list the way an asynchronous completion reads it.
//
// Input: one leading octet chooses the list (a get of scalars of every syntax, or a table walk
// with two index columns of chosen syntaxes); the rest is the datagram.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "common/exception.h"
#include "snmp/netsnmp_adapter.h"
#include "snmp/snmp_session.h"
#include "snmp/snmp_var_list.h"

namespace {

// Syntaxes a descriptor may carry (the partial-data ones never stand in a list).
const int kSyntaxes[] = {
    SNMP_SYNTAX_BOOLEAN,   SNMP_SYNTAX_INTEGER,    SNMP_SYNTAX_BITSTR,     SNMP_SYNTAX_OCTETSTR,
    SNMP_SYNTAX_NULL,      SNMP_SYNTAX_OBJECTID,   SNMP_SYNTAX_IPADDRESS,  SNMP_SYNTAX_COUNTER,
    SNMP_SYNTAX_GAUGE,     SNMP_SYNTAX_TIMETICKS,  SNMP_SYNTAX_OPAQUE,     SNMP_SYNTAX_NSAPADDR,
    SNMP_SYNTAX_COUNTER64, SNMP_SYNTAX_UINTEGER,   SNMP_SYNTAX_DOUBLE,     SNMP_SYNTAX_MACADDRESS,
    SNMP_SYNTAX_DATETIME,  SNMP_SYNTAX_BCDATETIME, SNMP_SYNTAX_DISPLAYSTR,
};
constexpr int kSyntaxCount = static_cast<int>(sizeof(kSyntaxes) / sizeof(kSyntaxes[0]));

// Scalars 1.3.6.1.4.1.99999.1.<n>, one per syntax, read with get.
CSnmpVarList Scalars() {
    CSnmpVarList list;
    list.SetItemType(SVT_SV);
    static char oids[kSyntaxCount][40];
    for (int i = 0; i < kSyntaxCount; ++i) {
        std::snprintf(oids[i], sizeof(oids[i]), "1.3.6.1.4.1.99999.1.%d", i + 1);
        list.AddItem(oids[i], "scalar", kSyntaxes[i], SNMP_ACCESS_READONLY, nullptr);
    }
    return list;
}

// Table 1.3.6.1.4.1.99999.2.1: columns 1 and 2 are the index (the second IMPLIED when asked),
// columns 3 and 4 are values.
CSnmpVarList Table(std::uint8_t shape) {
    CSnmpVarList list;
    list.SetItemType(MVT_FMV);
    list.SetKeyCount(2);
    const int first = kSyntaxes[(shape >> 1) % kSyntaxCount];
    const int second = kSyntaxes[(shape >> 4) % kSyntaxCount];
    const int implied = shape & 0x80 ? SNMP_ACCESS_IMPLIED : 0;
    list.AddItem("1.3.6.1.4.1.99999.2.1.1", "key1", first, SNMP_ACCESS_NOTACCESS, nullptr);
    list.AddItem("1.3.6.1.4.1.99999.2.1.2", "key2", second, SNMP_ACCESS_READONLY | implied,
                 nullptr);
    list.AddItem("1.3.6.1.4.1.99999.2.1.3", "value", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY,
                 nullptr);
    list.AddItem("1.3.6.1.4.1.99999.2.1.4", "count", SNMP_SYNTAX_COUNTER64, SNMP_ACCESS_READONLY,
                 nullptr);
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t shape = data[0];
    snmpio::Reply reply;
    if (!snmpio::DecodeReplyMessage(data + 1, size - 1, reply))
        return 0;
    CSnmpSession session;
    const bool table = shape & 1;
    CSnmpVarList list = table ? Table(shape) : Scalars();
    // Reading never throws out of the completion; whatever the reply holds ends in a result.
    const SnmpResult result = session.CompleteReply(reply, list, true, !table);
    if (result.nCode == 0 && !result.bEnd && !table)
        __builtin_trap(); // a get always ends with its reply
    return 0;
}
