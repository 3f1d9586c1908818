#include "receivables/instructions/ContaCorrente.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/SysUtils.h"

void TContaCorrente::carregaDados(double chave) {
    velta::db::Params p;
    p.CreateParam("chave").SetAsFloat(chave);
    const auto conta = velta::framework::FirstRow(
        "SELECT /*PRG# 8010*/ C.NUMERO_CONTA, C.NOME, B.CODIGO_BANCO, B.NOME NOME_BANCO,"
        "       A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA"
        "  FROM VELTA_FIN.CONTA_CORRENTE C"
        "  JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
        "  JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :chave",
        p);
    if (!conta) {
        limpaDados();
        return;
    }
    auto texto = [&](const char* c) {
        const velta::rtl::Variant& v = conta->Field(c);
        return v.IsNullOrEmpty() ? std::string() : v.AsString();
    };
    sequencialContaCorrente = chave;
    numeroConta = velta::rtl::StrToFloatDef(texto("NUMERO_CONTA"), 0);
    codigoBanco = velta::rtl::StrToFloatDef(texto("CODIGO_BANCO"), 0);
    descricaoConta = texto("NOME");
    nomeBanco = texto("NOME_BANCO");
    codigoAgencia = texto("CODIGO_AGENCIA");
    nomeAgencia = texto("NOME_AGENCIA");
}

void TContaCorrente::limpaDados() {
    *this = TContaCorrente();
}
