// The socket server's and mail client's settings file ("socketry.conf") of any text.
#include "Settings.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto settings = socketry::ParseSettings(std::string(wbfuzz::Bytes(data, size)));
    wbfuzz::Layout(settings.has_value());
    if (settings)
        wbfuzz::Require(settings->smtpPort > 0 && settings->smtpPort <= 65535, "a port read is a port");
    return 0;
}
