#include "integrations/safetrace/PluginSafeTrace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/SharedLibrary.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"

namespace velta::integrations::safetrace {

namespace {

using EnvioXML = const char* (*)(const char*, const char*, const char*, const char*);

const char* const kNaoLocalizada =
    "DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.";

[[noreturn]] void Recusa(const std::string& caminho, const std::string& motivo) {
    throw rtl::Exception("Plug-in Safe Trace recusado (" + caminho + "): " + motivo);
}

bool OutrosEscrevem(const struct stat& st) {
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool DonoAceito(const struct stat& st) {
    return st.st_uid == 0 || st.st_uid == ::geteuid();
}

// The configured file, resolved and checked before anything loads it.
std::string CaminhoVerificado() {
    const char* configurado = std::getenv(kPluginSetting);
    if (configurado == nullptr || *configurado == '\0')
        throw rtl::Exception(kNaoLocalizada);
    const std::filesystem::path caminho(configurado);
    if (!caminho.is_absolute())
        Recusa(configurado, "o caminho configurado deve ser absoluto");
    std::error_code erro;
    const std::filesystem::path real = std::filesystem::canonical(caminho, erro);
    if (erro)
        throw rtl::Exception(kNaoLocalizada);
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0)
        throw rtl::Exception(kNaoLocalizada);
    if (!S_ISREG(st.st_mode))
        Recusa(configurado, "não é um arquivo");
    if (!DonoAceito(st) || OutrosEscrevem(st))
        Recusa(configurado, "outros usuários podem alterá-lo");
    struct stat pasta {};
    if (::stat(real.parent_path().c_str(), &pasta) != 0 || !DonoAceito(pasta) ||
        OutrosEscrevem(pasta))
        Recusa(configurado, "outros usuários podem alterar a sua pasta");
    return real.string();
}

}  // namespace

std::string ChamaEnvioXML(const std::string& url, const std::string& xml,
                          const std::string& usuario, const std::string& senha) {
    const std::string caminho = CaminhoVerificado();
    const os::SharedLibrary biblioteca(caminho);
    if (!biblioteca.Loaded())
        throw rtl::Exception(biblioteca.Error());
    const auto envio = reinterpret_cast<EnvioXML>(biblioteca.Symbol("envioXML"));
    if (envio == nullptr)
        throw rtl::Exception(
            "Falha na comunicação com o WebService Safe Trace a função envioXML não existe no "
            "plug-in");
    const std::string u = rtl::Utf8ToWin1252(url);
    const std::string x = rtl::Utf8ToWin1252(xml);
    const std::string us = rtl::Utf8ToWin1252(usuario);
    const std::string s = rtl::Utf8ToWin1252(senha);
    const char* resposta = envio(u.c_str(), x.c_str(), us.c_str(), s.c_str());
    return resposta == nullptr ? std::string() : rtl::Win1252ToUtf8(resposta);
}

}  // namespace velta::integrations::safetrace
