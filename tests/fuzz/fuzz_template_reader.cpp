// Feeds arbitrary template text through the reader, the checks, the pair application and the
// conversion to sectioned text, against the device configuration the tests use.
#include <cstdint>
#include <string>

#include "config/config_convert.h"
#include "config/template_engine.h"

namespace {

// A small device configuration with every element the checks look at.
const char* const kDevice =
    "<KWR-5170><wan><rg><inf id=\"1\"><mode>1</mode><static><netmask>255.0.0.0</netmask>"
    "</static></inf></rg></wan><sys><user id=\"1\"><name>a</name><password>b</password></user>"
    "<consoleprotocol><protocol>1</protocol></consoleprotocol></sys><wlan>"
    "<application>1</application><inf id=\"1\"><wlmode>2</wlmode><ssid>s</ssid>"
    "<wpa><wepmode>1</wepmode></wpa><autorekey><ssid><enable>1</enable></ssid></autorekey>"
    "<acl><mode>1</mode><mac id=\"1\">m</mac></acl><multi><state>1</state><index id=\"1\">"
    "<state>1</state><autorekey><enable>1</enable></autorekey></index></multi>"
    "<autochannel>1</autochannel><channel>6</channel><defkey>1</defkey>"
    "<wepkey id=\"1\">k<keyformat>1</keyformat></wepkey><ap_mode>0</ap_mode></inf></wlan>"
    "</KWR-5170>";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const ChannelLists kLists{"1 2 3 4 5 6 7 8 9 10 11", "36 40", "149 153"};
    // The input's length picks the band and whether the device's channel lists are known.
    for (int wlmode : {(size & 2) ? 6 : 2}) {
        CXmlConfigDoc doc;
        std::string device = kDevice;
        if (wlmode == 6)
            device.replace(device.find("<wlmode>2"), 9, "<wlmode>6");
        if (!doc.LoadFromText(device))
            __builtin_trap();
        CMultiConfig engine;
        engine.m_strDeviceIp = "10.0.0.1";
        engine.ApplyTemplateText(doc, text, (size & 1) ? &kLists : nullptr);
        // The changed document always serialises into XML that reads back.
        CXmlConfigDoc again;
        if (!again.LoadFromText(doc.ToText()))
            __builtin_trap();
    }
    CConfigConverter converter;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        converter.Lines().push_back(text.substr(start, end - start));
        start = end + 1;
    }
    converter.Convert(2);
    converter.IniText();
    return 0;
}
