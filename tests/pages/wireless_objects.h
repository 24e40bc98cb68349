// The device's radio and security objects the Wireless page reads and writes, as the set log and
// the test data name them (OID with instance).
#pragma once

#include <string>

namespace pagetest {

// Each radio constant is this prefix plus a column number and the instance ".1". The macro is
// undefined after use so that it does not reach the files that include this header.
#define KWR_RADIO "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1."
// The security constants follow the same rule: the prefix, then the column, then ".1".
#define KWR_SECURITY "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1."
const std::string kSsid = KWR_RADIO "1.1";
const std::string kSsidBroadcast = KWR_RADIO "2.1";
const std::string kChannel = KWR_RADIO "3.1";
const std::string k24GHzList = KWR_RADIO "4.1";
const std::string kDataRate = KWR_RADIO "11.1";
const std::string kWifiMode = KWR_RADIO "16.1";
const std::string kRadioWave = KWR_RADIO "23.1";
const std::string kAutoChannel = KWR_RADIO "24.1";
// This gives the same OID that test_wireless_survey.cpp spells out in full as its own kApMode.
const std::string kApMode = KWR_RADIO "28.1";
const std::string kWidth = KWR_RADIO "29.1";
const std::string kShortGi = KWR_RADIO "32.1";
const std::string kBand = KWR_RADIO "34.1";
const std::string kApplication = KWR_RADIO "40.1";
const std::string kAuth = KWR_SECURITY "1.1";
const std::string kEncryption = KWR_SECURITY "2.1";
const std::string kKeyIndex = KWR_SECURITY "3.1";
const std::string kPassPhrase = KWR_SECURITY "4.1";
const std::string kCipher = KWR_SECURITY "5.1";
const std::string kGroupKey = KWR_SECURITY "6.1";
const std::string kRadiusServer = KWR_SECURITY "8.1";
const std::string kRadiusPort = KWR_SECURITY "9.1";
const std::string kRadiusSecret = KWR_SECURITY "10.1";
const std::string kAccountingStatus = KWR_SECURITY "14.1";
const std::string kAccountingServer = KWR_SECURITY "15.1";
const std::string kAccountingPort = KWR_SECURITY "16.1";
const std::string kAccountingSecret = KWR_SECURITY "17.1";
const std::string kNap = KWR_SECURITY "22.1";
const std::string kKeyUpdate = KWR_SECURITY "24.1";
// Used with kAuth and kPassPhrase in the survey test's pass-phrase case.
const std::string kRekeyControl = KWR_SECURITY "29.1";
const std::string kRekeyWeek = KWR_SECURITY "30.1";
const std::string kRekeyStart = KWR_SECURITY "31.1";
const std::string kRekeyInterval = KWR_SECURITY "32.1";
#undef KWR_RADIO
#undef KWR_SECURITY
// Neither WEP object comes from the prefixes. Each ends in a two-part instance, ".1.1".
const std::string kWepKeyType1 = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.2.1.1";
const std::string kWepKey1 = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.2.1.3.1.1";
const std::string kDeleteAll = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.2.2.1.3.1";
// The remote AP list's column; entry N is this with ".1.N".
const std::string kRemoteMacs = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.2.1.1.2";
// Follows the ".1.N" rule: entry 1 is kRemoteMacs + ".1.1", and entry 3 ends in ".1.3".
const std::string kRemoteMac1 = kRemoteMacs + ".1.1";
const std::string kRemoteMac2 = kRemoteMacs + ".1.2";
const std::string kRemoteMac3 = kRemoteMacs + ".1.3";
// Ends in ".", so the next three constants only append "1.1", "2.1" and "3.1". The results equal
// the clone literals in the survey test.
const std::string kClone = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.";
const std::string kCloneStatus = kClone + "1.1";
const std::string kCloneSource = kClone + "2.1";
const std::string kCloneMac = kClone + "3.1";
// This and the next three are single-instance objects written with the ".0" suffix.
const std::string kManagement = "1.3.6.1.4.1.171.10.37.44.4.10.1.1.0";
const std::string kQos = "1.3.6.1.4.1.171.10.37.44.3.7.1.0";
const std::string kApArray = "1.3.6.1.4.1.171.10.37.44.3.11.1.1.1.0";
const std::string kLoadBalance = "1.3.6.1.4.1.171.10.37.44.3.2.1.1.1.1";

} // namespace pagetest
