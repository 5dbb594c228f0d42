#include "platform/headless/gif_library.h"

#include <dlfcn.h>

namespace ondaviva {
namespace {

struct Loaded {
    GifLibrary library;
    std::string error;  // empty: every function was found
};

Loaded load() {
    Loaded out;
    const std::string what = std::string("the GIF library ") + ONDAVIVA_GIF_SONAME;
    void* handle = dlopen(ONDAVIVA_GIF_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = "cannot load " + what + (why ? std::string(": ") + why : std::string());
        return out;
    }
    auto find = [&](auto& function, const char* name) {
        void* symbol = dlsym(handle, name);
        if (!symbol && out.error.empty()) out.error = what + " has no function " + name;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
#define ONDAVIVA_GIF_FIND(name) find(out.library.name, #name);
    ONDAVIVA_GIF_FUNCTIONS(ONDAVIVA_GIF_FIND)
#undef ONDAVIVA_GIF_FIND
    // The handle stays open: the library is used until the process ends.
    return out;
}

}  // namespace

const GifLibrary* gifLibrary(std::string* error) {
    static const Loaded loaded = load();  // once, also when worker threads ask
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace ondaviva
