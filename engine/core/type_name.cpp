#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>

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
    // A type local to one file is named as if it were not.
    static constexpr std::string_view kLocal = "(anonymous namespace)::";
    for (auto at = name.find(kLocal); at != std::string::npos; at = name.find(kLocal)) name.erase(at, kLocal.size());
    return name;
}

}  // namespace pw
