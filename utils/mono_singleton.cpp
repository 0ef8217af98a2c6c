/*
 * Turns a type's runtime name into a scene object name: QualifiedTypeName demangles it, and
 * SingletonObjectName rewrites its namespaces with dots.
 */
#include "utils/mono_singleton.hpp"

#include <cctype>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace utils {

std::string SingletonObjectName(std::string_view qualifiedName) {
    // Split on "::" at template depth 0; every part but the last is a namespace (or an
    // enclosing type) and is capitalised.
    std::string out;
    std::string part;
    int depth = 0;
    for (size_t i = 0; i < qualifiedName.size(); ++i) {
        const char c = qualifiedName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // The depth test leaves template arguments whole: a::B<c::D> becomes A.B<c::D>.
        if (depth == 0 && c == ':' && i + 1 < qualifiedName.size() && qualifiedName[i + 1] == ':') {
            if (!part.empty())
                part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
            out += part;
            out += '.';
            part.clear();
            // Steps over the second colon of the pair.
            ++i;
            continue;
        }
        part += c;
    }
    return out + part;
}

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free; on failure it returns null and
    // the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace utils
