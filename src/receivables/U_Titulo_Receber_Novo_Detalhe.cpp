#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <algorithm>
#include <tuple>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/AbasConsultaTitulo.h"
#include "receivables/BoletosTitulo.h"
#include "receivables/ComentariosTitulo.h"
#include "receivables/GravacaoNaTransacao.h"
#include "receivables/HistoricoRecebimento.h"
#include "receivables/InstrucoesTitulo.h"
#include "receivables/LucrosPerdasTitulo.h"
#include "receivables/ObservacoesTitulo.h"
#include "receivables/PaineisMoeda.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

using namespace velta;
using namespace velta::ui;

// The invoice editor, when open.
class TF_Faturamento_Nota_Saida;
extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Titulo_Receber_Novo_Detalhe") {
    SetCaption("Detalhes do Título a Receber");
    SetBounds(0, 0, 760, 564);
    ConfiguraTela();
    ConfiguraAprovacaoTela();
    ConfiguraObservacoes();
    ConfiguraBoletos();
    ConfiguraComentarios();
    ConfiguraParcelas();
    ConfiguraBoletosComentarios();
    OnShow = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::FormShow);
    OnCreate = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::FormCreate);
    OnDestroy = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::FormDestroy);
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    if (F_Titulo_Receber_Novo_Detalhe == this)
        F_Titulo_Receber_Novo_Detalhe = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraTela() {
    db::DataSource* fonte =
        F_Titulo_Receber_Novo != nullptr ? &F_Titulo_Receber_Novo->DS_Titulo_Receber : nullptr;
    if (auto* lista = dynamic_cast<TF_Titulo_Receber_Novo*>(Owner()))
        fonte = &lista->DS_Titulo_Receber;

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(152);
    struct Posicao {
        TCampo* campo;
        const char* legenda;
        const char* coluna;
        int esquerda, topo, largura;
        SpeedButton* botao = nullptr;
        int rotulo = 0;  // the caption's width when wider than the field
    };
    const auto posiciona = [&](const Posicao& p, WinControl& pai) {
        p.campo->rotulo.SetParent(&pai);
        p.campo->rotulo.SetCaption(p.legenda);
        const int espaco = p.largura + (p.botao != nullptr ? 24 : 0);
        p.campo->rotulo.SetBounds(p.esquerda, p.topo, std::max(espaco, p.rotulo), 13);
        p.campo->edit.SetParent(&pai);
        p.campo->edit.SetBounds(p.esquerda, p.topo + 16, p.largura, 21);
        p.campo->edit.SetDataSource(fonte);
        p.campo->edit.SetDataField(p.coluna);
        if (p.botao == nullptr)
            return;
        p.botao->SetParent(&pai);
        p.botao->SetBounds(p.esquerda + p.largura + 2, p.topo + 15, 22, 23);
        p.botao->SetGlyph("search");
        SpeedButton* botao = p.botao;
        p.campo->edit.OnKeyDown = [botao](Component*, Word& tecla, ShiftState) {
            if (tecla == VK_F3 && botao->Enabled())
                botao->Click();
        };
    };
    for (const Posicao& p :
         {Posicao{&DBEdit30, "Empresa", "CODIGO_EMPRESA", 8, 4, 50, &B_PesquisaEmpresa},
          Posicao{&DBEdit11, "Local", "CODIGO_EMPRESA_LOCAL", 90, 4, 50, &B_PesquisaEmpresaLocal},
          Posicao{&DBEdit9, "Espécie", "CODIGO_ESPECIE", 172, 4, 50, &B_PesquisaEspecie},
          Posicao{&DBEdit1, "Número", "NUMERO_TITULO", 254, 4, 100},
          Posicao{&DBEdit2, "Cliente", "CODIGO_CLIENTE", 362, 4, 60, &B_PesquisaCliente},
          Posicao{&edtCedente, "Cedente", "CODIGO_CEDENTE", 454, 4, 60, &B_PesquisaCedente},
          Posicao{&DBEdit14, "Emitente", "CODIGO_CLIENTE_EMITENTE", 546, 4, 60,
                  &B_PesquisaEmitente},
          Posicao{&DBEdit16, "Agente", "CODIGO_REPRESENTANTE", 638, 4, 60,
                  &B_PesquisaRepresentante},
          Posicao{&DBEdit3, "Empenho", "CODIGO_EMPENHO", 8, 46, 60, &B_PesquisaEmpenho, 90},
          Posicao{&DBEdit15, "Objeto Custo", "CODIGO_OBJETO_CUSTO", 106, 46, 60,
                  &B_PesquisaObjetoCusto, 90},
          Posicao{&DBEdit8, "Espécie Cobrança", "ID_ESPECIE_COBRANCA", 204, 46, 80,
                  &B_PesquisaEspecieCobranca, 106},
          Posicao{&DBEdit27, "Banco", "CODIGO_BANCO", 318, 46, 50, &B_PesquisaBanco},
          Posicao{&DBEdit_Conta, "Conta Corrente", "NUMERO_CONTA", 400, 46, 80, &B_PesquisaConta,
                  104},
          Posicao{&DBEdit13, "Moeda", "CODIGO_INDICE", 512, 46, 50, &B_PesquisaIndice}})
        posiciona(p, Panel1);
    AdrockDBRadioGroup1.SetParent(&Panel1);
    AdrockDBRadioGroup1.SetCaption("Origem");
    AdrockDBRadioGroup1.SetBounds(8, 88, 714, 58);
    AdrockDBRadioGroup1.SetColumns(4);
    struct Origem {
        const char* texto;
        const char* codigo;
    };
    const bool academico = rtl::VarToStr(ValorConfiguracao("UTILIZA_ACADEMICO")) == "1";
    for (const Origem& o :
         {Origem{"Diversos", "D"}, Origem{"Previsões", "P"}, Origem{"Faturamento", "F"},
          Origem{"Contrato", "T"}, Origem{"Adiantamento", "A"}, Origem{"Mensalidades", "M"},
          Origem{"Conversão", "O"}}) {
        if (std::string(o.codigo) == "M" && !academico)
            continue;
        AdrockDBRadioGroup1.Items().Add(o.texto);
        AdrockDBRadioGroup1.Values().Add(o.codigo);
    }
    AdrockDBRadioGroup1.SetDataSource(fonte);
    AdrockDBRadioGroup1.SetDataField("ORIGEM");
    // A choice the person makes; the values of a title being loaded leave
    // the fields to the lock rules of the showing.
    AdrockDBRadioGroup1.OnChange = [this](Component* Sender) {
        if (AdrockDBRadioGroup1.Focused())
            AdrockDBRadioGroup1Change(Sender);
    };

    Panel8.SetParent(this);
    Panel8.SetBounds(0, Panel1.Height(), 760, 44);
    Panel8.SetAlign(Align::alTop);
    Panel8.SetCaption("");
    posiciona(Posicao{&DBEdit_BancoCorrespondente, "Banco Correspondente", "BANCO_CORRESPONDENTE",
                      8, 2, 50, nullptr, 272},
              Panel8);
    posiciona(Posicao{&DBEdit_ContaCorrespondente, "Conta Correspondente", "NUMERO_CONTA_CORRES",
                      296, 2, 80, nullptr, 302},
              Panel8);
    for (auto [nome, coluna, esquerda] :
         {std::tuple{&DBEdit_NomeBancoCorrespondente, "NOME_BANCO_CORRESPONDENTE", 60},
          std::tuple{&DBEdit_NomeContaCorrespondente, "NOME_CONTA_CORRES", 378}}) {
        nome->SetParent(&Panel8);
        nome->SetBounds(esquerda, 18, 220, 21);
        nome->SetDataSource(fonte);
        nome->SetDataField(coluna);
    }
    for (DBEdit* e : {&DBEdit_BancoCorrespondente.edit, &DBEdit_NomeBancoCorrespondente,
                      &DBEdit_ContaCorrespondente.edit, &DBEdit_NomeContaCorrespondente}) {
        e->SetReadOnly(true);
        e->SetColor(clBtnFace);
        e->SetTabStop(false);
    }
    Panel8.SetVisible(false);

    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    TabSheet1.SetPageControl(&PageControl1);
    TabSheet1.SetCaption("Documento");
    Instrucoes = std::make_unique<TInstrucoesTitulo>(this, PageControl1);
    ConfiguraInstrucoes();
    Negociacao = std::make_unique<TNegociacaoTitulo>(this, PageControl1);
    Historico = std::make_unique<THistoricoRecebimento>(this, PageControl1);
    Moedas = std::make_unique<TPaineisMoeda>(this, *Historico, fonte);
    Consultas = std::make_unique<TAbasConsultaTitulo>(this, PageControl1, fonte);
    LucrosPerdas = std::make_unique<TLucrosPerdasTitulo>(this, PageControl1, fonte);
    LucrosPerdas->TabSheet7.SetPageIndex(Consultas->TabConversao.PageIndex() + 1);
    PageControl1.OnChange = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::PageControl1Change);
    for (const Posicao& p :
         {Posicao{&DBEdit_Emissao, "Emissão", "DATA_EMISSAO", 8, 4, 90},
          Posicao{&DBEdit_VencimentoOriginal, "Vencimento Original", "DATA_VENCIMENTO_ORIGINAL",
                  106, 4, 110},
          Posicao{&DBEdit_Vencimento, "Vencimento", "DATA_VENCIMENTO", 224, 4, 90},
          Posicao{&DBEdit4, "Valor", "VALOR", 8, 46, 76, nullptr, 100},
          Posicao{&DBEdit5, "Multa", "MULTA", 116, 46, 80},
          Posicao{&DBEdit6, "Mora Diária", "MORA_DIARIA", 204, 46, 56, nullptr, 80},
          Posicao{&DBEdit7, "Desconto", "DESCONTO", 292, 46, 80},
          Posicao{&DBEdit_DataDesconto, "%  até", "DATA_DESCONTO", 380, 46, 90}})
        posiciona(p, TabSheet1);
    Q_Documento.SQL().SetText(
        "SELECT /*PRG #4050*/ NUMERO_DOCUMENTO FROM VELTA_FIN.V_RELACIONAMENTO_TITULO_RECEB"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    DS_Documento.SetDataSet(&Q_Documento);
    posiciona(Posicao{&DBEdit_Documento, "Documento Origem", "NUMERO_DOCUMENTO", 330, 4, 120},
              TabSheet1);
    DBEdit_Documento.edit.SetDataSource(&DS_Documento);
    DBEdit_Documento.edit.SetReadOnly(true);
    DBEdit_Documento.edit.SetColor(clBtnFace);
    DBEdit_Documento.edit.SetTabStop(false);
    for (auto [cifra, esquerda] :
         {std::pair{&DBText_CifraValor, 86}, std::pair{&DBText_CifraMora, 262}}) {
        cifra->SetParent(&TabSheet1);
        cifra->SetBounds(esquerda, 66, 24, 13);
        cifra->SetDataSource(fonte);
        cifra->SetDataField("CIFRA_MOEDA_NACIONAL");
        cifra->SetVisible(false);
    }
    Panel_CotacaoDia.SetParent(&TabSheet1);
    Panel_CotacaoDia.SetBounds(480, 44, 240, 40);
    Panel_CotacaoDia.SetCaption("");
    Label_CotacaoDiaTitulo.SetParent(&Panel_CotacaoDia);
    Label_CotacaoDiaTitulo.SetCaption("Cotação Dia");
    Label_CotacaoDiaTitulo.SetBounds(4, 2, 100, 13);
    Label_CotacaoDia.SetParent(&Panel_CotacaoDia);
    Label_CotacaoDia.SetBounds(4, 20, 230, 13);
    Label_CotacaoDia.SetCaption("");
    Panel_CotacaoDia.SetVisible(false);
    DBMemo1.SetParent(&TabSheet1);
    DBMemo1.SetBounds(8, 92, 600, 80);
    DBMemo1.SetDataSource(fonte);
    DBMemo1.SetDataField("OBSERVACAO");
    FirstTabField = &DBEdit1.edit;
    ConfiguraPesquisas();
    DBEdit2.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::ClienteExit);
    edtCedente.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::CedenteExit);
    DBEdit8.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::EspecieCobrancaExit);
    DBEdit4.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::ValorExit);
    DBEdit7.edit.OnEnter = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::DescontoEnter);
    DBEdit7.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::DescontoExit);
    DBEdit_VencimentoOriginal.edit.OnExit =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::VencimentoOriginalExit);
}

