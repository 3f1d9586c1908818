#pragma once

// The bank rule sets and the registry that finds them by class name
// ("TqzBanco" + three-digit code). A rule set holds no state: the engine
// creates one for a call, calls one operation by its name and frees it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boleto/engine/qzCobranca.h"

// The five display texts a layout prints in the bank's own presentation.
struct TqzTextosBoleto {
    std::string AgenciaCodigoCedente;  // A
    std::string NossoNumero;           // N
    std::string Carteira;              // C
    std::string EspecieDocumento;      // E
    std::string UsoBanco;              // U
};

class TqzBancoRegras {
public:
    virtual ~TqzBancoRegras() = default;

    // Whether the rule set publishes the operation of that name
    // (GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra,
    // FormatarBoleto, GerarRemessa, LerRetorno). Every registered bank
    // publishes all six.
    virtual bool Publica(std::string_view operacao) const;

    // The bank's three-digit code.
    virtual std::string CodigoBanco() const = 0;
    virtual std::string GetNomeBanco() const = 0;
    virtual std::string CalcularDigitoNossoNumero(const TqzTitulo& ATitulo) const = 0;
    virtual std::string GetCampoLivreCodigoBarra(const TqzTitulo& ATitulo) const = 0;
    virtual void FormatarBoleto(const TqzTitulo& ATitulo, TqzTextosBoleto& textos) const = 0;
    // Default: false (the bank exchanges no files).
    virtual bool GerarRemessa(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const;
    virtual bool LerRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) const;
};

// Rule sets of the banks whose files are not available: both operations
// raise the message naming the bank.
class TqzBancoSemArquivos : public TqzBancoRegras {
public:
    bool GerarRemessa(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const override;
    bool LerRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) const override;
};

using TqzFabricaBanco = std::function<std::unique_ptr<TqzBancoRegras>()>;

// The registry: filled once, on first use, by every bank unit; read only
// afterwards.
void RegistrarBanco(const std::string& nomeClasse, TqzFabricaBanco fabrica);
// The registered class names, in registration order.
std::vector<std::string> BancosRegistrados();
// A new instance of the class, or nullptr when no class has that name.
std::unique_ptr<TqzBancoRegras> CriarBanco(const std::string& nomeClasse);
// "TqzBanco" + Z(code, 3).
std::string NomeClasseBanco(std::string_view codigo);

// The lookup of every caller: the rule set of `codigo`, failing with
// `semBanco` when no class is registered and with `semOperacao` when the
// class does not publish `operacao` (each with "%s" = `codigoMensagem`).
std::unique_ptr<TqzBancoRegras> LocalizarBanco(std::string_view codigo, std::string_view operacao,
                                               const char* semBanco, const char* semOperacao,
                                               std::string_view codigoMensagem);

// Replaces the first "%s" of `modelo` by each argument in turn.
std::string FormatarMensagem(std::string_view modelo, std::initializer_list<std::string_view> args);

// "yy" of the moment of the call (the free fields of banks 237 and 422).
std::string AnoCorrente2();

// Bank unit registration routines, one per bank (qzCob<NNN>.cpp).
#define VELTA_BANCO(NNN) void Registrar_qzCob##NNN();
VELTA_BANCO(001)
VELTA_BANCO(004)
VELTA_BANCO(021)
VELTA_BANCO(033)
VELTA_BANCO(094)
VELTA_BANCO(104)
VELTA_BANCO(212)
VELTA_BANCO(224)
VELTA_BANCO(237)
VELTA_BANCO(246)
VELTA_BANCO(274)
VELTA_BANCO(275)
VELTA_BANCO(329)
VELTA_BANCO(341)
VELTA_BANCO(347)
VELTA_BANCO(356)
VELTA_BANCO(399)
VELTA_BANCO(409)
VELTA_BANCO(422)
VELTA_BANCO(453)
VELTA_BANCO(457)
VELTA_BANCO(479)
VELTA_BANCO(604)
VELTA_BANCO(643)
VELTA_BANCO(653)
VELTA_BANCO(707)
VELTA_BANCO(745)
VELTA_BANCO(748)
VELTA_BANCO(756)
#undef VELTA_BANCO
