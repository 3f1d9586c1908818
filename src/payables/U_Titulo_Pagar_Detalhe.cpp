// The payable-title detail as a whole: its controls and datasets, creation
// and destruction, the closing with its save question and minimum term,
// "&Grava", "&Novo", the save that keeps editing, the in-place reload and
// the tab change.

#include "payables/U_Titulo_Pagar_Detalhe.h"

#include <cmath>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "payables/ConsultaPagar.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

// ---- the dialog

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Titulo_Pagar_Detalhe") {
    if (F_Titulo_Pagar_Detalhe == nullptr)
        F_Titulo_Pagar_Detalhe = this;
    SetCaption("Título Pagar Detalhe");
    SetBounds(0, 0, 1008, 574);
    ConfiguraConsultas();
    ConfiguraTela();
    ConfiguraCustos();
    ConfiguraModalidades();
    ConfiguraOcorrencias();
    ConfiguraAnexos();
    OnCreate = Bind(this, &TF_Titulo_Pagar_Detalhe::FormCreate);
    OnShow = Bind(this, &TF_Titulo_Pagar_Detalhe::FormShow);
    OnDestroy = Bind(this, &TF_Titulo_Pagar_Detalhe::FormDestroy);
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    if (F_Titulo_Pagar_Detalhe == this)
        F_Titulo_Pagar_Detalhe = nullptr;
}

TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::Lista() const {
    if (auto* lista = dynamic_cast<TF_Titulo_Pagar*>(Owner()))
        return lista;
    return F_Titulo_Pagar;
}

db::Field* TF_Titulo_Pagar_Detalhe::Campo(const char* nome) const {
    if (MainTable == nullptr || !MainTable->Active())
        return nullptr;
    return MainTable->FindField(nome);
}

double TF_Titulo_Pagar_Detalhe::Numero(const char* nome) const {
    const db::Field* f = Campo(nome);
    if (f == nullptr || f->IsNull() || rtl::Trim(f->AsString()).empty())
        return 0;
    return f->AsFloat();
}

std::string TF_Titulo_Pagar_Detalhe::Texto(const char* nome) const {
    const db::Field* f = Campo(nome);
    return f == nullptr ? std::string() : f->AsString();
}

bool TF_Titulo_Pagar_Detalhe::Editando() const {
    return MainTable != nullptr && (MainTable->State() == db::DatasetState::Edit ||
                                    MainTable->State() == db::DatasetState::Insert);
}

bool TF_Titulo_Pagar_Detalhe::ModoDevolucao() const {
    const TF_Titulo_Pagar* lista = Lista();
    return lista != nullptr && lista->utiliza_devolucao != 0;
}

rtl::Variant TF_Titulo_Pagar_Detalhe::Chave() const {
    const db::Field* f = Campo("SEQUENCIAL_TITULO_PAGAR");
    return f == nullptr ? rtl::Variant::Null() : f->Value();
}

void TF_Titulo_Pagar_Detalhe::ReabreComChave(db::Query& q, const char* parametro) {
    q.Close();
    q.ParamByName(parametro).SetValue(Chave());
    q.Open();
}

void TF_Titulo_Pagar_Detalhe::Habilita(std::initializer_list<Control*> controles, bool habilita) {
    for (Control* c : controles)
        c->SetEnabled(habilita);
}

void TF_Titulo_Pagar_Detalhe::FormCreate(Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    nao_gravou = false;
    ConfiguraOrigens();
    RG_Origem.SetItemEnabled(2, AdiantamentoFornecedorDetalhe);
}

void TF_Titulo_Pagar_Detalhe::ConfiguraOrigens() {
    RG_Origem.Items().Clear();
    RG_Origem.Values().Clear();
    RG_Origem.ClearItemStates();
    const bool academico = rtl::VarToStr(ValorConfiguracao("utiliza_academico")) == "1";
    struct Origem {
        const char* legenda;
        const char* valor;
    };
    for (const Origem& o :
         {Origem{"Notas de Entradas", "M"}, Origem{"Contratos", "T"}, Origem{"Adiantamento", "A"},
          Origem{"Outras Despesas", "D"}, Origem{"Previsões", "P"}, Origem{"Acadêmico", "C"},
          Origem{"Conversão", "O"}, Origem{"Folha Pagamento", "L"}}) {
        if (std::string(o.valor) == "C" && !academico)
            continue;
        RG_Origem.Items().Add(o.legenda);
        RG_Origem.Values().Add(o.valor);
    }
}

int TF_Titulo_Pagar_Detalhe::PosicaoOrigem(const std::string& origem) const {
    for (int i = 0; i < const_cast<TOrigemRadioGroup&>(RG_Origem).Values().Count(); ++i)
        if (const_cast<TOrigemRadioGroup&>(RG_Origem).Values()[i] == origem)
            return i;
    return -1;
}

