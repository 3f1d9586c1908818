/*
 * Declares the rule set of bank 104, whose slip rules and file handling are implemented in two
 * separate sources. Callers reach the files through GerarRemessa and LerRetorno, which pick one of
 * the private methods.
 */
#pragma once

// Bank 104: Caixa Econômica Federal, with its CNAB 240 and CNAB 400 files.

#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// The class has no data members, and its methods work only on the titles, lists and texts passed
// in.
class TqzBanco104 : public TqzBancoRegras {
public:
    std::string CodigoBanco() const override { return "104"; }
    std::string GetNomeBanco() const override { return "Caixa Econ. Federal"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override;
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override;
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override;
    bool GerarRemessa(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const override;
    bool LerRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) const override;

    // The species text of the slip.
    static std::string Especie104(TEspecieDocumento e);

private:
    // GerarRemessa chooses between these two by ACobranca.LayoutArquivo.
    bool GerarRemessa240(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const;
    bool GerarRemessa400(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const;
    // LerRetorno chooses between these two by the length of the first line.
    bool LerRetorno240(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) const;
    bool LerRetorno400(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) const;
};
