#pragma once
// Name resolution for the online client, bounded to two seconds.
#include <functional>
#include <string>

#include "oscore/Export.h"

// Writes the first IPv4 address of the host as text into `address` (at least 16 bytes); empty when the
// name cannot be resolved within two seconds. A literal address is returned as it stands.
WB_EXPORT void GetHostByName(const char* host, char* address);

namespace wireformat {
// Tests replace the system resolver: the hook answers an address text, or empty for unresolvable.
using Resolver = std::function<std::string(const std::string& host)>;
WB_EXPORT void SetResolver(Resolver resolver);  // {} restores the system resolver
}  // namespace wireformat
