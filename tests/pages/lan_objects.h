// The device's LAN objects, as the set log and the test data name them (OID with instance).
#pragma once

#include <string>

namespace pagetest {

const std::string kGetIpFrom = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.1.1";
const std::string kLanIp = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2.1";
const std::string kLanMask = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.3.1";
const std::string kLanGateway = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.4.1";
const std::string kLanMac = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.5.1";
// The address as the device's catalogue lists it: the default catalogue makes it read-only
// under a second name, so a test that saves an address makes it writable.
const std::string kLanIpColumn = "1.3.6.1.4.1.171.10.37.44.2.1.1.1.1.2";

} // namespace pagetest
