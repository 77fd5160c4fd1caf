// The readable name of a C++ type, namespace included ("pw::OVAnalyticsManager"), for messages
// and for objects named after the type that made them.
#pragma once

#include <string>
#include <typeinfo>

namespace pw {

std::string TypeName(const std::type_info& type);
// The same without the engine's own namespace and without "(anonymous namespace)::"
// ("OVAnalyticsManager", "content::PrototypeFeeder"), as tools show it.
std::string ShortTypeName(const std::type_info& type);

}  // namespace pw
