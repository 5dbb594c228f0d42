#pragma once

// Why the page does not type the key script of its link, in the page's own
// words (Italian, or the page's language): the line, the column and what is
// wrong there. The runner says the same in its words (describeKeyScriptError).
#include <string>

#include "platform/keys/key_script.h"

namespace ondaviva {

std::string describeScriptRefusal(const KeyScriptError& error);

}  // namespace ondaviva
