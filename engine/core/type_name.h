// The readable name of a C++ type, namespace included ("pw::OVAnalyticsManager"), for messages
// and for objects named after the type that made them.
#pragma once

#include <string>
#include <typeinfo>

namespace pw {

std::string TypeName(const std::type_info& type);

}  // namespace pw
