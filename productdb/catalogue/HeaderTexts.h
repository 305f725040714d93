#pragma once
// Reader-facing headings of the function codes (plural texts such as "Solenoid valves") and the one
// call through which texts shown to the user are translated.

#include "foundation/components/FunctionCodes.h"

#include <string>
#include <string_view>

namespace trellisor {

// The heading under which products of Code are listed; the empty text for a code without one.
std::string CompFuncToHeaderText(TACComponentFunction Code);

// The text of MsgId in the user's language, MsgId itself when the message catalogue has none. The
// English text is the message identifier; catalogues are the gettext domain "trellisor".
std::string TranslateText(std::string_view MsgId);

// Replaces the translation call (the window may route it through its own catalogue; tests observe
// which texts are translated). Answers the translator in use before; nullptr restores the default.
using TTranslator = std::string (*)(std::string_view MsgId);
TTranslator SetTranslator(TTranslator ATranslator);

}  // namespace trellisor
