#pragma once

// The files the page's module carries in its own memory, made into its
// code at build time (web/embed_bytes.py): the stroked font's three sets
// (rowmans.jhf, greek.jhf, cyrillic.jhf), each language's catalogue (LL.mo)
// and the list of them with their names ("languages": "LL name" lines). The
// page has no file system.
#include <string_view>

namespace ondaviva {

// The bytes of the file carried under name; empty when there is none.
std::string_view pageFile(std::string_view name);

}  // namespace ondaviva
