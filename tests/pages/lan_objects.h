// The device's LAN objects, as the set log and the test data name them (OID with instance).
#pragma once

#include <string>

namespace pagetest {

const std::string kGetIpFrom = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.1.1";
const std::string kLanIp = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1";
const std::string kLanMask = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.3.1";
const std::string kLanGateway = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.4.1";
const std::string kLanMac = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1";

} // namespace pagetest
