#pragma once

// The SafeTrace send plug-in: a shared library with the C entry
//   const char* envioXML(const char* url, const char* xml,
//                        const char* usuario, const char* senha);
// texts in Windows-1252, the answer copied at once. It is loaded only from
// the absolute path of the setting VELTA_SAFETRACE_PLUGIN (never searched
// for, never from the working folder), after checking that the path is a
// regular file that only its owner (this user or root) can change, in a
// folder others cannot write. Loaded and released for each call.

#include <string>

namespace velta::integrations::safetrace {

inline constexpr const char* kPluginSetting = "VELTA_SAFETRACE_PLUGIN";

// The plug-in's answer (UTF-8) to one order's XML. Raises "DLLSafeTrace
// não localizada na raiz da aplicação! Por favor verifique." without a
// plug-in, a refusal of its path, the loader's text, or "Falha na
// comunicação com o WebService Safe Trace " and the reason.
std::string ChamaEnvioXML(const std::string& url, const std::string& xml,
                          const std::string& usuario, const std::string& senha);

}  // namespace velta::integrations::safetrace
