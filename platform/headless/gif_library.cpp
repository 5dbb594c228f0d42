#include "platform/headless/gif_library.h"

#include <dlfcn.h>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

struct Loaded {
    GifLibrary library;
    std::string error;  // empty: every function was found
};

Loaded load() {
    Loaded out;
    const std::string soname = ONDAVIVA_GIF_SONAME;
    void* handle = dlopen(ONDAVIVA_GIF_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = why ? trf("cannot load the GIF library %s: %s", {soname, why})
                        : trf("cannot load the GIF library %s", {soname});
        return out;
    }
    auto find = [&](auto& function, const char* name) {
        void* symbol = dlsym(handle, name);
        if (!symbol && out.error.empty())
            out.error = trf("the GIF library %s has no function %s", {soname, name});
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
#define ONDAVIVA_GIF_FIND(name) find(out.library.name, #name);
    ONDAVIVA_GIF_FUNCTIONS(ONDAVIVA_GIF_FIND)
#undef ONDAVIVA_GIF_FIND
    // The handle stays open: the library is used until the process ends.
    return out;
}

}  // namespace

Result<const GifLibrary*> openGifLibrary() {
    static const Loaded loaded = load();  // once, also when worker threads ask
    if (!loaded.error.empty()) return Failed{loaded.error};
    return &loaded.library;
}

}  // namespace ondaviva