void TF_Titulo_Pagar_Detalhe::FormDestroy(Component*) {
    for (db::Query* q : {&Q_Baixa, &Q_Resumo, &Q_ConfigVelta, &Q_NotaEntrada})
        q->Close();
}

void TF_Titulo_Pagar_Detalhe::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    // 1. The save question.
    const auto alterado = [this] {
        return MainTable != nullptr && MainTable->Active() &&
               (MainTable->UpdatesPending() || RegistroAlterado(MainTable));
    };
    if (ModoDevolucao()) {
        if (alterado() && MessageBox("Dados alterados. Deseja gravar o registro?",
                                     ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (Editando())
                MainTable->Post();
            MainTable->ApplyUpdates();
        }
    } else if (!NO_Update && alterado()) {
        switch (MessageBox("Dados alterados. Deseja gravar o registro?", ".:: Confirmação ::.",
                           MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDCANCEL:
                Action = CloseAction::caNone;
                rtl::Abort();
            case IDYES:
                Grava();
                break;
            default:
                Cancela();
                nao_gravou = true;
                break;
        }
    }
    // 2.
    if (AtivaOuDesativa) {
        if (F_Nota_Entrada_Detalhe_Novo == nullptr) {
            try {
                Verifica_Rateio();
            } catch (const rtl::EAbort&) {
                Action = CloseAction::caNone;
                throw;
            }
        }
        if (gerou_parcela == 1 && Lista() != nullptr) {
            TF_Titulo_Pagar& lista = *Lista();
            lista.Q_TituloPagar.Close();
            lista.Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(0);
            lista.Combo_Empresa.SetKeyValue(rtl::Variant(0));
            lista.CheckBox1.SetChecked(true);
            lista.CheckBox2.SetChecked(false);
            lista.CheckBox3.SetChecked(false);
            lista.ComboBox1.SetItemIndex(0);
            lista.ComboBox2.SetItemIndex(0);
            lista.Word_Search.SetText("");
            lista.B_PesquisaClick(&lista.B_Pesquisa);
        }
        if (MainTable != nullptr && MainTable->Active() && !MainTable->IsEmpty()) {
            db::Params p;
            p.CreateParam("empresa").SetValue(Campo("CODIGO_EMPRESA_LOCAL")->Value());
            p.CreateParam("data_vencimento").SetValue(Campo("DATA_VENCIMENTO")->Value());
            p.CreateParam("data_emissao").SetValue(Campo("DATA_EMISSAO")->Value());
            const auto prazo = framework::FirstRow(SqlPrazoMinimo(), p);
            double minimo = prazo ? NumeroDe(prazo->values.at(0), 0) : 0;
            const double dias = prazo ? NumeroDe(prazo->values.at(1), 0) : 0;
            if (alterado()) {
                db::Params c;
                c.CreateParam("sequencial_titulo_pagar").SetValue(Chave());
                c.CreateParam("codigo_empresa").SetValue(Campo("CODIGO_EMPRESA")->Value());
                const auto custo = framework::FirstRow(SqlPrazoMinimoEmpenho(), c);
                const double empenho = custo ? NumeroDe(custo->values.at(0), -1) : -1;
                if (empenho >= 0)
                    minimo = empenho;
                if (minimo > 0 && dias < minimo) {
                    ReabreComChave(Q_Conversao, "SEQUENCIAL_TITULO_PAGAR");
                    if (Q_Conversao.IsEmpty() && !MainTable->Modified()) {
                        MessageBox("O prazo de vencimento deve ser maior que " +
                                       rtl::FloatToStr(minimo) + " dias!",
                                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
                        PageControl1.SetActivePage(&TabSheet1);
                        if (DBDateEdit2.CanFocus())
                            DBDateEdit2.SetFocus();
                        Action = CloseAction::caNone;
                        rtl::Abort();
                    }
                }
            }
        }
    }
    // 3.
    for (Label* l : {&LbNacional, &LbEstrangeira1, &LbEstrangeira2})
        l->SetCaption("Liquidado");
    lbMoedaNacional.SetCaption("Moeda Nacional");
    // 4.
    Habilita({&DBEdit1,     &DBEdit2,           &DBEdit13,      &DBEdit15,
              &DBEdit18,    &DBEdit20,          &DBEdit4,       &DBEdit7,
              &dbMultaPerc, &dbMoraPerc,        &DBEdit12,      &DBEdit8,
              &DBEdit9,     &DBEdit14,          &DBEdit11,      &DBEdit16,
              &DBEdit10,    &dbEdtTaxaBoleto,   &dbdtDocumento, &B_Local,
              &b_Empresa,   &B_Especie,         &b_Fornecedor,  &B_Contrato,
              &b_Matricula, &b_indice,          &b_Banco,       &DBDateEdit2,
              &DBDateEdit3, &DBDateEdit4,       &edmObservacao, &edmObservacaoPagEletronico,
              &DBComboBox1, &AdrockDBCalcEdit4, &RG_Origem},
             true);
    // 5.
    CancelaSeEditando();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(Component* Sender) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    ExecutaOnExit();
    if (rtl::Trim(Texto("NUMERO_TITULO")).empty()) {
        MessageBox("Numero do Titulo Precisa Ser Preenchido !", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    if (rtl::Trim(Texto("CODIGO_ESPECIE")).empty()) {
        MessageBox("Espécie de Título não permitida para o usuário! Por favor, verifique!",
                   ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    if (!Editando())
        MainTable->Edit();
    if (ModoDevolucao()) {
        Gravar(*MainTable);
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(Component* Sender) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!Editando())
        MainTable->Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    b_parcela.SetEnabled(true);
    if (B_Novo.Enabled() && RG_Origem.CanFocus())
        RG_Origem.SetFocus();
    DBEdit20.SetEnabled(true);
    DBEdit20.SetReadOnly(false);
    DBEdit20.SetColor(clWindow);
    Habilita(
        {&b_Empresa, &AdrockDBCalcEdit4, &DBDateEdit4, &edmObservacao, &edmObservacaoPagEletronico},
        true);
}

void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& tabela) {
    try {
        if (tabela.State() == db::DatasetState::Edit || tabela.State() == db::DatasetState::Insert)
            tabela.Post();
        tabela.ApplyUpdates();
        tabela.CommitUpdates();
        tabela.Edit();
    } catch (...) {
        if (tabela.State() != db::DatasetState::Edit && tabela.State() != db::DatasetState::Insert)
            tabela.Edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    if (MainTable == nullptr || !MainTable->Active() || MainTable->IsEmpty())
        return;
    db::Query& t = *MainTable;
    const auto reabre = [this] {
        ReabreComChave(Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar");
        if (F_Nota_Entrada_Detalhe_Novo != nullptr)
            return;
        Habilita({&RG_Origem, &DBEdit20, &b_Empresa, &DBEdit15, &B_Especie, &DBEdit1, &DBDateEdit2,
                  &DBDateEdit3, &DBEdit4, &b_indice, &DBEdit7, &DBEdit2, &b_Fornecedor},
                 false);
        const std::string origem = Texto("ORIGEM");
        const bool nota = origem == "M" || origem == "T" || origem == "A";
        Label32.SetVisible(nota);
        TabSheet6.SetTabVisible(nota);
    };
    try {
        db::Params p;
        p.CreateParam("sequencial_titulo_pagar").SetValue(Chave());
        const auto linha = framework::FirstRow(SqlRecarregaTitulo(), p);
        if (linha) {
            // The row as stored goes into the cache without reaching the
            // database again: the save rules stay out of it and the cached
            // change is committed, not applied.
            const auto antes = t.BeforePost;
            const auto depois = t.AfterPost;
            t.BeforePost = nullptr;
            t.AfterPost = nullptr;
            try {
                if (!Editando())
                    t.Edit();
                for (std::size_t i = 0; i < linha->names.size(); ++i)
                    if (db::Field* f = t.FindField(linha->names[i]))
                        f->SetValue(linha->values[i]);
                t.Post();
                t.CommitUpdates();
            } catch (...) {
                t.BeforePost = antes;
                t.AfterPost = depois;
                throw;
            }
            t.BeforePost = antes;
            t.AfterPost = depois;
        }
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(Component*) {
    TabSheet* ativa = PageControl1.ActivePage();
    if (ativa == &TabSheet4) {
        Q_Titulo_Modalidade.Close();
        Q_Titulo_Modalidade.Open();
    }
    if (ativa == &TabSheet2)
        GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (ativa == &TabSheet3) {
        AjustaPaineisMoeda(Numero("CODIGO_INDICE") !=
                           NumeroDe(ValorConfiguracao("MOEDA_NACIONAL"), 0));
        if (Campo("VALOR_ABERTO") != nullptr && Numero("VALOR_ABERTO") == 0 &&
            Campo("COTACAO_HOJE") != nullptr && Editando())
            Campo("COTACAO_HOJE")->SetAsFloat(0);
    }
    if (ativa == &tbFavorecido)
        MascaraFavorecido(Texto("TIPO_PESSOA_FAVORECIDO_CCE"));
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe)
