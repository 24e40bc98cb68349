// The Admin page's objects, as the set log and the test data name them (OID with instance).
#pragma once

#include <string>

namespace pagetest::admin {

const std::string kApArrayStatus = "1.3.6.1.4.1.171.10.37.44.3.11.1.1.1.0";
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kManagerStatus = "1.3.6.1.4.1.171.10.37.44.4.10.1.1.0";
const std::string kVlanTag = "1.3.6.1.4.1.171.10.37.44.4.10.3.0";
const std::string kRangeDelete = "1.3.6.1.4.1.171.10.37.44.4.10.1.3.0";
const std::string kRangeTable = "1.3.6.1.4.1.171.10.37.44.4.10.1.4.1";
const std::string kUserName = "1.3.6.1.4.1.171.10.37.44.4.1.1.1.2.1";
const std::string kPassword = "1.3.6.1.4.1.171.10.37.44.4.1.1.1.3.1";
const std::string kTelnet = "1.3.6.1.4.1.171.10.37.44.4.4.1.0";
const std::string kSsh = "1.3.6.1.4.1.171.10.37.44.4.4.2.0";
const std::string kTimeout = "1.3.6.1.4.1.171.10.37.44.4.4.3.0";
const std::string kSysName = "1.3.6.1.2.1.1.5.0";
const std::string kSysLocation = "1.3.6.1.2.1.1.6.0";
const std::string kTrapStatus = "1.3.6.1.4.1.171.10.37.44.5.7.2.1.0";
const std::string kTrapIp = "1.3.6.1.4.1.171.10.37.44.5.7.2.3.1.2.1";

// The start and end address of a row of the range table.
inline std::string Start(int row) {
    return kRangeTable + ".3." + std::to_string(row);
}
inline std::string End(int row) {
    return kRangeTable + ".4." + std::to_string(row);
}

} // namespace pagetest::admin
