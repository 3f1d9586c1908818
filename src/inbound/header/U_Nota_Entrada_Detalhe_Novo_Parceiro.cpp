// The inbound-invoice header: the partner (the supplier, or the client of a
// return) by code or CNPJ, refused when its entity is inactive, chosen among
// the suppliers of one CNPJ, and the rural property whose state replaces the
// partner's.

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

const char* const kAtencao = ".:: Atenção ::.";

void Limpa(db::Dataset& nota, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas)
        nota.FieldByName(c).Clear();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(Component*) {
    if (MainTable != nullptr)
        vCGCFornecedorold = Nota().FieldByName("CODIGO_FORNECEDOR").AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    if (!Editando())
        return;
    const bool cliente = DBEdit1.DataField() != "CODIGO_FORNECEDOR";
    db::Dataset& nota = Nota();
    try {
        if (nota.FieldByName(DBEdit1.DataField()).AsString().empty())
            nota.FieldByName(DBEdtCNPJPessoa.DataField()).Clear();
        if (cliente)
            validaCliente(false);
        else
            validaFornecedor(false);
        verificaPropriedadeRural();
        DBEdit32Exit(&DBEdit32);
        sugereTransportadoraParceiro();
    } catch (...) {
        vCGCFornecedorold = nota.FieldByName("CODIGO_FORNECEDOR").AsString();
        throw;
    }
    vCGCFornecedorold = nota.FieldByName("CODIGO_FORNECEDOR").AsString();
    v_codigo_cliente_old = nota.FieldByName("CODIGO_CLIENTE").IsNull()
                               ? 0
                               : nota.FieldByName("CODIGO_CLIENTE").AsFloat();
    v_codigo_fornecedor_old = nota.FieldByName("CODIGO_FORNECEDOR").IsNull()
                                  ? 0
                                  : nota.FieldByName("CODIGO_FORNECEDOR").AsFloat();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(Component* Sender) {
    (void)Sender;
    if (!Editando())
        return;
    const bool cliente = DBEdit1.DataField() != "CODIGO_FORNECEDOR";
    db::Dataset& nota = Nota();
    try {
        if (nota.FieldByName(DBEdtCNPJPessoa.DataField()).AsString().empty())
            nota.FieldByName(DBEdit1.DataField()).Clear();
        if (cliente)
            validaCliente(true);
        else
            validaFornecedor(true);
        verificaPropriedadeRural();
    } catch (...) {
        vCGCFornecedorold = nota.FieldByName("CODIGO_FORNECEDOR").AsString();
        throw;
    }
    vCGCFornecedorold = nota.FieldByName("CODIGO_FORNECEDOR").AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::validaFornecedor(bool porCnpj) {
    db::Dataset& nota = Nota();
    const std::string codigo = nota.FieldByName("CODIGO_FORNECEDOR").AsString();
    if (!porCnpj && codigo == vCGCFornecedorold && !codigo.empty() && codigo != "0")
        return;
    Limpa(nota, {"CODIGO_CLIENTE", "CGC_CLIENTE"});
    db::Params p;
    if (porCnpj) {
        p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(0);
        p.CreateParam("CGC_FORNECEDOR").SetAsString(nota.FieldByName("CGC_FORNECEDOR").AsString());
    } else {
        p.CreateParam("CODIGO_FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
        p.CreateParam("CGC_FORNECEDOR").SetAsString("");
    }
    const std::string sql = SqlLines({
        "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.CPF_CNPJ CGC, E.UF,",
        "       F.ID_ENTIDADE, (SELECT COUNT(1) FROM VELTA_MAT.FORNECEDOR F2",
        "                        JOIN VELTA_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = F2.ID_ENTIDADE",
        "                       WHERE E2.CPF_CNPJ = E.CPF_CNPJ) QUANTOS",
        "  FROM VELTA_MAT.FORNECEDOR F",
        "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE",
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR E.CPF_CNPJ = :CGC_FORNECEDOR",
        " ORDER BY F.CODIGO_FORNECEDOR",
    });
    const auto linha = framework::FirstRow(sql, p);
    const std::string cnpjDigitado = nota.FieldByName("CGC_FORNECEDOR").AsString();
    Limpa(nota, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "UF_CLIENTE_FORNECEDOR",
                 "CGC_FORNECEDOR"});
    lbRazaoSocial.SetCaption("");
    if (!linha)
        return;
    const bool varios = porCnpj && linha->Field("QUANTOS").AsFloat() > 1;
    if (varios) {
        rtl::Variant codigo;
        nota.FieldByName("CGC_FORNECEDOR").SetAsString(cnpjDigitado);
        if (!escolheFornecedorPorCNPJ(linha->Field("CGC").AsString(), codigo))
            return;
        db::Params q;
        q.CreateParam("CODIGO_FORNECEDOR").SetValue(codigo);
        q.CreateParam("CGC_FORNECEDOR").SetAsString("");
        const auto escolhido = framework::FirstRow(sql, q);
        if (!escolhido)
            return;
        nota.FieldByName("CODIGO_FORNECEDOR").SetValue(escolhido->Field("CODIGO_FORNECEDOR"));
        nota.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(escolhido->Field("RAZAO_SOCIAL"));
        nota.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(escolhido->Field("UF"));
        lbRazaoSocial.SetCaption(escolhido->Field("RAZAO_SOCIAL").AsString());
        return;
    }
    const rtl::Variant entidade = linha->Field("ID_ENTIDADE");
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageBox(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            kAtencao, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    nota.FieldByName("CODIGO_FORNECEDOR").SetValue(linha->Field("CODIGO_FORNECEDOR"));
    nota.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(linha->Field("RAZAO_SOCIAL"));
    nota.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(linha->Field("UF"));
    nota.FieldByName("CGC_FORNECEDOR").SetValue(linha->Field("CGC"));
    lbRazaoSocial.SetCaption(linha->Field("RAZAO_SOCIAL").AsString());
}

bool TF_Nota_Entrada_Detalhe_Novo::escolheFornecedorPorCNPJ(const std::string& cnpj,
                                                            rtl::Variant& codigo) {
    if (F_PesquisaGlobal5 == nullptr)
        return false;
    db::Params p;
    p.CreateParam("CNPJ").SetAsString(cnpj);
    codigo = F_PesquisaGlobal5->Open(
        SqlLines({
            "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",",
            "       E.UF \"UF\"",
            "  FROM VELTA_MAT.FORNECEDOR F JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
            "F.ID_ENTIDADE",
            " WHERE E.CPF_CNPJ = :CNPJ",
        }),
        1, 2, 3, pgStyle::pgWordSearch, "", p);
    return !codigo.IsNull();
}

void TF_Nota_Entrada_Detalhe_Novo::validaCliente(bool porCnpj) {
    if (!V_Carrega_CPF_CNPJ)
        return;
    db::Dataset& nota = Nota();
    Limpa(nota, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"});
    db::Params p;
    if (porCnpj) {
        p.CreateParam("CODIGO_CLIENTE").SetAsFloat(0);
        p.CreateParam("CGC_CLIENTE").SetAsString(nota.FieldByName("CGC_CLIENTE").AsString());
    } else {
        p.CreateParam("CODIGO_CLIENTE").SetValue(nota.FieldByName("CODIGO_CLIENTE").Value());
        p.CreateParam("CGC_CLIENTE").SetAsString("");
    }
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, NVL(E.UF, C.UF) UF,",
            "       E.CPF_CNPJ CGC, C.ID_ENTIDADE",
            "  FROM VELTA_FIN.CLIENTE C LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
            "C.ID_ENTIDADE",
            " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE OR E.CPF_CNPJ = :CGC_CLIENTE",
            " ORDER BY C.CODIGO_CLIENTE",
        }),
        p);
    if (!linha) {
        Limpa(nota, {"CODIGO_CLIENTE", "CGC_CLIENTE", "RAZAO_SOCIAL_FORNECEDOR"});
        lbRazaoSocial.SetCaption("");
        return;
    }
    const rtl::Variant entidade = linha->Field("ID_ENTIDADE");
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        Limpa(nota, {"CODIGO_CLIENTE", "CGC_CLIENTE"});
        MessageBox(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            kAtencao, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    nota.FieldByName("CODIGO_CLIENTE").SetValue(linha->Field("CODIGO_CLIENTE"));
    nota.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(linha->Field("RAZAO_SOCIAL"));
    nota.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(linha->Field("UF"));
    nota.FieldByName("CGC_CLIENTE").SetValue(linha->Field("CGC"));
    lbRazaoSocial.SetCaption(linha->Field("RAZAO_SOCIAL").AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::verificaPropriedadeRural() {
    db::Dataset& nota = Nota();
    const bool fornecedor = DBEdit1.DataField() == "CODIGO_FORNECEDOR";
    db::Params p;
    p.CreateParam("CODIGO").SetValue(
        nota.FieldByName(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").Value());
    const auto propriedades = framework::FirstRow(
        std::string("SELECT /*PRG #1754*/ COUNT(1) PROPRIEDADES FROM VELTA_PEC.PROPRIEDADE_RURAL R,"
                    " ") +
            (fornecedor ? "VELTA_MAT.FORNECEDOR P WHERE P.CODIGO_FORNECEDOR = :CODIGO"
                        : "VELTA_FIN.CLIENTE P WHERE P.CODIGO_CLIENTE = :CODIGO") +
            " AND R.ID_ENTIDADE = P.ID_ENTIDADE",
        p);
    const bool existe = propriedades && propriedades->Field("PROPRIEDADES").AsFloat() > 0;
    if (!existe && Editando() && !nota.FieldByName("ID_PROPRIEDADE_RURAL").IsNull())
        nota.FieldByName("ID_PROPRIEDADE_RURAL").Clear();
    panel_propriedade.SetVisible(existe);
    DBEdit32.SetEnabled(existe);
}

// A property's state (from its postal code's city) replaces the partner's.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    if (nota.FieldByName("ID_PROPRIEDADE_RURAL").IsNull())
        return;
    db::Params p;
    p.CreateParam("PROPRIEDADE").SetValue(nota.FieldByName("ID_PROPRIEDADE_RURAL").Value());
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ R.NOME, CI.UF",
            "  FROM VELTA_PEC.PROPRIEDADE_RURAL R",
            "  LEFT JOIN VELTA_FIN.CEP CE ON CE.CEP = R.CEP",
            "  LEFT JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE",
            " WHERE R.ID_PROPRIEDADE_RURAL = :PROPRIEDADE",
        }),
        p);
    if (linha && !linha->Field("UF").IsNull())
        nota.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(linha->Field("UF"));
}
