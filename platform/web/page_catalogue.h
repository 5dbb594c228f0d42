#pragma once

#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace ondaviva {

// The page carries its catalogues in two parts (web/shared_catalogues.py):
// the originals of every language once (`messages`) and each language's
// translations in their order (`texts`). Gives the catalogue's bytes as
// msgfmt writes them (without a hash table), for Catalogue::parse, with
// only the messages the language translates; the reason when the parts do
// not match or are cut short.
//
// messages: each original; texts: for each original its translation, empty
// when there is none; each text ended by the byte 1.
Result<std::string> joinedCatalogue(std::string_view messages, std::string_view texts);

}  // namespace ondaviva