void TF_Titulo_Receber_Novo_Detalhe::FormCreate(Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    OnCommit = [this](bool excluindo) {
        VinculaNotaFaturada(excluindo);
        // The observation rows are written with the title, in its transaction.
        if (!excluindo) {
            Observacoes->Aplica();
            Observacoes->Confirma();
        }
    };
    vMostrouTelaImpressaoBoleto = false;
    if (F_Titulo_Receber_Novo_Detalhe_Instrucao == nullptr)
        F_Titulo_Receber_Novo_Detalhe_Instrucao =
            Create<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this);
}

void TF_Titulo_Receber_Novo_Detalhe::FormDestroy(Component*) {
    if (F_Titulo_Receber_Novo_Detalhe_Instrucao != nullptr &&
        F_Titulo_Receber_Novo_Detalhe_Instrucao->Owner() == this) {
        Free(F_Titulo_Receber_Novo_Detalhe_Instrucao);
        F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
    }
}

bool TF_Titulo_Receber_Novo_Detalhe::ModoDevolucao() const {
    return F_DevolucaoMercadoriaAssistente != nullptr &&
           F_DevolucaoMercadoriaAssistente->titulo_devolucao;
}

void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    if (!ModoDevolucao() || MainTable == nullptr)
        TF_DetailGrid2::Grava();
    else
        receivables::GravaNaTransacao(*this);
}

