#include "inbound/financial/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include <string>
#include <utility>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/financial/LinhaPesquisa.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;

namespace {

void Aviso(const std::string& texto, WinControl& foco) {
    MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    if (foco.CanFocus())
        foco.SetFocus();
    rtl::Abort();
}

}  // namespace

TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Custo_Novo") {
    if (F_Nota_Entrada_Detalhe_Custo_Novo == nullptr)
        F_Nota_Entrada_Detalhe_Custo_Novo = this;
    SetCaption("Detalhes Distribuição Financeira");
    SetBounds(0, 0, 560, 300);
    GroupBox1.SetParent(this);
    GroupBox1.SetBounds(8, 40, 536, 110);
    GroupBox1.SetCaption("Destino");
    Panel1.SetParent(&GroupBox1);
    Panel1.SetBounds(4, 70, 528, 34);
    ColocaLinhasPesquisa({{&Label2, "Empenho", &DBEdit2, "CODIGO_EMPENHO", &b_empenho, &DBText2,
                           "DESCRICAO_EMPENHO", &GroupBox1, 16},
                          {&Label1, "Objeto Custo", &DBEdit1, "CODIGO_OBJETO_CUSTO", &b_ObjetoCusto,
                           &DBText1, "DESCRICAO_OBJETO_CUSTO", &GroupBox1, 44},
                          {&Label3, "Conta Contábil", &DBEdit3, "CONTA", &b_ContaContabil, &DBText3,
                           "DESCRICAO_CONTA_CONTABIL", &Panel1, 6}},
                         100);
    Panel2.SetParent(this);
    Panel2.SetBounds(8, 156, 536, 60);
    Label4.SetParent(&Panel2);
    Label4.SetBounds(8, 8, 40, 13);
    Label4.SetCaption("Valor");
    DBEdit4.SetParent(&Panel2);
    DBEdit4.SetBounds(100, 4, 120, 21);
    DBEdit4.SetDataField("VALOR");
    Label5.SetParent(&Panel2);
    Label5.SetBounds(8, 36, 84, 13);
    Label5.SetCaption("Distribuído R$ ");
    DBText5.SetParent(&Panel2);
    DBText5.SetBounds(100, 36, 100, 13);
    DBText5.SetDataField("VALOR_DISTRIBUIDO");
    Label6.SetParent(&Panel2);
    Label6.SetBounds(260, 36, 90, 13);
    Label6.SetCaption("A Distribuir R$ ");
    DBText4.SetParent(&Panel2);
    DBText4.SetBounds(356, 36, 100, 13);
    DBText4.SetDataField("A_DISTRIBUIR");
    Q_ContaContabil.SetDatabaseName("Data_Base");
    Q_ContaContabil.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ E.CODIGO_EMPENHO, NVL(CC.POSSUI_CENTRO_CUSTO, 0) "
        "POSSUI_CENTRO_CUSTO,",
        "       (SELECT COUNT(*) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L",
        "         WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,",
        "       CASE WHEN (SELECT COUNT(*) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L",
        "                   WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) = 1",
        "            THEN (SELECT MIN(L.CODIGO_OBJETO_CUSTO) FROM "
        "VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L",
        "                   WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END",
        "         CODIGO_OBJETO_CUSTO,",
        "       CC.CODIGO_CONTA_CONTABIL, CC.CONTA,",
        "       (SELECT O.DESCRICAO FROM VELTA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO =",
        "         (SELECT MIN(L.CODIGO_OBJETO_CUSTO) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L",
        "           WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)) DESCRICAO",
        "  FROM VELTA_FIS.CONTA_CONTABIL CC",
        "  LEFT JOIN VELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CC.CONTA",
        " WHERE CC.CONTA = :CODIGO_EMPENHO",
        "   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT "
        "F.CODIGO_EMPRESA",
        "        FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))",
    }));
    DBEdit2.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Enter);
    DBEdit2.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit);
    DBEdit1.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit);
    DBEdit3.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit);
    b_empenho.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick);
    b_ObjetoCusto.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::b_ObjetoCustoClick);
    b_ContaContabil.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::b_ContaContabilClick);
    for (DBEdit* e : {&DBEdit2, &DBEdit1, &DBEdit3})
        e->OnKeyDown = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::CodigoKeyDown);
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow);
}

TF_Nota_Entrada_Detalhe_Custo_Novo::~TF_Nota_Entrada_Detalhe_Custo_Novo() {
    if (F_Nota_Entrada_Detalhe_Custo_Novo == this)
        F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;
}

