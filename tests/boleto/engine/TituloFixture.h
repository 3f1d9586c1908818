#pragma once

// A title of the account every rule test starts from.

#include "boleto/engine/qzCobranca.h"
#include "platform/rtl/DateTime.h"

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
}
