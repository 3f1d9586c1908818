// Showing a title in the detail: the datasets of every tab are opened and
// each control is made editable or not by how the dialog was opened, the
// title's origin, approval and links, the user and the configuration. The
// steps run in a fixed order; later steps override earlier ones.

#include <cmath>

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "payables/ConsultaPagar.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

std::string Configuracao(const char* coluna) {
    return rtl::Trim(rtl::VarToStr(ValorConfiguracao(coluna)));
}

template <typename T>
void Cor(T& c) {
    c.SetColor(c.Enabled() ? clWindow : clBtnFace);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::FormShow(Component* Sender) {
    TF_Titulo_Pagar* lista = Lista();
    const bool notaAberta = F_Nota_Entrada_Detalhe_Novo != nullptr;
    // 1.
    pgcObservacao.SetActivePage(&tsObservacao);
    // 8 first: the title is the list's current row.
    if (lista != nullptr && MainTable == nullptr)
        MainTable = &lista->Q_TituloPagar;
    const bool temTitulo = MainTable != nullptr && MainTable->Active();
    const std::string origem = temTitulo ? Texto("ORIGEM") : std::string();
    // 2.
    if (temTitulo)
        ReabreComChave(Q_Total, "CHAVE");
    // 3.
    const bool adiantamento = origem == "A";
    p_Total.SetVisible(adiantamento);
    gbTipoBaixa.SetVisible(adiantamento);
    gbNotaEntrada.SetAlign(adiantamento ? Align::alTop : Align::alClient);
    if (adiantamento) {
        gbNotaEntrada.SetHeight(132);
        gbTipoBaixa.SetAlign(Align::alClient);
    }
    TabSheet6.SetCaption(adiantamento ? "Compensação" : "Nota Entrada");
    // 4. The history's own text (a filter left by the modality amounts is
    // dropped).
    sql_baixa = SqlBaixa();
    // 5.
    const bool metodoC = Configuracao("CALCULO_FATURAMENTO") == "METODO_C";
    if (metodoC)
        Label6.SetCaption("Movimento");
    // 6.
    FirstTabField = RG_Origem.Enabled()  ? static_cast<WinControl*>(&RG_Origem)
                    : DBEdit13.Enabled() ? static_cast<WinControl*>(&DBEdit13)
                    : DBEdit20.Enabled() ? static_cast<WinControl*>(&DBEdit20)
                                         : static_cast<WinControl*>(&DBEdit15);
    TF_DetailGrid2::FormShow(Sender);
    // 7.
    plano_contas_unificado =
        static_cast<int>(NumeroDe(ValorConfiguracao("plano_contas_unificado")));
    // 8.
    if (lista != nullptr)
        MainTable = &lista->Q_TituloPagar;
    PageControl1.SetActivePage(&TabSheet1);
    if (!temTitulo || (MainTable->IsEmpty() && !Editando()))
        return;
    db::Query& t = *MainTable;
    const db::DatasetState estado = t.State();
    const bool inserindo = estado == db::DatasetState::Insert;
    const bool editando = estado == db::DatasetState::Edit;
    // 9.
    const std::string formato = t.FieldByName("VALOR").DisplayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO",
                          "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        if (db::Field* f = t.FindField(c))
            f->SetDisplayFormat(formato);
    // 10 to 13: the history tab.
    PreparaHistorico();
    const std::string nacional = Configuracao("MOEDA_NACIONAL");
    const std::string estrangeira = Configuracao("MOEDA_ESTRANGEIRA1");
    const std::string indice = rtl::Trim(Texto("CODIGO_INDICE"));
    const bool cotacaoDia =
        !indice.empty() && NumeroDe(rtl::Variant(indice)) != NumeroDe(rtl::Variant(nacional), -1) &&
        NumeroDe(rtl::Variant(indice)) != NumeroDe(rtl::Variant(estrangeira), -1);
    Label45.SetVisible(cotacaoDia);
    DBText28.SetVisible(cotacaoDia);
    AbreHistorico();
    AbreResumo();
    // 14.
    Q_Cotacao.Close();
    Q_Cotacao.Open();
    // 15.
    for (db::Query* q :
         {&Q_Custo_Titulo_Pagar, &Q_Titulo_Modalidade, &Q_Total_Modalidade, &Q_HistoricoOcorrencia,
          &Q_TituloPagarAnexos, &Q_HistoricoCancelamentoPagFor})
        ReabreComChave(*q, "sequencial_titulo_pagar");
    TabSheet7.SetTabVisible(!Q_HistoricoCancelamentoPagFor.IsEmpty());
    // 16.
    Q_Parametros.Close();
    Q_Parametros.Open();
    ReabreComChave(Q_HistoricoAprovacao, "sequencial_titulo_pagar");
    tbsHistoricoAprovacao.SetTabVisible(
        NumeroDe(Q_Parametros.FieldByName("QTDE_APROVACAO_FINANCEIRA").Value(), 1) > 1);
    // 17.
    Q_NotaEntrada.Close();
    Q_NotaEntrada.Open();
    ReabreComChave(Q_TipoBaixa, "CHAVE");
    // 18.
    if ((inserindo || editando) && rtl::Trim(Texto("ORIGEM")).empty())
        t.FieldByName("ORIGEM").SetAsString("M");
    // 19.
    if (NumeroDe(ValorPagar("SELECT /*PRG #4044*/ pedido_cheque FROM VELTA_FIN.TITULO_PAGAR "
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo ",
                            {{"sequencial_titulo", Chave()}})) == 1)
        MessageBox("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !",
                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    // 20.
    const auto regraEmpresa = [this] {
        const bool replicacao = Configuracao("utiliza_replicacao_dados") == "1";
        DBEdit20.SetEnabled(!replicacao);
        b_Empresa.SetEnabled(!replicacao);
        DBEdit20.SetReadOnly(replicacao);
    };
    const auto abaNota = [this] {
        const std::string o = Texto("ORIGEM");
        const bool nota = o == "M" || o == "T" || o == "A";
        Label32.SetVisible(nota);
        TabSheet6.SetTabVisible(nota);
    };
    const bool contratoCadastro = lista != nullptr && lista->v_CadastroContrato;
    if (inserindo) {
        if (!notaAberta)
            RG_Origem.SetEnabled(!(Texto("ORIGEM") == "P" && contratoCadastro));
        Habilita({&DBEdit20, &b_Empresa, &DBEdit15, &B_Especie, &DBEdit1, &DBDateEdit2,
                  &DBDateEdit3, &DBEdit4, &b_indice, &DBEdit7, &DBEdit2, &b_Fornecedor},
                 true);
        abaNota();
    } else if (Configuracao("APROVACAO_PAGAMENTO") == "1") {
        const std::string situacao = Texto("SITUACAO_APROVACAO");
        if (situacao != "A" && situacao != "V") {
            if (!notaAberta)
                RG_Origem.SetEnabled(true);
            Habilita(
                {&DBEdit15, &B_Especie, &DBEdit1, &DBDateEdit2, &DBDateEdit3, &DBEdit4, &b_indice,
                 &DBEdit7, &DBEdit2, &b_Fornecedor, &AdrockDBCalcEdit4, &DBComboBox1, &DBDateEdit4},
                true);
            DBComboBox1.SetColor(clWindow);
            abaNota();
            regraEmpresa();
        } else {
            if (Texto("ORIGEM") != "P") {
                Habilita({&DBEdit13, &B_Local, &DBEdit15, &B_Especie, &DBDateEdit1, &DBDateEdit2,
                          &DBDateEdit3, &DBEdit4, &b_indice, &DBEdit7, &DBEdit2, &b_Fornecedor,
                          &AdrockDBCalcEdit4, &DBComboBox1, &DBDateEdit4},
                         false);
                if (!notaAberta)
                    RG_Origem.SetEnabled(false);
                DBComboBox1.SetColor(clMenu);
                DBEdit1.SetEnabled(true);
                TabSheet6.SetTabVisible(true);
                edmObservacao.SetReadOnly(false);
                edmObservacaoPagEletronico.SetReadOnly(false);
            } else {
                if (!notaAberta)
                    RG_Origem.SetEnabled(!contratoCadastro);
                Habilita({&DBEdit15, &B_Especie, &DBEdit1, &DBDateEdit2, &DBDateEdit3, &DBEdit4,
                          &b_indice, &DBEdit7},
                         true);
                TabSheet6.SetTabVisible(false);
            }
            regraEmpresa();
            if (const auto f = LinhaPagar("SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM"
                                          " VELTA_RH.FUNCIONARIO WHERE USERNAME = USER")) {
                altera_distribuicao = NumeroDe(f->values.at(0)) != 0;
                Habilita({&b_adiciona, &b_modifica, &b_exclui}, altera_distribuicao);
            }
        }
    }
    // 21.
    if (!rtl::Trim(Texto("DATA_INTEGRACAO")).empty() && Numero("NUMERO_RECNO_DATAFLEX") != 0 &&
        !notaAberta)
        RG_Origem.SetEnabled(true);
    // 22.
    gerou_parcela = 0;
    // 23. The inbound-invoice detail adding a title of its invoice.
    if (notaAberta) {
        const std::string acao = F_Nota_Entrada_Detalhe_Novo->flag;
        if (acao == "Adiciona" || acao == "AdicionaImpostoRetido") {
            if (acao == "Adiciona" &&
                F_Nota_Entrada_Detalhe_Novo->InsereDataVencimentoTitulo.empty() && Editando()) {
                t.FieldByName("DATA_VENCIMENTO_ORIGINAL").Clear();
                t.FieldByName("DATA_VENCIMENTO").Clear();
            }
            DBEdit13Exit(&DBEdit13);
            DBEdit20Exit(&DBEdit20);
            if (DBDateEdit2.CanFocus())
                DBDateEdit2.SetFocus();
        }
    }
    // 24.
    AtivaDesativaControle();
    // 25, 26.
    if (metodoC) {
        const auto legado = LinhaPagar(
            "SELECT /*PRG #4044*/ numero_recno_dataflex, data_integracao,"
            " TRUNC(:data_vencimento_original) - TRUNC(SYSDATE) dias, situacao_aprovacao"
            " FROM velta_fin.titulo_pagar WHERE sequencial_titulo_pagar = :sequencial_titulo_pagar",
            {{"sequencial_titulo_pagar", Chave()},
             {"data_vencimento_original", t.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value()}});
        const bool recno = legado && !legado->values.at(0).IsNullOrEmpty();
        if (recno) {
            Habilita({&DBEdit13, &B_Local, &DBEdit2, &b_Fornecedor}, true);
            DBEdit2.SetColor(clWindow);
        }
        if (inserindo || editando) {
            if (recno)
                Habilita({&DBEdit13, &B_Local}, true);
            else if (editando)
                Habilita({&DBEdit13, &B_Local}, legado && NumeroDe(legado->values.at(2)) > 1);
            if (editando && lista != nullptr && lista->titulo)
                Habilita({&DBEdit13, &B_Local}, true);
            if (editando && legado && rtl::VarToStr(legado->values.at(3)) == "N")
                Habilita({&DBEdit13, &B_Local}, true);
        }
    }
    // 27.
    if (ModoDevolucao() && lista != nullptr && (inserindo || editando)) {
        t.FieldByName("CODIGO_EMPRESA").SetAsFloat(lista->v_EmpresaDevolucao);
        t.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(lista->v_ClienteDevolucao);
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")
            .SetValue(RetornaValorCampo("VELTA_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor",
                                        "", rtl::Variant(lista->v_ClienteDevolucao)));
        t.FieldByName("VALOR").SetAsFloat(lista->v_ValorDevolucao.ToDouble());
        t.FieldByName("DATA_EMISSAO").SetAsDateTime(DataHoraServidor());
        B_Novo.SetEnabled(false);
        Novo1.SetEnabled(false);
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
    }
    // 28.
    if (DBEdit4.Enabled()) {
        const bool pago = Q_Baixa.Active() && !Q_Baixa.IsEmpty();
        Habilita({&DBEdit4, &b_indice}, !pago);
        DBEdit4.SetColor(pago ? clBtnFace : clWindow);
    }
    // 29.
    if (inserindo) {
        DBEdit20.SetEnabled(true);
        DBEdit20.SetReadOnly(false);
        b_Empresa.SetEnabled(true);
    }
    // 30.
    SugereEmpresaLocal();
    // 31.
    Panel12.SetVisible(plano_contas_unificado == 1);
    if (DBGrid2.ColumnCount() > 2)
        DBGrid2.Columns(2).TitleCaption =
            plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho";
    // 32, 33.
    const int conversao = PosicaoOrigem("O");
    const int folha = PosicaoOrigem("L");
    if (Texto("ORIGEM") != "O")
        RG_Origem.SetItemEnabled(conversao, false);
    else
        RG_Origem.SetEnabled(false);
    if (inserindo || editando)
        RG_Origem.SetItemEnabled(folha, false);
    // 34. A payroll title: only the electronic-payment note stays.
    if (Texto("ORIGEM") == "L") {
        Habilita({&DBEdit1,     &DBEdit2,       &DBEdit13,        &DBEdit15,          &DBEdit18,
                  &DBEdit20,    &DBEdit4,       &DBEdit7,         &dbMultaPerc,       &dbMoraPerc,
                  &DBEdit12,    &DBEdit8,       &DBEdit9,         &DBEdit14,          &DBEdit11,
                  &DBEdit16,    &DBEdit10,      &dbEdtTaxaBoleto, &dbdtDocumento,     &B_Local,
                  &b_Empresa,   &B_Especie,     &b_Fornecedor,    &B_Contrato,        &b_Matricula,
                  &b_indice,    &b_Banco,       &DBDateEdit1,     &DBDateEdit2,       &DBDateEdit3,
                  &DBDateEdit4, &edmObservacao, &DBComboBox1,     &AdrockDBCalcEdit4, &RG_Origem},
                 false);
        edmObservacaoPagEletronico.SetReadOnly(false);
        edmObservacaoPagEletronico.SetEnabled(true);
    }
    // 35.
    AtualizaFechamentoCambio();
    // 36.
    RG_Origem.SetItemEnabled(2, AdiantamentoFornecedorDetalhe);
    // 37.
    if (Texto("ORIGEM") == "A")
        Habilita({&RG_Origem, &DBEdit2, &b_Fornecedor, &b_parcela}, false);
    // 38.
    desabilita_origem_avulso();
    // 39.
    if (editando && lista != nullptr && lista->Visible())
        Habilita({&DBEdit20, &b_Empresa, &DBEdit15, &B_Especie, &DBEdit1, &DBEdit2, &b_Fornecedor,
                  &DBDateEdit2, &DBDateEdit3, &DBEdit4, &b_indice, &DBEdit7, &DBEdit11, &RG_Origem,
                  &AdrockDBCalcEdit4, &DBDateEdit4},
                 false);
    // 40. A locked title: of a closed inbound invoice, or of an inbound tax
    // entry.
    if (v_nota_entrada_fechado || !t.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull()) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        Habilita({&b_modifica, &SpeedButton2}, true);
        Habilita({&b_adiciona, &b_parcela, &SpeedButton3, &b_exclui}, false);
        if (v_nota_entrada_fechado) {
            Habilita({&AdrockDBCalcEdit4, &DBComboBox1}, false);
        } else {
            edmObservacao.SetReadOnly(false);
            edmObservacaoPagEletronico.SetReadOnly(false);
            Habilita({&SpeedButton3, &TabSheet5, &b_add_ocorrencia, &b_del_ocorrencia}, true);
        }
    }
    // 41.
    habilita_origem_previsao();
    // 42.
    const rtl::Variant numeroConversao = ValorPagar(
        "SELECT SEQUENCIAL_CONVERSAO FROM VELTA_FIN.ITEM_CONVERSAO_PAGAR"
        " WHERE SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL_TITULO"
        " OR SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO",
        {{"SEQUENCIAL_TITULO", Chave()}});
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_CONVERSAO").SetValue(numeroConversao);
        q->Open();
    }
    tbs_Conversao.SetTabVisible(!Q_ConversaoDestino.IsEmpty());
    // 43.
    ReabreComChave(Q_TitulosAdiantamento, "sequencial_titulo_pagar");
    tabTitulosAdiantamento.SetTabVisible(!Q_TitulosAdiantamento.IsEmpty());
    // 44.
    if (Texto("ORIGEM") == "T" || (Texto("ORIGEM") == "P" && contratoCadastro)) {
        B_Novo.SetVisible(false);
        B_Novo.SetEnabled(false);
        B_Grava.SetLeft(0);
        B_Sair.SetLeft(76);
        b_parcela.SetLeft(160);
        Novo1.SetVisible(false);
        Novo1.SetEnabled(false);
        Novo1.SetShortCut(0);
    }
    // 45.
    if (Texto("ORIGEM") == "M")
        Habilita({&DBEdit20, &b_Empresa, &DBEdit2, &b_Fornecedor}, false);
    // 46.
    for (DBEdit* e : {&DBEdit20, &DBEdit15, &DBEdit1, &DBEdit7, &DBEdit2, &DBEdit4})
        Cor(*e);
    for (DBDateEdit* e : {&DBDateEdit1, &DBDateEdit2, &DBDateEdit3})
        Cor(*e);
    // 47. A working-capital title: only the due date.
    if (lista != nullptr && lista->vCapitalGiro) {
        HabilitaEdicaoTela(Panel1, 0);
        HabilitaEdicaoTela(TabSheet1, 0);
        HabilitaEdicaoTela(TabSheet2, 0);
        HabilitaEdicaoControle(DBDateEdit3, 1);
        HabilitaEdicaoControle(DBDateEdit2, 0);
        HabilitaEdicaoTela(TabSheet4, 0);
        HabilitaEdicaoTela(TabSheet5, 0);
    }
    // 48.
    AjustaDataEmissao();
    // 49.
    ReabreComChave(Q_HistoricoCancelamento, "sequencial_titulo");
    // 50: the compensation of receivables belongs to the settlement
    // screens, not part of this library yet; the sales-order panel stays
    // hidden.
    VerificaTitulosCompensados();
    MostraCnpjFornecedor();
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    const bool notaAberta = F_Nota_Entrada_Detalhe_Novo != nullptr;
    TF_Titulo_Pagar* lista = Lista();
    const bool replicacao = Configuracao("utiliza_replicacao_dados") == "1";
    DBEdit20.SetEnabled(!replicacao);
    b_Empresa.SetEnabled(!replicacao);
    DBEdit20.SetReadOnly(replicacao);
    b_parcela.SetEnabled(true);
    if (AtivaOuDesativa) {
        Habilita({&DBEdit13, &B_Local}, true);
        if (!notaAberta) {
            RG_Origem.SetReadOnly(false);
            B_Novo.SetVisible(true);
            Novo1.SetEnabled(true);
        }
        Habilita({&b_adiciona, &b_modifica, &b_exclui}, true);
        for (MenuItem* m : {&Adiciona1, &Modifica1, &Exclui1})
            m->SetEnabled(true);
        Habilita({&DBEdit4, &dbMultaPerc, &dbMoraPerc, &DBEdit12, &DBEdit8, &DBEdit9, &DBEdit16,
                  &DBEdit10, &DBEdit11, &DBEdit14, &b_indice, &b_Banco, &dbEdtTaxaBoleto, &DBEdit1,
                  &b_Matricula, &b_add_ocorrencia, &b_del_ocorrencia, &cxGridAnexos},
                 true);
        edmObservacao.SetReadOnly(false);
        edmObservacaoPagEletronico.SetReadOnly(false);
        return;
    }
    // A read-only view: may the company change its titles?
    bool podeAlterar = false;
    if (lista != nullptr) {
        db::Query& bloqueio = lista->Q_BloqueiaAlteracaoTitulo;
        bloqueio.Close();
        bloqueio.ParamByName("CODIGO_EMPRESA")
            .SetValue(Campo("CODIGO_EMPRESA") != nullptr ? Campo("CODIGO_EMPRESA")->Value()
                                                         : rtl::Variant::Null());
        bloqueio.Open();
        podeAlterar = !bloqueio.IsEmpty() &&
                      NumeroDe(bloqueio.FieldByName("ALTERA_TITULO_PAGAR").Value()) != 0;
    }
    Habilita({&DBEdit13, &B_Local}, false);
    if (!notaAberta)
        RG_Origem.SetReadOnly(true);
    if (!altera_distribuicao)
        Habilita({&b_adiciona, &b_modifica, &b_exclui}, false);
    for (MenuItem* m : {&Adiciona1, &Modifica1, &Exclui1})
        m->SetEnabled(false);
    Novo1.SetEnabled(false);
    B_Novo.SetEnabled(false);
    Habilita({&DBEdit4, &dbMultaPerc, &dbMoraPerc, &DBEdit12, &DBEdit8, &DBEdit9, &DBEdit16,
              &DBEdit10, &DBEdit11, &DBEdit14, &b_indice, &b_Banco, &dbEdtTaxaBoleto},
             false);
    Habilita({&DBEdit15, &DBEdit2, &B_Especie, &b_Fornecedor, &DBDateEdit2, &DBDateEdit3, &DBEdit7,
              &AdrockDBCalcEdit4, &DBDateEdit4, &DBEdit1, &b_Matricula},
             podeAlterar);
    DBComboBox1.SetEnabled(podeAlterar);
    DBComboBox1.SetColor(podeAlterar ? clWindow : clMenu);
    if (!podeAlterar)
        DBDateEdit1.SetEnabled(false);
    edmObservacao.SetReadOnly(!podeAlterar);
    edmObservacaoPagEletronico.SetReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao() {
    const bool habilita =
        Lista() != nullptr && MainTable != nullptr && Lista()->habilitarDataEmissao(*MainTable);
    DBDateEdit1.SetEnabled(habilita);
    DBDateEdit1.SetColor(habilita ? clWindow : clBtnFace);
}

void TF_Titulo_Pagar_Detalhe::VerificaTitulosCompensados() {
    const db::Field* chave =
        MainTable != nullptr ? MainTable->FindField("SEQUENCIAL_TITULO_PAGAR") : nullptr;
    const double compensados =
        chave == nullptr ? 0
                         : NumeroDe(ValorPagar(SqlTitulosCompensados(),
                                               {{"sequencial_titulo_pagar", chave->Value()}}));
    pnlOrdemVenda.SetVisible(compensados > 0);
}