bool TF_Nota_Entrada_Detalhe_Custo_Novo::Fechada() const {
    if (cabecalho == nullptr || cabecalho->MainTable == nullptr)
        return false;
    const std::string s = cabecalho->MainTable->FieldByName("SITUACAO").AsString();
    return !s.empty() && (s[0] == 'C' || s[0] == 'F' || s[0] == 'R');
}

bool TF_Nota_Entrada_Detalhe_Custo_Novo::Inserindo() const {
    return MainTable != nullptr && MainTable->State() == db::DatasetState::Insert;
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::verifica_conta_contabil(double codigo_empenho) {
    if (cabecalho == nullptr || cabecalho->MainTable == nullptr || MainTable == nullptr)
        return;
    // 1.
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("CODIGO_EMPENHO").SetAsFloat(codigo_empenho);
    Q_ContaContabil.ParamByName("CODIGO_EMPRESA")
        .SetValue(cabecalho->MainTable->FieldByName("CODIGO_EMPRESA").Value());
    Q_ContaContabil.Open();
    // 2.
    if (Fechada())
        return;
    db::Dataset& d = *MainTable;
    const bool muda =
        Inserindo() || (MainTable->State() == db::DatasetState::Edit && new_conta != old_conta);
    // 3.
    if (muda)
        d.FieldByName("CONTA").SetValue(d.FieldByName("CODIGO_EMPENHO").Value());
    const bool temConta = !Q_ContaContabil.IsEmpty();
    const double centro =
        temConta ? Numero(Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").Value()) : 0;
    const double objetos =
        temConta ? Numero(Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").Value()) : 0;
    // 4.
    if (centro == 1 && objetos == 1) {
        if (muda) {
            d.FieldByName("CODIGO_OBJETO_CUSTO")
                .SetValue(Q_ContaContabil.FieldByName("CODIGO_OBJETO_CUSTO").Value());
            d.FieldByName("DESCRICAO_OBJETO_CUSTO")
                .SetValue(Q_ContaContabil.FieldByName("DESCRICAO").Value());
        }
        b_ObjetoCusto.SetEnabled(false);
        DBEdit1.SetReadOnly(true);
        return;
    }
    // 5.
    if (centro != 0) {
        b_ObjetoCusto.SetEnabled(true);
        DBEdit1.SetReadOnly(false);
        return;
    }
    // 6.
    if (muda) {
        d.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        d.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    }
    b_ObjetoCusto.SetEnabled(false);
    DBEdit1.SetReadOnly(true);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow(Component* Sender) {
    if (cabecalho != nullptr) {
        for (DBEdit* e : {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4})
            e->SetDataSource(&cabecalho->DS_DistribuicaoCusto);
        for (DBText* t : {&DBText1, &DBText2, &DBText3})
            t->SetDataSource(&cabecalho->DS_DistribuicaoCusto);
        DBText5.SetDataSource(&cabecalho->DS_Total_Custo);
        DBText4.SetDataSource(&cabecalho->DS_Total_Custo);
    }
    // 1.
    FirstTabField = &DBEdit4;
    const double empenho = MainTable != nullptr && MainTable->Active()
                               ? Numero(MainTable->FieldByName("CODIGO_EMPENHO").Value())
                               : 0;
    new_conta = old_conta = empenho;
    // 2, 7.
    const bool fechada = Fechada();
    for (WinControl* c : {static_cast<WinControl*>(&Panel2), static_cast<WinControl*>(&GroupBox1)})
        HabilitaControles(*c, !fechada);
    // 3.
    vchecaFormShow = true;
    // 4.
    TF_DetailGrid2::FormShow(Sender);
    plano_contas_unificado = static_cast<int>(Numero(ValorConfiguracao("plano_contas_unificado")));
    // 5.
    if (MainTable != nullptr && MainTable->State() == db::DatasetState::Edit &&
        plano_contas_unificado == 1)
        verifica_conta_contabil(empenho);
    // 6.
    Label2.SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    Panel1.SetVisible(plano_contas_unificado != 1);
    B_Novo.SetEnabled(!fechada);
    B_Grava.SetEnabled(!fechada);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Enter(Component*) {
    old_conta = MainTable != nullptr ? Numero(MainTable->FieldByName("CODIGO_EMPENHO").Value()) : 0;
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit(Component*) {
    if (!vchecaFormShow || MainTable == nullptr || cabecalho == nullptr)
        return;
    db::Dataset& d = *MainTable;
    new_conta = Numero(d.FieldByName("CODIGO_EMPENHO").Value());
    if (DBEdit2.Text().empty())
        return;
    const rtl::Variant empresa = cabecalho->MainTable->FieldByName("CODIGO_EMPRESA").Value();
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(new_conta);
    } else if (const auto conta = LinhaNota(
                   "SELECT /*PRG# 7093*/ CC.CONTA, CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO"
                   "  FROM VELTA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_CONTA_CONTABIL IN ("
                   " SELECT E.CODIGO_CONTA_CONTABIL FROM VELTA_GER.EMPENHO E"
                   "  WHERE E.CODIGO_EMPENHO = :EMPENHO"
                   " UNION SELECT EC.CODIGO_CONTA_CONTABIL FROM VELTA_GER.EMPENHO_CONTA EC"
                   "  WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA"
                   "    AND EC.CODIGO_OBJETO_CUSTO = :OBJETO"
                   " UNION SELECT C2.CODIGO_CONTA_CONTABIL FROM VELTA_FIS.CONTA_CONTABIL C2"
                   "  WHERE C2.CONTA = :EMPENHO)",
                   {{"EMPENHO", d.FieldByName("CODIGO_EMPENHO").Value()},
                    {"EMPRESA", empresa},
                    {"OBJETO", d.FieldByName("CODIGO_OBJETO_CUSTO").Value()}})) {
        d.FieldByName("CONTA").SetValue(conta->Field("CONTA"));
        DBEdit3Exit(&DBEdit3);
    }
    const auto empenho =
        plano_contas_unificado == 1
            ? LinhaNota(
                  "SELECT /*PRG #1754*/ E.DESCRICAO FROM VELTA_GER.EMPENHO E"
                  "  JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
                  "E.CODIGO_GRUPO_EMPENHO"
                  "  JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO"
                  " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1"
                  "   AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')"
                  "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT"
                  " F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL ="
                  " :EMPRESA)) AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                  "CC.CODIGO_CONTA_CONTABIL) = 0" +
                      CondicaoReferencia(cabecalho->referenciada(), "CC.CODIGO_CONTA_CONTABIL",
                                         true),
                  {{"EMPENHO", d.FieldByName("CODIGO_EMPENHO").Value()},
                   {"EMPRESA", empresa},
                   {"NOTA", rtl::Variant(NotaDoCusto())},
                   {"MATERIAL", rtl::Variant(0.0)}})
            : LinhaNota(
                  "SELECT /*PRG #1754*/ E.DESCRICAO FROM VELTA_GER.EMPENHO E"
                  "  JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
                  "E.CODIGO_GRUPO_EMPENHO"
                  " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1"
                  "   AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')"
                  "   AND EXISTS (SELECT 1 FROM VELTA_GER.EMPENHO_CONTA EC"
                  "   JOIN VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OF"
                  "     ON OF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO"
                  "   JOIN VELTA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OF.CODIGO_FUNCIONARIO"
                  "  WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA"
                  "    AND FU.USERNAME = USER)",
                  {{"EMPENHO", d.FieldByName("CODIGO_EMPENHO").Value()}, {"EMPRESA", empresa}});
    if (!empenho)
        Aviso(
            plano_contas_unificado == 1
                ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não "
                  "estar "
                  "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta "
                  "Contábil!"
                : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, "
                  "pode não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de "
                  "empenho!",
            DBEdit2);
    d.FieldByName("DESCRICAO_EMPENHO").SetValue(empenho->Field("DESCRICAO"));
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit(Component*) {
    if (!vchecaFormShow || MainTable == nullptr || DBEdit1.Text().empty() || DBEdit1.ReadOnly())
        return;
    db::Dataset& d = *MainTable;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(Numero(d.FieldByName("CODIGO_EMPENHO").Value()));
    const auto objeto = LinhaNota(
        "SELECT /*PRG #1754*/ O.DESCRICAO, O.ATIVO FROM VELTA_GER.OBJETO_CUSTO O"
        "  JOIN VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OF ON OF.CODIGO_OBJETO_CUSTO = "
        "O.CODIGO_OBJETO_CUSTO"
        "  JOIN VELTA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OF.CODIGO_FUNCIONARIO"
        " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND FU.USERNAME = USER",
        {{"OBJETO", d.FieldByName("CODIGO_OBJETO_CUSTO").Value()}});
    if (!objeto)
        Aviso("Objeto Custo não cadastrado ou não permitido para o usuário!", DBEdit1);
    if (Numero(objeto->Field("ATIVO")) == 0)
        Aviso("Objeto de Custo não esta Ativo!!", DBEdit1);
    d.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(objeto->Field("DESCRICAO"));
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit(Component*) {
    if (!vchecaFormShow || MainTable == nullptr || cabecalho == nullptr || DBEdit3.Text().empty())
        return;
    db::Dataset& d = *MainTable;
    const auto conta = LinhaNota(
        "SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO FROM VELTA_FIS.CONTA_CONTABIL "
        "CC"
        " WHERE CC.CONTA = :CONTA AND NVL(CC.ATIVA, 1) = 1"
        "   AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
        "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
        "        FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))",
        {{"CONTA", d.FieldByName("CONTA").Value()},
         {"EMPRESA", cabecalho->MainTable->FieldByName("CODIGO_EMPRESA").Value()}});
    if (!conta)
        Aviso("Conta contábil não cadastrada ou inativa!", DBEdit3);
    d.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(conta->Field("CODIGO_CONTA_CONTABIL"));
    d.FieldByName("DESCRICAO_CONTA_CONTABIL").SetValue(conta->Field("DESCRICAO"));
}

double TF_Nota_Entrada_Detalhe_Custo_Novo::NotaDoCusto() const {
    return cabecalho != nullptr && cabecalho->MainTable != nullptr
               ? Numero(cabecalho->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value())
               : 0;
}

FiltroObjetoCusto TF_Nota_Entrada_Detalhe_Custo_Novo::Filtro() const {
    FiltroObjetoCusto filtro;
    filtro.usuario = UsuarioBanco();
    filtro.planoContasUnificado = plano_contas_unificado;
    filtro.contaDoGrupo = false;
    if (MainTable != nullptr)
        filtro.codigoEmpenho = Numero(MainTable->FieldByName("CODIGO_EMPENHO").Value());
    if (cabecalho != nullptr && cabecalho->MainTable != nullptr)
        filtro.codigoEmpresa = Numero(cabecalho->MainTable->FieldByName("CODIGO_EMPRESA").Value());
    if (plano_contas_unificado == 1)
        filtro.conta = ::verifica_conta_contabil(filtro.codigoEmpenho, filtro.codigoEmpresa);
    return filtro;
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::Pesquisa(DBEdit& campo, const char* coluna,
                                                  const std::string& sql, int resultado,
                                                  int coluna_padrao, const db::Params& p) {
    if (campo.CanFocus())
        campo.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    const rtl::Variant escolhido =
        F_PesquisaGlobal2->Open(sql, resultado, coluna_padrao, 1, pgStyle::pgWordSearch, p);
    if (escolhido.IsNullOrEmpty() || MainTable == nullptr)
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName(coluna).SetValue(escolhido);
    if (campo.OnExit)
        campo.OnExit(&campo);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick(Component*) {
    const FiltroObjetoCusto filtro = Filtro();
    db::Params p;
    const double referenciada = cabecalho != nullptr ? cabecalho->referenciada() : 0;
    ParametrosEmpenhosLinha(p, filtro, referenciada, NotaDoCusto(), 0);
    Pesquisa(DBEdit2, "CODIGO_EMPENHO", SqlEmpenhosLinha(filtro, referenciada, true), 2, 1, p);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ObjetoCustoClick(Component*) {
    if (plano_contas_unificado == 1 && MainTable != nullptr)
        verifica_conta_contabil(Numero(MainTable->FieldByName("CODIGO_EMPENHO").Value()));
    const FiltroObjetoCusto filtro = Filtro();
    db::Params p;
    ParametrosObjetosCusto(p, filtro);
    Pesquisa(DBEdit1, "CODIGO_OBJETO_CUSTO", SqlObjetosCusto(filtro, true) + " ORDER BY 1", 2, 1,
             p);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ContaContabilClick(Component*) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(Filtro().codigoEmpresa);
    p.CreateParam("NOTA").SetAsFloat(NotaDoCusto());
    p.CreateParam("MATERIAL").SetAsFloat(0);
    Pesquisa(
        DBEdit3, "CONTA",
        "SELECT /*PRG #1754*/ CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\","
        " CC.DESCRICAO \"Descrição\" FROM VELTA_FIS.CONTA_CONTABIL CC"
        " WHERE NVL(CC.ATIVA, 1) = 1"
        "   AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
        "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT"
        " F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))" +
            CondicaoReferencia(cabecalho != nullptr ? cabecalho->referenciada() : 0,
                               "CC.CODIGO_CONTA_CONTABIL", false) +
            " ORDER BY CC.CLASSIFICACAO",
        1, 3, p);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::CodigoKeyDown(Component* Sender, Word& Key, ShiftState) {
    if (Key != 114)
        return;
    const std::pair<Component*, SpeedButton*> botoes[] = {
        {&DBEdit2, &b_empenho}, {&DBEdit1, &b_ObjetoCusto}, {&DBEdit3, &b_ContaContabil}};
    for (const auto& [campo, botao] : botoes)
        if (campo == Sender && botao->Enabled() && botao->OnClick)
            botao->OnClick(botao);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Custo_Novo)
