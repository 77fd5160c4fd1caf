#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace pw {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    if (name.rfind("pw::", 0) == 0) name.erase(0, 4);
    return name;
}

}  // namespace pw
