// The inbound-invoice header: the cost distribution of the financial tab.
// The invoice's value is shared over commitments, cost objects and ledger
// accounts; while something remains, the instalment buttons stay off.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "inbound/financial/AlturaGrupoCusto.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

namespace {

void Informa(const std::string& texto) {
    MessageBox(texto, ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    rtl::Abort();
}

void Recusa(const std::string& texto, int icone, WinControl* foco) {
    MessageBox(texto, icone == MB_ICONERROR ? ".:: Erro ::." : ".:: Advertência ::.",
               MB_OK | icone);
    if (foco != nullptr && foco->CanFocus())
        foco->SetFocus();
    rtl::Abort();
}

// The start of the financial distribution (configuration), 0 when unset.
rtl::TDateTime InicioCusto() {
    const rtl::Variant v = ValorConfiguracao("Data_Sistema_Custo_NE");
    return v.IsNullOrEmpty() ? 0 : v.AsDateTime();
}

// The user's row of VELTA_RH.FUNCIONARIO: may change and delete shares, may
// change those of approved titles.
std::optional<framework::Row> DireitosUsuario() {
    return LinhaNota(
        "SELECT /*PRG #1754*/ NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0) PERMITE_EXCLUIR_DISTRIB_FIN,"
        " NVL(ALTERAR_DISTRIBUICAO, 1) ALTERAR_DISTRIBUICAO FROM VELTA_RH.FUNCIONARIO"
        " WHERE USERNAME = USER",
        {});
}

bool AprovadoOuVistado(const db::Dataset& t) {
    const std::string s = t.FieldByName("SITUACAO_APROVACAO").AsString();
    return (s == "A" || s == "V") && t.FieldByName("ORIGEM").AsString() != "P";
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraCustos() {
    Q_DistribuicaoCusto.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ C.ID_NOTA_ENTRADA_CUSTO, C.SEQUENCIAL_NOTA_ENTRADA,",
        "       C.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, C.CODIGO_OBJETO_CUSTO,",
        "       O.DESCRICAO DESCRICAO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, CC.CONTA,",
        "       CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, C.VALOR, C.ORIGEM",
        "  FROM VELTA_MAT.NOTA_ENTRADA_CUSTO C",
        "  LEFT JOIN VELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO",
        "  LEFT JOIN VELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO",
        "  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
        "C.CODIGO_CONTA_CONTABIL",
        " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY C.ID_NOTA_ENTRADA_CUSTO",
    }));
    Q_DistribuicaoCusto.SetCachedUpdates(true);
    Upd_DistribuicaoCusto.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES"
        " (:ID_NOTA_ENTRADA_CUSTO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO,"
        " :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)");
    Upd_DistribuicaoCusto.ModifySQL().SetText(
        "UPDATE VELTA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"
        " CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL,"
        " VALOR = :VALOR WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO");
    Upd_DistribuicaoCusto.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO ="
        " :OLD_ID_NOTA_ENTRADA_CUSTO");
    Q_DistribuicaoCusto.SetUpdateObject(&Upd_DistribuicaoCusto);
    Q_DistribuicaoCusto.AfterOpen = [this](db::Dataset& d) {
        d.FieldByName("VALOR").SetDisplayFormat(",0.00");
        // The group grows with its shares, up to ten rows.
        MedidasGrupoCusto medidas;
        medidas.alturaAba = TabSheetCusto.Height();
        medidas.painelTotais = PanelTotalCusto.Height();
        medidas.painelBotoes = PanelCustoBotoes.Height();
        GrCusto.SetHeight(AlturaGrupoCusto(medidas, d.RecordCount()));
    };
    Q_DistribuicaoCusto.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_NOTA_ENTRADA_CUSTO")
            .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA_CUSTO"));
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        d.FieldByName("ORIGEM").SetAsString("M");
        ReabreComNota(Q_Total_Custo, "SEQUENCIAL_NOTA_ENTRADA");
        d.FieldByName("VALOR").SetValue(Q_Total_Custo.FieldByName("A_DISTRIBUIR").Value());
    };
    Q_DistribuicaoCusto.BeforePost = [this](db::Dataset& d) { Q_DistribuicaoCustoBeforePost(d); };
    Q_DistribuicaoCusto.AfterScroll = [this](db::Dataset& d) {
        if (MainTable == nullptr || Situacao() == "F")
            return;
        ReabreComNota(Q_Total_Custo, "SEQUENCIAL_NOTA_ENTRADA");
        b_ExcluiCusto.SetEnabled(!d.IsEmpty() && d.FieldByName("ORIGEM").AsString() != "A");
    };
    Q_Total_Custo.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ N.VALOR_TOTAL,",
        "       ROUND(NVL((SELECT SUM(C.VALOR) FROM VELTA_MAT.NOTA_ENTRADA_CUSTO C",
        "                   WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0), 2)",
        "         VALOR_DISTRIBUIDO,",
        "       ROUND(CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(CN.NOTA_TRANSFERENCIA_ICMS, 0) = "
        "1",
        "             THEN NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM VELTA_MAT.TRIBUTACAO_ENTRADA "
        "T",
        "                        WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
        "                          AND T.CODIGO_TIPO_IMPOSTO = 1 AND T.CODIGO_TIPO_TRIBUTACAO <> 2",
        "                          AND T.IMPOSTO_CREDITADO > 0), 0)",
        "             ELSE NVL(N.VALOR_TOTAL, 0) END",
        "         - NVL((SELECT SUM(C.VALOR) FROM VELTA_MAT.NOTA_ENTRADA_CUSTO C",
        "                 WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0), 2)",
        "         A_DISTRIBUIR",
        "  FROM VELTA_MAT.NOTA_ENTRADA N",
        "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA CN",
        "    ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    }));
    Q_Total_Custo.AfterOpen = [this](db::Dataset& d) { Q_Total_CustoAfterOpen(d); };
    Q_validaAlteracaoDistribuicao.SQL().SetText(
        "SELECT /*PRG #1754*/ C.ID_NOTA_ENTRADA_CUSTO FROM VELTA_MAT.NOTA_ENTRADA_CUSTO C"
        " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        "   AND C.CODIGO_EMPENHO = :CODIGO_EMPENHO AND EXISTS (SELECT 1 FROM"
        " VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.SEQUENCIAL_NOTA_ENTRADA ="
        " C.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_EMPENHO = C.CODIGO_EMPENHO)");

    pnDistribuicaoFinanceiraTopo.SetParent(&TabSheetCusto);
    pnDistribuicaoFinanceiraTopo.SetAlign(Align::alTop);
    pnDistribuicaoFinanceiraTopo.SetHeight(30);
    pnDistribuicaoFinanceiraTopo.SetVisible(false);
    GrCusto.SetParent(&TabSheetCusto);
    GrCusto.SetAlign(Align::alBottom);
    GrCusto.SetHeight(230);
    GrCusto.SetCaption(" Distribuição Financeira ");
    GrCusto.SetVisible(false);
    PanelCustoBotoes.SetParent(&GrCusto);
    PanelCustoBotoes.SetAlign(Align::alTop);
    PanelCustoBotoes.SetHeight(33);
    struct Botao {
        Button* botao;
        const char* legenda;
        int esquerda;
        void (TF_Nota_Entrada_Detalhe_Novo::*acao)(Component*);
    };
    for (const Botao& b : {Botao{&b_AdicionaCusto, "Adiciona registro ", 4,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_AdicionaCustoClick},
                           Botao{&b_ModificaCusto, "Modifica registro ", 132,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_ModificaCustoClick},
                           Botao{&b_ExcluiCusto, "Exclui registro ", 260,
                                 &TF_Nota_Entrada_Detalhe_Novo::b_ExcluiCustoClick}}) {
        b.botao->SetParent(&PanelCustoBotoes);
        b.botao->SetBounds(b.esquerda, 4, 124, 25);
        b.botao->SetCaption(b.legenda);
        b.botao->OnClick = Bind(this, b.acao);
    }
    PanelTotalCusto.SetParent(&GrCusto);
    PanelTotalCusto.SetAlign(Align::alBottom);
    PanelTotalCusto.SetHeight(25);
    struct Total {
        Label* rotulo;
        const char* legenda;
        DBText* valor;
        const char* campo;
        int esquerda;
    };
    for (const Total& t :
         {Total{&lblValorNotaCusto, "Valor Nota", &txtValorNotaCusto, "VALOR_TOTAL", 4},
          Total{&lblDistribuido, "Distribuído", &txtDistribuido, "VALOR_DISTRIBUIDO", 204},
          Total{&lblADistribuir, "A Distribuir", &txtADistribuir, "A_DISTRIBUIR", 404}}) {
        t.rotulo->SetParent(&PanelTotalCusto);
        t.rotulo->SetBounds(t.esquerda, 6, 80, 13);
        t.rotulo->SetCaption(t.legenda);
        t.valor->SetParent(&PanelTotalCusto);
        t.valor->SetBounds(t.esquerda + 84, 6, 100, 13);
        t.valor->SetDataSource(&DS_Total_Custo);
        t.valor->SetDataField(t.campo);
    }
    view_DistribuicaoCusto.SetParent(&GrCusto);
    view_DistribuicaoCusto.SetAlign(Align::alClient);
    view_DistribuicaoCusto.SetDataSource(&DS_DistribuicaoCusto);
    view_DistribuicaoCusto.SetReadOnly(true);
    view_DistribuicaoCusto.AddColumn("CODIGO_EMPENHO", "Cód.", 60);
    view_DistribuicaoCusto.AddColumn("DESCRICAO_EMPENHO", "Empenho", 180);
    view_DistribuicaoCusto.AddColumn("CODIGO_OBJETO_CUSTO", "Cód.", 60);
    view_DistribuicaoCusto.AddColumn("DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 160);
    view_DistribuicaoCusto.AddColumn("CONTA", "Cód.", 60);
    view_DistribuicaoCusto.AddColumn("DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 160);
    view_DistribuicaoCusto.AddColumn("VALOR", "Valor", 90);
    view_DistribuicaoCusto.OnDblClick = [this](Component*) {
        b_ModificaCustoClick(&b_ModificaCusto);
    };
}

TF_Nota_Entrada_Detalhe_Custo_Novo& TF_Nota_Entrada_Detalhe_Novo::DialogoCusto() {
    if (F_Custo == nullptr) {
        F_Custo = Create<TF_Nota_Entrada_Detalhe_Custo_Novo>(this);
        F_Custo->cabecalho = this;
    }
    return *F_Custo;
}

// Shown when the distribution applies to the invoice's entry date; the
// database's shares of a freight invoice are made first.
void TF_Nota_Entrada_Detalhe_Novo::AbreDistribuicaoCusto() {
    db::Dataset& nota = Nota();
    const rtl::TDateTime inicio = InicioCusto();
    const db::Field& entrada = nota.FieldByName("DATA_ENTRADA");
    const bool aplica = inicio != 0 && (nota.State() == db::DatasetState::Insert ||
                                        (!entrada.IsNull() && entrada.AsDateTime() >= inicio));
    GrCusto.SetVisible(aplica);
    if (!aplica)
        return;
    const bool unificado = Numero(ValorConfiguracao("plano_contas_unificado")) == 1;
    view_DistribuicaoCusto.Columns(1).TitleCaption = unificado ? "Conta Contábil" : "Empenho";
    view_DistribuicaoCusto.Columns(4).Visible = !unificado;
    view_DistribuicaoCusto.Columns(5).Visible = !unificado;
    if (Situacao() != "F") {
        GravaEEdita();
        ExecutaBlocoNota(
            "BEGIN "
            "VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(:SEQUENCIAL_NOTA_ENTRADA);"
            " END;");
    }
    ReabreComNota(Q_DistribuicaoCusto, "SEQUENCIAL_NOTA_ENTRADA");
    ReabreComNota(Q_Total_Custo, "SEQUENCIAL_NOTA_ENTRADA");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Total_CustoAfterOpen(db::Dataset& d) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        d.FieldByName(c).SetDisplayFormat(",0.00");
    const rtl::TDateTime inicio = InicioCusto();
    const db::Field& entrada = Nota().FieldByName("DATA_ENTRADA");
    if (inicio == 0 || entrada.IsNull() || inicio > entrada.AsDateTime() || d.IsEmpty())
        return;
    grd_Titulo_Pagar.SetEnabled(true);
    const bool resta = Numero(d.FieldByName("A_DISTRIBUIR").Value()) != 0;
    const bool livre = v_credito_icms_ativo_permanente == 0;
    if (resta) {
        for (Button* b : {&b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento})
            b->SetEnabled(false);
    } else if (Situacao() != "F" && vObrigatorioTituloPagar != 2) {
        for (Button* b : {&b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento})
            b->SetEnabled(livre);
    } else {
        b_add_vencimento.SetEnabled(false);
        b_exclui_vencimento.SetEnabled(false);
        b_modifica_vencimento.SetEnabled(livre);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaCustoClick(Component*) {
    if (!b_AdicionaCusto.Enabled())
        return;
    db::Dataset& nota = Nota();
    const rtl::TDateTime inicio = InicioCusto();
    if (inicio != 0 && !nota.FieldByName("DATA_ENTRADA").IsNull() &&
        inicio > nota.FieldByName("DATA_ENTRADA").AsDateTime())
        Recusa("Data de Entrada menor que a Data do Sistema de Custo!!!", MB_ICONWARNING, nullptr);
    GravaEEdita();
    ReabreComNota(Q_Total_Custo, "SEQUENCIAL_NOTA_ENTRADA");
    if (Numero(Q_Total_Custo.FieldByName("A_DISTRIBUIR").Value()) == 0 &&
        Numero(Q_Total_Custo.FieldByName("VALOR_DISTRIBUIDO").Value()) > 0)
        Recusa("Não há mais Saldo a ser Distribuído!!!", MB_ICONWARNING, nullptr);
    if (!Q_DistribuicaoCusto.Active())
        ReabreComNota(Q_DistribuicaoCusto, "SEQUENCIAL_NOTA_ENTRADA");
    DialogoCusto().NovoRegistro(Q_DistribuicaoCusto);
    ReabreComNota(Q_Total_Custo, "SEQUENCIAL_NOTA_ENTRADA");
}

void TF_Nota_Entrada_Detalhe_Novo::b_ModificaCustoClick(Component*) {
    if (!Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty())
        return;
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 1, 2.
    Q_validaAlteracaoDistribuicao.Close();
    Q_validaAlteracaoDistribuicao.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    Q_validaAlteracaoDistribuicao.ParamByName("CODIGO_EMPENHO")
        .SetValue(Q_DistribuicaoCusto.FieldByName("CODIGO_EMPENHO").Value());
    Q_validaAlteracaoDistribuicao.Open();
    if (!Q_validaAlteracaoDistribuicao.IsEmpty())
        Informa(
            "Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da "
            "distribuição do item. Por favor, altere a distribuição pelo item !");
    if (Q_DistribuicaoCusto.FieldByName("ORIGEM").AsString() == "A")
        Informa(
            "Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da "
            "distribuição do item.\rCaso deseje alterá-lo, verifique as configurações de Conta "
            "Contábil e Objeto de Custo do Material!");
    // 3.
    if (!b_ModificaCusto.Enabled())
        return;
    importacaoXMLEmAndamento = false;
    // 4.
    const auto direitos = DireitosUsuario();
    if (!direitos || Numero(direitos->Field("PERMITE_EXCLUIR_DISTRIB_FIN")) == 0)
        Informa("Usuário não possui permissão para alterar a Distribuição Financeira !");
    // 5.
    if (Numero(ValorConfiguracao("APROVACAO_PAGAMENTO")) == 1 &&
        Numero(direitos->Field("ALTERAR_DISTRIBUICAO")) == 0 && Q_Titulo_Pagar.Active()) {
        const db::Bookmark atual = Q_Titulo_Pagar.GetBookmark();
        bool aprovado = false;
        for (Q_Titulo_Pagar.First(); !Q_Titulo_Pagar.Eof(); Q_Titulo_Pagar.Next())
            aprovado = aprovado || AprovadoOuVistado(Q_Titulo_Pagar);
        if (Q_Titulo_Pagar.BookmarkValid(atual))
            Q_Titulo_Pagar.GotoBookmark(atual);
        if (aprovado)
            Informa(
                "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos "
                "Aprovados ou Vistados !");
    }
    // 6-8.
    const auto abre = [this] {
        DialogoCusto().vchecaFormShow = false;
        DialogoCusto().AlteraRegistro(Q_DistribuicaoCusto);
        ReabreComNota(Q_Total_Custo, "SEQUENCIAL_NOTA_ENTRADA");
    };
    try {
        if (Situacao() != "F")
            GravaEEdita();
        abre();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& erro) {
        MessageBox(erro.what(), "Atenção", MB_OK | MB_ICONWARNING);
        Cancela();
        Nota().Edit();
        abre();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiCustoClick(Component*) {
    if (!b_ExcluiCusto.Enabled() || !Q_DistribuicaoCusto.Active() || Q_DistribuicaoCusto.IsEmpty())
        return;
    const auto direitos = DireitosUsuario();
    if (!direitos || Numero(direitos->Field("PERMITE_EXCLUIR_DISTRIB_FIN")) == 0)
        Informa("Usuário não possui permissão para excluir a Distribuição Financeira !");
    if (Numero(ValorConfiguracao("APROVACAO_PAGAMENTO")) == 1 &&
        Numero(direitos->Field("ALTERAR_DISTRIBUICAO")) == 0 && Q_Titulo_Pagar.Active() &&
        !Q_Titulo_Pagar.IsEmpty() && AprovadoOuVistado(Q_Titulo_Pagar))
        Informa(
            "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos "
            "Aprovados ou Vistados !");
    DialogoCusto().ExcluiRegistro(Q_DistribuicaoCusto);
    ReabreComNota(Q_Total_Custo, "SEQUENCIAL_NOTA_ENTRADA");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoBeforePost(db::Dataset& d) {
    db::Dataset& nota = Nota();
    const rtl::Variant empresa = nota.FieldByName("CODIGO_EMPRESA").Value();
    const rtl::Variant empenho = d.FieldByName("CODIGO_EMPENHO").Value();
    const rtl::Variant objeto = d.FieldByName("CODIGO_OBJETO_CUSTO").Value();
    TF_Nota_Entrada_Detalhe_Custo_Novo* dialogo = F_Custo;
    WinControl* campoObjeto = dialogo != nullptr ? &dialogo->DBEdit1 : nullptr;
    WinControl* campoConta = dialogo != nullptr ? &dialogo->DBEdit3 : nullptr;
    const bool unificado = Numero(ValorConfiguracao("plano_contas_unificado")) == 1;
    // An account of the company or a branch, of the last level.
    const char* const contaDaEmpresa =
        " (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
        " FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
        " AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";
    // 1.
    if (!empenho.IsNullOrEmpty() && !objeto.IsNullOrEmpty()) {
        if (!unificado) {
            if (!LinhaNota(
                    "SELECT /*PRG #1754*/ 1 FROM VELTA_GER.EMPENHO_CONTA EC"
                    " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_OBJETO_CUSTO = :OBJETO"
                    "   AND EC.CODIGO_EMPRESA = :EMPRESA AND EXISTS (SELECT 1 FROM"
                    " VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OF JOIN VELTA_RH.FUNCIONARIO FU"
                    " ON FU.CODIGO_FUNCIONARIO = OF.CODIGO_FUNCIONARIO WHERE"
                    " OF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND FU.USERNAME = USER)",
                    {{"EMPENHO", empenho}, {"OBJETO", objeto}, {"EMPRESA", empresa}}))
                Recusa("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!",
                       MB_ICONWARNING, campoObjeto);
        } else if (!LinhaNota(std::string("SELECT /*PRG #1754*/ 1 FROM VELTA_GER.OBJETO_CUSTO O"
                                          " JOIN VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OF"
                                          "   ON OF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
                                          " JOIN VELTA_RH.FUNCIONARIO FU"
                                          "   ON FU.CODIGO_FUNCIONARIO = OF.CODIGO_FUNCIONARIO"
                                          " JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CONTA = :EMPENHO"
                                          " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1"
                                          "   AND FU.USERNAME = USER AND") +
                                  contaDaEmpresa,
                              {{"EMPENHO", empenho}, {"OBJETO", objeto}, {"EMPRESA", empresa}}) &&
                   NumeroNota("SELECT /*PRG #1754*/ COUNT(*) FROM"
                              " VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO"
                              " WHERE CODIGO_CONTA_CONTABIL = :CONTA",
                              {{"CONTA", d.FieldByName("CODIGO_CONTA_CONTABIL").Value()}}) > 1) {
            Recusa("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!",
                   MB_ICONWARNING, campoObjeto);
        }
    }
    // 2.
    if (!empenho.IsNullOrEmpty()) {
        const std::string tipo = rtl::VarToStr(ValorNota(
            "SELECT /*PRG #1754*/ G.TIPO FROM VELTA_GER.EMPENHO E JOIN VELTA_GER.GRUPO_EMPENHO G"
            " ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO",
            {{"EMPENHO", empenho}}));
        if (tipo != "D" && tipo != "I")
            Recusa(
                "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
                "Operacionais' !",
                MB_ICONERROR, nullptr);
    }
    // 3.
    const rtl::Variant conta = d.FieldByName("CONTA").Value();
    if (!conta.IsNullOrEmpty()) {
        const auto achada = LinhaNota(
            "SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL,"
            " VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS"
            " FROM VELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND (CC.CODIGO_EMPRESA ="
            " :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
            " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) ORDER BY 2",
            {{"CONTA", conta}, {"EMPRESA", empresa}});
        if (!achada)
            Recusa("Conta Contábil inválida !", MB_ICONERROR, campoConta);
        if (Numero(achada->Field("FILHOS")) != 0)
            Recusa("Conta Contábil não é do último nível !", MB_ICONERROR, campoConta);
        d.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(achada->Field("CODIGO_CONTA_CONTABIL"));
    }
    // 4.
    if (unificado && dialogo != nullptr) {
        dialogo->verifica_conta_contabil(Numero(empenho));
        db::Query& dados = dialogo->Q_ContaContabil;
        const double objetos =
            dados.IsEmpty() ? 0 : Numero(dados.FieldByName("POSSUI_OBJETO_CUSTO").Value());
        if (objetos >= 1 &&
            !LinhaNota(
                "SELECT /*PRG #1754*/ 1 FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L"
                " JOIN VELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO"
                " WHERE L.CODIGO_CONTA_CONTABIL = :CONTA AND L.CODIGO_OBJETO_CUSTO = :OBJETO"
                "   AND O.ATIVO = 1",
                {{"CONTA", dados.FieldByName("CODIGO_CONTA_CONTABIL").Value()},
                 {"OBJETO", objeto}}))
            Recusa(
                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                "Rateio! ",
                MB_ICONERROR, nullptr);
        if (!dados.IsEmpty() && Numero(dados.FieldByName("POSSUI_CENTRO_CUSTO").Value()) == 0 &&
            !objeto.IsNullOrEmpty())
            Recusa("Objeto de Custo não Permitido! A Conta Contábil " + rtl::VarToStr(empenho) +
                       " não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !",
                   MB_ICONERROR, nullptr);
        if (!empenho.IsNullOrEmpty() &&
            !LinhaNota(
                std::string("SELECT /*PRG #1754*/ 1 FROM VELTA_GER.EMPENHO E"
                            " JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO"
                            " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1"
                            "   AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND") +
                    contaDaEmpresa,
                {{"EMPENHO", empenho}, {"EMPRESA", empresa}}))
            Recusa(
                "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ",
                MB_ICONERROR, nullptr);
    }
}