void TF_Titulo_Receber_Novo_Detalhe::ModoNotaSaida(bool novo) {
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    Novo1.SetEnabled(false);
    AdrockDBRadioGroup1.SetEnabled(!novo);
}

void TF_Titulo_Receber_Novo_Detalhe::VinculaNotaFaturada(bool excluindo) {
    if (excluindo || F_Nota_Faturada == nullptr || MainTable == nullptr)
        return;
    db::Query& nota = F_Nota_Faturada->Q_Nota_Fiscal;
    if (!nota.Active() || nota.IsEmpty())
        return;
    db::Params p;
    p.CreateParam("TITULO").SetValue(MainTable->FieldByName("CHAVE").Value());
    p.CreateParam("PEDIDO").SetValue(nota.FieldByName("SEQUENCIAL_PEDIDO").Value());
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    framework::Execute(
        "BEGIN"
        "  UPDATE VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :PEDIDO"
        "   WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_TITULO_RECEBER = :TITULO;"
        "  INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO,"
        "         SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)"
        "  SELECT VELTA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :TITULO, :PEDIDO, :NOTA"
        "    FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "                                 WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA"
        "                                   AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO);"
        "END;",
        p);
}

void TF_Titulo_Receber_Novo_Detalhe::FormShow(Component* Sender) {
    mora = {};
    multa = {};
    PesquisarConta = false;
    if (const auto c = framework::FirstRow(
            "SELECT /*PRG #4050*/ NVL(PLANO_CONTAS_UNIFICADO, 0), NVL(UTILIZA_EMPRESA_LOCAL, 0)"
            "  FROM VELTA.CONFIG_VELTA")) {
        plano_contas_unificado = static_cast<int>(c->values.at(0).AsFloat());
        nUtilizaEmpresaLocal = static_cast<int>(c->values.at(1).AsFloat());
    }
    DBEdit3.rotulo.SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    vErroHomologacao = false;
    CriaAcompanhamento();
    TF_DetailGrid2::FormShow(Sender);
    PageControl1.SetActivePage(&TabSheet1);
    if (MainTable != nullptr && MainTable->Active()) {
        const rtl::Variant chave = MainTable->FieldByName("CHAVE").Value();
        Q_Documento.Close();
        Q_Documento.ParamByName("CHAVE").SetValue(chave);
        Q_Documento.Open();
        const bool faturamento = MainTable->FieldByName("ORIGEM").AsString() == "F";
        DBEdit_Documento.edit.SetVisible(faturamento);
        DBEdit_Documento.rotulo.SetVisible(faturamento);
        Panel8.SetVisible(!MainTable->FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull());
        Negociacao->Reabre(MainTable->FieldByName("SEQUENCIAL_BORDERO").Value(), chave);
        Instrucoes->Reabre(chave);
        Historico->Reabre(chave);
        ReabreBoletos(chave);
        ReabreComentarios(chave);
        ReabreAbasBoleto(chave);
    }
    ReabreObservacoes();
    if (MainTable != nullptr && MainTable->Active() &&
        MainTable->State() != db::DatasetState::Insert && plano_contas_unificado == 1)
        verifica_conta_contabil(MainTable->FieldByName("CODIGO_EMPENHO").Value());
    // The code fields' own handlers refresh their names, may fetch the bank's
    // account and show the cost-object field; their refusals abort the opening.
    if (MainTable != nullptr && MainTable->Active() &&
        !MainTable->FieldByName("CODIGO_EMPENHO").IsNull())
        EmpenhoExit(nullptr);
    OldCodBanco = CodigoBanco();
    BancoExit(nullptr);
    EmpresaExit(nullptr);
    LucrosPerdas->Reabre();
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    AplicaRegrasCampos();
    if (MainTable != nullptr && MainTable->Active())
        Moedas->AplicaMoedas(MainTable->FieldByName("CHAVE").Value(),
                             MainTable->FieldByName("CODIGO_INDICE").Value(),
                             MainTable->FieldByName("CIFRA").AsString());
    EmpresaExit(nullptr);
    ConfiguraAprovacao();
    FocaPrimeiroCampoEditavel();
    MostraCifraNacional();
    Consultas->RecolheComissaoTransferida();
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraDataEmissao() {
    const bool habilita = F_Titulo_Receber_Novo != nullptr && MainTable != nullptr &&
                          F_Titulo_Receber_Novo->habilitarDataEmissao(*MainTable);
    DBEdit_Emissao.edit.SetReadOnly(!habilita);
    DBEdit_Emissao.edit.SetColor(habilita ? clWindow : clBtnFace);
}

void TF_Titulo_Receber_Novo_Detalhe::BloqueiaDataEmissao() {
    DBEdit_Emissao.edit.SetReadOnly(true);
    DBEdit_Emissao.edit.SetColor(clBtnFace);
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
    RecarregaTituloReceber(false);
}

VELTA_REGISTER_FORM(TF_Titulo_Receber_Novo_Detalhe)
