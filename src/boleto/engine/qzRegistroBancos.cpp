/*
 * Maps class names to factories and creates the rules object for a bank code. LocalizarBanco is
 * the usual way in: it builds the class name, has CriarBanco look it up and checks that the
 * operation is offered. The table fills itself on the first look-up, so callers need no set-up
 * step. The default file operations and the message formatter used for the errors are also here.
 */
#include "boleto/engine/qzRegistroBancos.h"

#include <map>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

namespace {

struct Registro {
    std::map<std::string, TqzFabricaBanco> classes;
    // Keeps registration order, which the map loses by sorting its keys.
    std::vector<std::string> ordem;
};

// The local static is built on first use, so registration works even during static initialization
// of other units.
Registro& Tabela() {
    static Registro registro;
    return registro;
}

// Every bank unit registers its class once, in this order, before the first
// look-up.
const Registro& Preenchido() {
    static const bool preenchido = [] {
        Registrar_qzCob707();
        Registrar_qzCob237();
        Registrar_qzCob001();
        Registrar_qzCob004();
        Registrar_qzCob275();
        Registrar_qzCob356();
        Registrar_qzCob033();
        Registrar_qzCob341();
        Registrar_qzCob453();
        Registrar_qzCob422();
        Registrar_qzCob399();
        Registrar_qzCob479();
        Registrar_qzCob409();
        Registrar_qzCob347();
        Registrar_qzCob653();
        Registrar_qzCob745();
        Registrar_qzCob748();
        Registrar_qzCob756();
        Registrar_qzCob104();
        Registrar_qzCob246();
        Registrar_qzCob212();
        Registrar_qzCob643();
        Registrar_qzCob224();
        Registrar_qzCob021();
        Registrar_qzCob604();
        Registrar_qzCob329();
        Registrar_qzCob457();
        Registrar_qzCob094();
        Registrar_qzCob274();
        return true;
    }();
    (void)preenchido;
    return Tabela();
}

}  // namespace

// Names are matched exactly, including case; LocalizarBanco refuses an operation for which this
// returns false.
bool TqzBancoRegras::Publica(std::string_view operacao) const {
    return operacao == "GetNomeBanco" || operacao == "CalcularDigitoNossoNumero" ||
           operacao == "GetCampoLivreCodigoBarra" || operacao == "FormatarBoleto" ||
           operacao == "GerarRemessa" || operacao == "LerRetorno";
}

// Returning false makes TqzCobranca::GerarRemessa write no file.
bool TqzBancoRegras::GerarRemessa(TqzCobranca&, velta::rtl::TStringList&) const {
    return false;
}

bool TqzBancoRegras::LerRetorno(TqzCobranca&, const velta::rtl::TStringList&) const {
    return false;
}

bool TqzBancoSemArquivos::GerarRemessa(TqzCobranca&, velta::rtl::TStringList&) const {
    throw velta::rtl::Exception(
        FormatarMensagem("Geração de arquivo remessa não está disponível para o banco %s - %s",
                         {CodigoBanco(), GetNomeBanco()}));
}

bool TqzBancoSemArquivos::LerRetorno(TqzCobranca&, const velta::rtl::TStringList&) const {
    throw velta::rtl::Exception(FormatarMensagem(
        "Processamento de arquivo retorno não está disponível para o banco %s - %s",
        {CodigoBanco(), GetNomeBanco()}));
}

void RegistrarBanco(const std::string& nomeClasse, TqzFabricaBanco fabrica) {
    // Uses Tabela, not Preenchido: registration runs while Preenchido's static is being
    // initialized, and re-entering it there would be undefined behaviour.
    Registro& registro = Tabela();
    // For a repeated name the first factory stays and ordem gets no second entry.
    if (registro.classes.emplace(nomeClasse, std::move(fabrica)).second)
        registro.ordem.push_back(nomeClasse);
}

std::vector<std::string> BancosRegistrados() {
    return Preenchido().ordem;
}

// Returns null for an unknown name, so callers must test the result, which they own.
std::unique_ptr<TqzBancoRegras> CriarBanco(const std::string& nomeClasse) {
    const Registro& registro = Preenchido();
    const auto it = registro.classes.find(nomeClasse);
    if (it == registro.classes.end())
        return nullptr;
    return it->second();
}

std::string NomeClasseBanco(std::string_view codigo) {
    return "TqzBanco" + Z(codigo, 3);
}

// The code selects the class, while codigoMensagem only fills the error text. Each template should
// have one %s for it.
std::unique_ptr<TqzBancoRegras> LocalizarBanco(std::string_view codigo, std::string_view operacao,
                                               const char* semBanco, const char* semOperacao,
                                               std::string_view codigoMensagem) {
    auto banco = CriarBanco(NomeClasseBanco(codigo));
    if (!banco)
        throw velta::rtl::Exception(FormatarMensagem(semBanco, {codigoMensagem}));
    if (!banco->Publica(operacao))
        throw velta::rtl::Exception(FormatarMensagem(semOperacao, {codigoMensagem}));
    return banco;
}

std::string FormatarMensagem(std::string_view modelo,
                             std::initializer_list<std::string_view> args) {
    std::string out;
    std::size_t pos = 0;
    auto arg = args.begin();
    while (pos < modelo.size()) {
        const std::size_t at = modelo.find("%s", pos);
        // With no arguments left, the rest is copied as it stands: "%s - %s" with only "001" gives
        // "001 - %s". Surplus arguments are ignored, and inserted text is not searched for %s
        // again.
        if (at == std::string_view::npos || arg == args.end()) {
            out += modelo.substr(pos);
            break;
        }
        out += modelo.substr(pos, at - pos);
        out += *arg++;
        pos = at + 2;
    }
    return out;
}

// Follows the system clock: during 2031 it gives "31".
std::string AnoCorrente2() {
    return velta::rtl::FormatDateTime("yy", velta::rtl::Now());
}
