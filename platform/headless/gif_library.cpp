#include "platform/headless/gif_library.h"

#include <dlfcn.h>

#include "platform/text/language.h"

namespace ondaviva {
namespace {

// The library with every function found, or why not.
Result<GifLibrary> load() {
    const std::string soname = ONDAVIVA_GIF_SONAME;
    void* handle = dlopen(ONDAVIVA_GIF_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return Failed{why ? trf("cannot load the GIF library %s: %s", {soname, why})
                          : trf("cannot load the GIF library %s", {soname})};
    }
    GifLibrary library;
    const char* missing = nullptr;  // the first function not found
    auto find = [&](auto& function, const char* name) {
        void* symbol = dlsym(handle, name);
        if (!symbol && !missing) missing = name;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
#define ONDAVIVA_GIF_FIND(name) find(library.name, #name);
    ONDAVIVA_GIF_FUNCTIONS(ONDAVIVA_GIF_FIND)
#undef ONDAVIVA_GIF_FIND
    if (missing) return Failed{trf("the GIF library %s has no function %s", {soname, missing})};
    // The handle stays open: the library is used until the process ends.
    return library;
}

}  // namespace

Result<const GifLibrary*> openGifLibrary() {
    static const Result<GifLibrary> loaded = load();  // once, also when worker threads ask
    if (!loaded) return Failed{loaded.reason()};
    return &*loaded;
}

}  // namespace ondaviva
