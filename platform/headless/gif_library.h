#pragma once

// giflib, opened by the runner only when a run records a GIF (--gif): every
// other run starts without mapping and relocating it. The functions the GIF
// writer calls are looked up once, when the library is first asked for.
#include <gif_lib.h>

#include <string>

#include "platform/base/result.h"

namespace ondaviva {

#define ONDAVIVA_GIF_FUNCTIONS(X)                                                              \
    X(GifErrorString) X(GifMakeMapObject) X(GifFreeMapObject) X(EGifOpen) X(EGifCloseFile)    \
    X(EGifSetGifVersion) X(EGifPutScreenDesc) X(EGifPutImageDesc) X(EGifPutLine)              \
    X(EGifPutExtension) X(EGifPutExtensionLeader) X(EGifPutExtensionBlock)                    \
    X(EGifPutExtensionTrailer) X(EGifGCBToExtension)

struct GifLibrary {
#define ONDAVIVA_GIF_POINTER(name) decltype(&::name) name = nullptr;
    ONDAVIVA_GIF_FUNCTIONS(ONDAVIVA_GIF_POINTER)
#undef ONDAVIVA_GIF_POINTER
};

// The library, opened at the first call and kept for the rest of the run,
// or why it cannot be opened or lacks a function ("cannot load the GIF
// library libgif.so.7: ...").
Result<const GifLibrary*> openGifLibrary();

}  // namespace ondaviva
