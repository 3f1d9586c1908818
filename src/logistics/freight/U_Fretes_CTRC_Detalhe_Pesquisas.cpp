// The freight-bill detail dialog's searches, its keys (F3 in a field runs
// that field's search; F3 in the observations and F8 anywhere insert the
// standard observation) and the two observation texts.

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

namespace {

TF_PesquisaGlobal2& Pesquisa2() {
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    return *F_PesquisaGlobal2;
}

TF_PesquisaGlobal& Pesquisa1() {
    if (F_PesquisaGlobal == nullptr)
        F_PesquisaGlobal = App().CreateForm<TF_PesquisaGlobal>();
    return *F_PesquisaGlobal;
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::PesquisaEntidade(DBEdit& campo) {
    // The consignee's button searches on its own behalf; the sender's and
    // recipient's fields take the focus first.
    if (&campo != &DBEdit_Consignatario && campo.CanFocus())
        campo.SetFocus();
    const rtl::Variant escolhido = Pesquisa2().Open(
        SqlLines({"SELECT /*PRG# 5128*/ DISTINCT E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão "
                  "Social\",",
                  "       E.FANTASIA \"Fantasia\", E.CPF_CNPJ \"CPF / CNPJ\"",
                  "  FROM VELTA_VEN.ENTIDADE E",
                  "  JOIN VELTA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE",
                  " WHERE R.ID_TIPO_RELACIONAMENTO IN (",
                  "       SELECT I.ID_TIPO_RELACIONAMENTO FROM VELTA_VEN.ITEM_SETUP_ENTIDADE I",
                  "         JOIN VELTA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = "
                  "I.ID_SETUP_ENTIDADE",
                  "        WHERE S.USERNAME = USER)", " ORDER BY 2"}),
        1, 2, 1, pgStyle::pgWordSearch);
    if (escolhido.IsNull())
        return;
    campo.Field()->SetValue(escolhido);
    if (campo.OnExit)
        campo.OnExit(&campo);
}

void TF_Fretes_CTRC_Detalhe::PesquisaPropriedade(bool remetente) {
    DBEdit& campo = remetente ? DBEdit_PropRemetente : DBEdit_PropDestinatario;
    if (campo.CanFocus())
        campo.SetFocus();
    db::Params p;
    p.CreateParam("ID_ENTIDADE")
        .SetValue(Frete()
                      .FieldByName(remetente ? "ID_ENTIDADE_REMETENTE" : "ID_ENTIDADE_DESTINATARIO")
                      .Value());
    const rtl::Variant escolhido = Pesquisa2().Open(
        SqlLines({"SELECT /*PRG# 5128*/ P.NOME \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF "
                  "\"UF\",",
                  "       P.ID_PROPRIEDADE_RURAL \"Código\"",
                  "  FROM VELTA_PEC.PROPRIEDADE_RURAL P",
                  "  LEFT JOIN VELTA_FIN.CIDADE C ON C.CODIGO = P.CEP",
                  " WHERE P.ID_ENTIDADE = :ID_ENTIDADE", " ORDER BY P.NOME, C.DESCRICAO"}),
        4, 1, 1, pgStyle::pgWordSearch, p);
    if (escolhido.IsNull())
        return;
    campo.Field()->SetValue(escolhido);
    campo.OnExit(&campo);
}

void TF_Fretes_CTRC_Detalhe::PesquisaCampo(DBEdit& campo) {
    struct Busca {
        DBEdit* campo;
        const char* sql;
        int resultado, coluna, operador;
        bool saida;
    };
    const Busca buscas[] = {
        {&DBEdit_Preco,
         "SELECT /*PRG# 5128*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\",\n"
         "       DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\"\n"
         "  FROM VELTA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
         " ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE\n",
         1, 2, 1, true},
        {&DBEdit_CidadePlaca,
         "SELECT /*PRG# 5128*/ ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\"\n"
         "  FROM VELTA_FIN.CIDADE ORDER BY DESCRICAO\n",
         1, 2, 1, true},
        {&DBEdit_Coleta,
         "SELECT /*PRG# 5128*/ ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\"\n"
         "  FROM VELTA_FIN.CIDADE ORDER BY DESCRICAO\n",
         1, 2, 1, true},
        {&DBEdit_Entrega,
         "SELECT /*PRG# 5128*/ ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\"\n"
         "  FROM VELTA_FIN.CIDADE ORDER BY DESCRICAO\n",
         1, 2, 1, true},
        {&DBEdit_NaturezaCarga,
         "SELECT /*PRG# 5128*/ ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\"\n"
         "  FROM VELTA_PEC.NATUREZA_CARGA WHERE NVL(SITUACAO, 'A') <> 'I'\n"
         " ORDER BY ID_NATUREZA_CARGA\n",
         1, 2, 1, true},
        {&DBEdit_SitTrib,
         "SELECT /*PRG# 5128*/ DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
         "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO\n",
         2, 1, 1, true},
        {&DBEdit_Cfop,
         "SELECT /*PRG# 5128*/ DESCRICAO \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
         "  FROM VELTA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S' ORDER BY DESCRICAO\n",
         2, 1, 1, false},
        {&DBEdit_Veiculo,
         "SELECT /*PRG# 5128*/ SUBSTR(DESCRICAO, 1, 30) \"Descrição\",\n"
         "       CODIGO_EQUIPAMENTO \"Código\", PLACA \"Placa\"\n"
         "  FROM VELTA_FRO.EQUIPAMENTO ORDER BY CODIGO_EQUIPAMENTO\n",
         2, 3, 1, true},
        {&DBEdit_Motorista,
         "SELECT /*PRG# 5128*/ CODIGO_FUNCIONARIO \"Código\", NOME \"Motorista\"\n"
         "  FROM VELTA_RH.FUNCIONARIO ORDER BY NOME\n",
         1, 2, 1, true},
        {&DBEdit_Viagem,
         "SELECT /*PRG# 5128*/ V.ID_VIAGEM_TRANSPORTADORA \"Código\", V.CODIGO_EMPRESA "
         "\"Empresa\",\n"
         "       V.DATA \"Data\", V.PLACA \"Placa Veículo\", M.NOME \"Motorista\"\n"
         "  FROM VELTA_VEN.VIAGEM_TRANSPORTADORA V\n"
         "  LEFT JOIN VELTA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = V.CODIGO_MOTORISTA\n",
         1, 1, 1, false},
    };
    rtl::Variant escolhido;
    bool saida = false;
    if (&campo == &DBEdit_Transportadora || &campo == &DBEdit_UFPlaca) {
        // The search that filters the names with the typed word.
        TF_PesquisaGlobal& p = Pesquisa1();
        const bool transportadora = &campo == &DBEdit_Transportadora;
        p.Query.SQL().SetText(
            transportadora
                ? SqlLines(
                      {"SELECT /*PRG# 5128*/ RAZAO_SOCIAL \"Razão Social\",",
                       "       SEQUENCIAL_TRANSPORTADORA \"Código\"",
                       "  FROM VELTA_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE :wordsearch",
                       " ORDER BY RAZAO_SOCIAL"})
                : SqlLines({"SELECT /*PRG# 5128*/ UF \"UF\", NOME \"Estado\"",
                            "  FROM VELTA_MAT.ESTADO WHERE UPPER(NOME) LIKE :wordsearch ORDER BY "
                            "NOME"}));
        p.ResultField = transportadora ? 2 : 1;
        p.WordSearch = true;
        escolhido = p.Open();
        saida = transportadora;
    } else {
        const Busca* busca = nullptr;
        for (const Busca& b : buscas)
            if (b.campo == &campo)
                busca = &b;
        if (busca == nullptr)
            return;
        db::Params p;
        if (&campo == &DBEdit_Preco) {
            p.CreateParam("CODIGO_EMPRESA")
                .SetAsFloat(F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Empresa() : 0);
            if (campo.CanFocus())
                campo.SetFocus();
        }
        escolhido = Pesquisa2().Open(busca->sql, busca->resultado, busca->coluna, busca->operador,
                                     pgStyle::pgWordSearch, p);
        saida = busca->saida;
    }
    // The tax situation's exit runs whether or not a choice was made.
    if (escolhido.IsNull()) {
        if (&campo == &DBEdit_SitTrib)
            SitTribExit();
        return;
    }
    campo.Field()->SetValue(escolhido);
    if (saida && campo.OnExit)
        campo.OnExit(&campo);
}

void TF_Fretes_CTRC_Detalhe::InsereObservacaoPadrao() {
    db::Field& obs = Frete().FieldByName("OBSERVACAO");
    const std::string atual = obs.AsString();
    if (rtl::Utf8Length(atual) > 92) {
        ShowMessage("Não há espaço suficiente para colar a Observação padrão!!!");
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA")
        .SetAsFloat(F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Empresa() : 0);
    const auto row = FirstRow(
        "SELECT /*PRG# 5128*/ OBSERVACAO_CTRC FROM VELTA_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    const std::string padrao = row ? rtl::VarToStr(row->Field("OBSERVACAO_CTRC")) : std::string();
    obs.SetAsString(atual.empty() ? padrao : atual + "\r\n" + padrao);
}

void TF_Fretes_CTRC_Detalhe::InsereCondicoesEspeciais() {
    db::Dataset& f = Frete();
    db::Params p;
    p.CreateParam("NOTA_SAIDA").SetValue(f.FieldByName("NOTA_SAIDA_TRANSPORTADA").Value());
    const auto row = FirstRow(
        SqlLines({"SELECT /*PRG# 5128*/ DISTINCT TRIM(C.DESCRICAO) CONSERVACAO",
                  "  FROM VELTA_MAT.NOTA_SAIDA N",
                  "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = "
                  "N.SEQUENCIAL_NOTA_SAIDA",
                  "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                  "  JOIN VELTA_VEN.TIPO_CONSERVACAO C ON C.ID_TIPO_CONSERVACAO = "
                  "P.ID_TIPO_CONSERVACAO",
                  " WHERE N.NOTA_SAIDA = :NOTA_SAIDA",
                  "   AND TRIM(C.DESCRICAO) IN ('RESFRIADO', 'CONGELADO')", " ORDER BY 1"}),
        p);
    std::string texto;
    if (row && NumeroCampo(f.FieldByName("NOTA_PROPRIA")) == 1) {
        const std::string tipo = rtl::VarToStr(row->Field("CONSERVACAO"));
        if (tipo == "CONGELADO")
            texto = "MANTER CONGELADO DE -25C A -15C ";
        else if (tipo == "RESFRIADO")
            texto = "MANTER RESFRIADO DE 0C A 5C ";
    }
    db::Field& obs = f.FieldByName("OBSERVACAO");
    const std::string atual = obs.AsString();
    obs.SetAsString(atual.empty() ? texto : atual + "\r\n" + texto);
}

void TF_Fretes_CTRC_Detalhe::FormKeyDown(Component*, Word& Key, ShiftState) {
    if (Key == VK_F8) {
        Key = 0;
        InsereObservacaoPadrao();
    }
}
