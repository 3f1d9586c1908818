#pragma once

// A title of the account every rule test starts from. Where a bank's
// slots are narrower, the title carries numbers that fit them.

#include <exception>
#include <functional>
#include <string>

#include "boleto/engine/qzCobranca.h"
#include "platform/rtl/DateTime.h"

// The message `f` fails with, or "(nada)".
inline std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nada)";
}

inline void PreencherTitulo(TqzTitulo& t, const std::string& banco) {
    TqzContaBancaria& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.NumeroConta = "67890";
    c.DigitoConta = "1";
    c.PostoAgencia = "02";
    c.TipoConta = "01";
    c.TipoContrato = "12";
    c.NumeroContrato = "3456789";
    c.DigitoContrato = "0";
    t.Cedente.CodigoCedente = "7654321";
    t.Cedente.DigitoCodigoCedente = "8";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "87654321";
    t.Cedente.Nome = "Frigorífico Velta Ltda";
    t.NossoNumero = "12345678";
    t.Carteira = "09";
    t.Parcela = "1";
    t.DataJuliana = "0525";
    t.DataVencimento = velta::rtl::EncodeDate(2025, 3, 10);
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    t.ValorDocumento = Currency::FromCents(150000);
    // Nosso número of 7 positions (004, 453, 756), beneficiary code of 6
    // (104, 756) or 5 (748), agency of 3 (453).
    if (banco == "004" || banco == "453" || banco == "756")
        t.NossoNumero = "2345678";
    if (banco == "104" || banco == "756")
        t.Cedente.CodigoCedente = "654321";
    if (banco == "748")
        t.Cedente.CodigoCedente = "54321";
    if (banco == "453")
        c.CodigoAgencia = "0234";
}
