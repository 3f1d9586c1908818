#include "framework/RolePassword.h"

#include <cstdlib>
#include <fstream>

#include "framework/global/OwnModule.h"
#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* kEnvironmentVariable = "VELTA_ROLE_PASSWORD";
constexpr const char* kFileKey = "ROLE_PASSWORD";

std::string FromFile(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = velta::rtl::TrimLeft(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        const std::size_t equals = trimmed.find('=');
        if (equals != std::string::npos &&
            velta::rtl::SameText(velta::rtl::Trim(trimmed.substr(0, equals)), key))
            return trimmed.substr(equals + 1);
    }
    return {};
}

}  // namespace

std::string ArquivoConfiguracaoVelta() {
    if (const char* named = std::getenv("VELTA_CONF"); named != nullptr && *named != '\0')
        return named;
    return velta::framework::OwnModuleFolder() + "/velta.conf";
}

std::string ValorConfiguracaoVelta(const std::string& nome) {
    if (const char* v = std::getenv(("VELTA_" + nome).c_str()); v != nullptr && *v != '\0')
        return v;
    return FromFile(ArquivoConfiguracaoVelta(), nome);
}

std::string SenhaRoleVelta() {
    const char* fromEnvironment = std::getenv(kEnvironmentVariable);
    std::string senha = fromEnvironment != nullptr ? fromEnvironment : "";
    if (senha.empty())
        senha = FromFile(ArquivoConfiguracaoVelta(), kFileKey);
    if (senha.empty())
        throw velta::rtl::Exception(
            "Senha do papel VELTA_USER não configurada: defina a variável de ambiente "
            "VELTA_ROLE_PASSWORD ou a linha ROLE_PASSWORD= em " +
            ArquivoConfiguracaoVelta() + ".");
    for (unsigned char c : senha) {
        if (c == '"' || c < 0x20 || c == 0x7f)
            throw velta::rtl::Exception(
                "Senha do papel VELTA_USER inválida: aspas duplas e caracteres de controle não "
                "são aceitos.");
    }
    return senha;
}

void ExecutaSetRoleVelta(velta::db::Database& database) {
    const std::string senha = SenhaRoleVelta();
    try {
        // A quoted password: the setting can never become more SQL.
        database.ExecSQL("SET ROLE VELTA_USER IDENTIFIED BY \"" + senha + "\"");
    } catch (const velta::rtl::EDatabaseError& error) {
        throw velta::rtl::EDatabaseError(SubstituiTexto(error.Message(), senha, "********"));
    }
}
