// The freight-bill list: its screen, refresh, button states, and the
// actions that move bills between situations.

#include "logistics/freight/U_Fretes_CTRC.h"

#include <algorithm>
#include <cstdint>

#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_Filter.h"
#include "logistics/freight/ImpressaoFreteCtrc.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "logistics/freight/U_ManifestoCarga.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using velta::logistics::TParametrosFrete;

TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

const char* const kInformacao = ".:: Informação ::.";
const char* const kConfirmacao = ".:: Confirmação ::.";
const char* const kAtencao = ".:: Atenção ::.";

bool Pergunta(const char* texto) {
    return MessageBox(texto, kConfirmacao, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

TF_Fretes_CTRC::TF_Fretes_CTRC(Component* AOwner) : TF_EntryGrid2(AOwner, "F_Fretes_CTRC") {
    if (F_Fretes_CTRC == nullptr)
        F_Fretes_CTRC = this;
    SetCaption("Conhecimento de Transportes Rodoviário de Cargas");
    SetBounds(0, 0, 900, 560);
    ConfiguraConsultas();
    ConfiguraTela();
    MainTable = &Q_Fretes;
    Grid = &DBGrid1;
    logistics::ConfiguraImpressoraFretes(RDprint1, ValorConfiguracaoVelta("FILA_IMPRESSAO_CTRC"));
    logistics::ConfiguraImpressoraManifesto(RDprint, ValorConfiguracaoVelta("FILA_IMPRESSAO_CTRC"));
}

TF_Fretes_CTRC::~TF_Fretes_CTRC() {
    if (F_Fretes_CTRC == this)
        F_Fretes_CTRC = nullptr;
}

void TF_Fretes_CTRC::ConfiguraTela() {
    B_Print.SetHint("Imprime o Frete");
    B_Print.SetEnabled(true);
    MontaBotaoBarra(ToolBar1, B_Visualiza, "&Visualiza", "Visualiza o Frete");
    MontaBotaoBarra(ToolBar1, B_Cancelar, "&Cancelar", "Cancela o Frete");
    MontaBotaoBarra(ToolBar1, B_Liberar, "&Liberar", "Volta o Frete para Pendente");
    MontaBotaoBarra(ToolBar1, B_Manifesto, "&Manifesto", "Manifesto de Carga");
    MontaBotaoBarra(ToolBar1, B_ImprimeManifesto, "&Imprime Manifesto",
                    "Imprime o Manifesto de Carga");
    MontaBotaoBarra(ToolBar1, B_LiberaEmissao, "Libera&r p/ Emissão", "Libera para Emissão");
    B_Manifesto.SetEnabled(false);
    B_ImprimeManifesto.SetEnabled(false);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(56);
    Label1.SetParent(&Panel1);
    Label1.SetCaption("Empresa");
    Label1.SetBounds(8, 6, 60, 13);
    DBLookupComboBox1.SetParent(&Panel1);
    DBLookupComboBox1.SetBounds(8, 22, 300, 21);
    DBLookupComboBox1.SetListSource(&DS_Empresa);
    DBLookupComboBox1.SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1.SetListField("RAZAO_SOCIAL");
    DBLookupComboBox1.OnCloseUp = [this](Component*) {
        const rtl::Variant& v = DBLookupComboBox1.KeyValue();
        empresa_ = v.IsNull() ? 0 : v.AsFloat();
        Atualiza();
    };
    DBLookupComboBox1.OnExit = [this](Component*) { AbreParametros(); };
    Label2.SetParent(&Panel1);
    Label2.SetCaption("Período de");
    Label2.SetBounds(320, 6, 60, 13);
    AdrockDateTimeEdit1.SetParent(&Panel1);
    AdrockDateTimeEdit1.SetBounds(320, 22, 90, 21);
    Label3.SetParent(&Panel1);
    Label3.SetCaption("até");
    Label3.SetBounds(416, 6, 30, 13);
    AdrockDateTimeEdit2.SetParent(&Panel1);
    AdrockDateTimeEdit2.SetBounds(416, 22, 90, 21);
    AdrockDateTimeEdit2.OnExit = [this](Component*) { Atualiza(); };
    GroupBox1.SetParent(&Panel1);
    GroupBox1.SetCaption("Situação");
    GroupBox1.SetBounds(520, 2, 300, 48);
    struct Caixa {
        CheckBox* caixa;
        const char* texto;
        ui::Color cor;
        int esquerda;
    };
    for (const Caixa& c : {Caixa{&cbPendentes, "Pendentes", clBlue, 8},
                           Caixa{&cbImpressos, "Impressos", clBlack, 100},
                           Caixa{&cbCancelados, "Cancelados", clRed, 192}}) {
        c.caixa->SetParent(&GroupBox1);
        c.caixa->SetCaption(c.texto);
        c.caixa->SetBounds(c.esquerda, 20, 88, 17);
        ui::Font fonte = c.caixa->Font();
        fonte.FontColor = c.cor;
        c.caixa->SetFont(fonte);
        c.caixa->OnClick = [this](Component*) {
            if (Q_Fretes.Active())
                Atualiza();
        };
    }
    cbPendentes.SetChecked(true);

    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_Fretes);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetOptions(DBGrid1.Options() | dgMultiSelect | dgRowSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"NUMERO_CTRC", "Número", 70}, Coluna{"DATA_EMISSAO", "Emissão", 80},
          Coluna{"NOME_REMETENTE", "Remetente", 200},
          Coluna{"NOME_DESTINATARIO", "Destinatário", 200}, Coluna{"PESO_FRETE", "Peso Frete", 80},
          Coluna{"VALOR_TOTAL", "Valor Total", 90}, Coluna{"PAGO_PAGAR", "Tipo", 60},
          Coluna{"SEQUENCIAL_ROMANEIO", "Romaneio", 70}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
    DBGrid1.OnTitleClick = [this](DBGridColumn& coluna) { OnCliqueTitulo(coluna); };
    DBGrid1.OnDblClick = [this](Component*) {
        if (B_Altera.Enabled() && B_Altera.Visible())
            B_Altera.Click();
    };
    DBGrid1.OnDrawColumnCell = [this](Component*, DBGridColumn&, CellStyle& estilo) {
        estilo.TextColor = CorLinha(DBGrid1.CurrentRowSelected());
    };

    B_Novo.OnClick = Bind(this, &TF_Fretes_CTRC::B_NovoClick);
    B_Visualiza.OnClick = Bind(this, &TF_Fretes_CTRC::B_VisualizaClick);
    B_Cancelar.OnClick = Bind(this, &TF_Fretes_CTRC::B_CancelarClick);
    B_Liberar.OnClick = Bind(this, &TF_Fretes_CTRC::B_LiberarClick);
    B_Manifesto.OnClick = Bind(this, &TF_Fretes_CTRC::B_ManifestoClick);
    B_ImprimeManifesto.OnClick = Bind(this, &TF_Fretes_CTRC::B_ImprimeManifestoClick);
    B_LiberaEmissao.OnClick = Bind(this, &TF_Fretes_CTRC::B_LiberaEmissaoClick);
    OnShow = Bind(this, &TF_Fretes_CTRC::FormShow);
}

void TF_Fretes_CTRC::ConfiguraConsultas() {
    Q_Fretes.SQL().SetText(logistics::SqlListaFretes());
    logistics::ConfiguraGravacaoFretes(UP_Fretes);
    Q_Fretes.SetUpdateObject(&UP_Fretes);
    Q_Fretes.SetCachedUpdates(true);
    DS_Fretes.SetDataSet(&Q_Fretes);
    Q_Fretes.OnNewRecord = [](db::Dataset& d) {
        d.FieldByName("NOTA_PROPRIA").SetAsFloat(1);
        for (const char* c :
             {"PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO", "TIPO_SERVICO",
              "VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
              "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE", "LIBERADO"})
            d.FieldByName(c).SetAsFloat(0);
        d.FieldByName("TIPO_VIAGEM").SetAsString("I");
        d.FieldByName("TIPO_CONHECIMENTO").SetAsString("N");
        d.FieldByName("SITUACAO_CTE").SetAsString("D");
        d.FieldByName("TIPO_FRETE").SetAsString("P");
    };
    Q_Fretes.BeforePost = [this](db::Dataset& d) {
        logistics::TDialogoVerificacao dialogo;
        dialogo.recusa = [](const std::string& mensagem, logistics::TPaginaFrete pagina,
                            const std::string& campo, bool erro) {
            if (F_Fretes_CTRC_Detalhe != nullptr)
                F_Fretes_CTRC_Detalhe->MostraCampo(pagina, campo);
            MessageBox(mensagem, erro ? ".:: Advertência ::." : kInformacao,
                       MB_OK | (erro ? MB_ICONERROR : MB_ICONINFORMATION));
        };
        dialogo.confirma = [](const std::string& pergunta) {
            return MessageBox(pergunta, kConfirmacao, MB_YESNO | MB_ICONQUESTION) == IDYES;
        };
        if (!logistics::VerificaGravacaoFrete(d, Parametros(), Empresa(), dialogo))
            rtl::Abort();
    };
    Q_Fretes.AfterScroll = [this](db::Dataset&) { EstadoBotoes(); };
    Q_Fretes.AfterOpen = [this](db::Dataset&) { EstadoBotoes(); };

    Q_Empresa.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5128*/ E.CODIGO_EMPRESA,",
        "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "       E.UF, E.CIDADE, E.RAMO_ATIVIDADE",
        "  FROM VELTA_FIS.EMPRESA E",
        " WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
        " ORDER BY 2",
    }));
    DS_Empresa.SetDataSet(&Q_Empresa);
    Q_Parametros.SQL().SetText(logistics::SqlParametrosFrete());

    // The payer: the sender when it pays (0), else the recipient; digits of
    // CNPJs compared without ".", "/" and "-".
    const std::string pagador =
        "(CASE WHEN NVL(F.QUEMPAGA, 0) = 0 THEN F.ID_ENTIDADE_REMETENTE ELSE "
        "F.ID_ENTIDADE_DESTINATARIO END)";
    Q_Verifica_Coligada.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5128*/ F.ID_FRETE_CTRC FROM VELTA_PEC.FRETE_CTRC F",
        "  JOIN VELTA_VEN.ENTIDADE P ON P.ID_ENTIDADE = " + pagador,
        " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC",
        "   AND EXISTS (SELECT 1 FROM VELTA_FIS.EMPRESA E WHERE",
        "       REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', '') =",
        "       REPLACE(REPLACE(REPLACE(P.CPF_CNPJ, '.', ''), '/', ''), '-', ''))",
        "   AND EXISTS (SELECT 1 FROM VELTA_VEN.PARAMETROS PA",
        "       JOIN VELTA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = PA.FORNECEDOR_TITULO_FRETE",
        "       JOIN VELTA_VEN.ENTIDADE FE ON FE.ID_ENTIDADE = FO.ID_ENTIDADE",
        "       JOIN VELTA_FIS.EMPRESA E2 ON",
        "            REPLACE(REPLACE(REPLACE(E2.CGC, '.', ''), '/', ''), '-', '') =",
        "            REPLACE(REPLACE(REPLACE(FE.CPF_CNPJ, '.', ''), '/', ''), '-', '')",
        "      WHERE PA.CODIGO_EMPRESA = F.CODIGO_EMPRESA)",
    }));
    Q_Terceiros.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5128*/ F.ID_FRETE_CTRC FROM VELTA_PEC.FRETE_CTRC F",
        "  JOIN VELTA_VEN.ENTIDADE P ON P.ID_ENTIDADE = " + pagador,
        "  JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = F.CODIGO_EMPRESA",
        " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC",
        "   AND PA.GERAR_RECEBER_FRETE_TERCEIRO = 1",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_FIS.EMPRESA E WHERE",
        "       REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', '') =",
        "       REPLACE(REPLACE(REPLACE(P.CPF_CNPJ, '.', ''), '/', ''), '-', ''))",
    }));
    Q_LiberaCTRC.SQL().SetText(
        SqlLines({"UPDATE /*PRG# 14960*/ VELTA_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1",
                  " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"}));
    Q_PropriedadeRural.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5128*/ P.NOME \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF \"UF\",",
        "       P.ENDERECO || ' ' || P.NUMERO \"Endereco\", P.INSCRICAO_PRODUTOR \"Inscricao\",",
        "       NVL(P.CNPJ_PROPRIEDADE, E.CPF_CNPJ) \"CPF\"",
        "  FROM VELTA_PEC.PROPRIEDADE_RURAL P",
        "  LEFT JOIN VELTA_FIN.CIDADE C ON C.CODIGO = P.CEP",
        "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE",
        " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL",
    }));
    Q_Relatorio.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5128*/ F.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA,",
        "       N.SERIE SERIE_NOTA, N.VALOR_TOTAL, F.PLACA, M.NUMERO_MANIFESTO,",
        "       M.ID_MANIFESTO_CARGA, M.OBSERVACAO, C.RAZAO_SOCIAL CLIENTE,",
        "       E.RAZAO_SOCIAL EMPRESA, E.CIDADE CIDADE_EMPRESA",
        "  FROM VELTA_PEC.MANIFESTO_CARGA M",
        "  JOIN VELTA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC",
        "  JOIN VELTA_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA",
        "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        " WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC",
        " ORDER BY M.NUMERO_MANIFESTO, N.NOTA_SAIDA",
    }));
    Q_Imprime.SQL().SetText(
        SqlLines({"UPDATE /*PRG# 14960*/ VELTA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I'",
                  " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"}));
}

void TF_Fretes_CTRC::PreparaFretesRomaneio(double empresa, rtl::TDateTime inicio,
                                           rtl::TDateTime fim, double romaneio) {
    editar_frete = true;
    Q_Fretes.Close();
    Q_Fretes.SQL().SetText(Q_Fretes.SQL().Text() +
                           "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO \n");
    Q_Fretes.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    SelecionaEmpresa(empresa);
    AdrockDateTimeEdit1.SetDate(inicio);
    AdrockDateTimeEdit2.SetDate(fim);
    for (CheckBox* c : {&cbPendentes, &cbImpressos, &cbCancelados})
        c->SetChecked(true);
}

void TF_Fretes_CTRC::FormShow(Component* Sender) {
    // The base opens the list; the list's parameters must be set first.
    Q_Empresa.Close();
    Q_Empresa.Open();
    if (!editar_frete) {
        const rtl::Variant atual = EmpresaAtual();
        empresa_ = atual.IsNull() ? 0 : atual.AsFloat();
        const rtl::TDateTime hoje = rtl::DateOf(DataHoraServidor());
        AdrockDateTimeEdit1.SetDate(hoje);
        AdrockDateTimeEdit2.SetDate(hoje);
    }
    SelecionaEmpresa(empresa_);
    AbreParametros();
    Atualiza();
    Q_Fretes.Close();
    TF_EntryGrid2::FormShow(Sender);
    SelecionaEmpresa(empresa_);
    B_LiberaEmissao.SetVisible(Parametros().ModoCte());
    Atualiza();
}

double TF_Fretes_CTRC::Empresa() const {
    return empresa_;
}

void TF_Fretes_CTRC::SelecionaEmpresa(double empresa) {
    empresa_ = empresa;
    DBLookupComboBox1.SetKeyValue(rtl::Variant(empresa));
}

void TF_Fretes_CTRC::AbreParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    Q_Parametros.Open();
}

TParametrosFrete TF_Fretes_CTRC::Parametros() const {
    return logistics::ParametrosFreteDe(Q_Parametros);
}

void TF_Fretes_CTRC::Atualiza() {
    Q_Fretes.Close();
    Q_Fretes.ParamByName("PENDENTES").SetAsString(cbPendentes.Checked() ? "P" : " ");
    Q_Fretes.ParamByName("IMPRESSOS").SetAsString(cbImpressos.Checked() ? "I" : " ");
    Q_Fretes.ParamByName("CANCELADOS").SetAsString(cbCancelados.Checked() ? "C" : " ");
    Q_Fretes.ParamByName("EMPRESA").SetAsFloat(Empresa());
    Q_Fretes.ParamByName("DATA_INICIAL").SetAsDateTime(AdrockDateTimeEdit1.Date());
    Q_Fretes.ParamByName("DATA_FINAL").SetAsDateTime(AdrockDateTimeEdit2.Date());
    Q_Fretes.Open();
}

ui::Color TF_Fretes_CTRC::CorLinha(bool selecionada) const {
    if (selecionada)
        return clWhite;
    const std::string situacao =
        Q_Fretes.IsEmpty() ? std::string() : Q_Fretes.FieldByName("SITUACAO").AsString();
    if (situacao == "P")
        return clBlue;
    if (situacao == "I")
        return clBlack;
    return clRed;
}

void TF_Fretes_CTRC::EstadoBotoes() {
    // While a run walks the bills the buttons wait for its end.
    if (!Q_Fretes.Active() || Q_Fretes.ControlsDisabled())
        return;
    const TParametrosFrete p = Parametros();
    const bool vazio = Q_Fretes.IsEmpty();
    const std::string situacao = vazio ? "" : Q_Fretes.FieldByName("SITUACAO").AsString();
    const bool pendente = situacao == "P";
    const bool impresso = situacao == "I";
    B_Exclui.SetEnabled(pendente && !NO_Delete);
    Exclui1.SetEnabled(B_Exclui.Enabled());
    if (p.ModoCte() && p.ambienteCte == 1) {
        for (SpeedButton* b :
             {&B_Visualiza, &B_Liberar, &B_Cancelar, &B_Manifesto, &B_ImprimeManifesto})
            b->SetEnabled(false);
    } else {
        B_Print.SetEnabled(pendente);
        if (!p.ModoCte())
            B_Visualiza.SetEnabled(true);
        B_Liberar.SetEnabled(!vazio && !pendente);
        B_Cancelar.SetEnabled(impresso);
        B_Manifesto.SetEnabled(impresso);
        B_ImprimeManifesto.SetEnabled(impresso);
    }
    B_LiberaEmissao.SetVisible(p.ModoCte());
    B_LiberaEmissao.SetEnabled(p.ModoCte());
    const bool liberado = !vazio && Q_Fretes.FieldByName("LIBERADO").AsFloat() == 1;
    B_LiberaEmissao.SetCaption(liberado ? "Libera&r p/ Alteração" : "Libera&r p/ Emissão");
}

std::vector<double> TF_Fretes_CTRC::Selecionados() {
    std::vector<double> ids;
    if (!Q_Fretes.Active() || DBGrid1.SelectedRows().empty())
        return ids;
    const db::Bookmark atual = Q_Fretes.GetBookmark();
    std::vector<std::uint64_t> marcados;
    for (const db::Bookmark& m : DBGrid1.SelectedRows())
        marcados.push_back(m.id);
    std::sort(marcados.begin(), marcados.end());
    marcas_.clear();
    const db::Field& chave = Q_Fretes.FieldByName("ID_FRETE_CTRC");
    for (Q_Fretes.First(); !Q_Fretes.Eof(); Q_Fretes.Next()) {
        const db::Bookmark b = Q_Fretes.GetBookmark();
        if (std::binary_search(marcados.begin(), marcados.end(), b.id)) {
            ids.push_back(chave.AsFloat());
            marcas_.emplace_back(ids.back(), b);
        }
    }
    std::sort(marcas_.begin(), marcas_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (Q_Fretes.BookmarkValid(atual))
        Q_Fretes.GotoBookmark(atual);
    return ids;
}

bool TF_Fretes_CTRC::PosicionaFrete(double id) {
    // A bill of the last selection goes back by its bookmark.
    const auto m =
        std::lower_bound(marcas_.begin(), marcas_.end(), id,
                         [](const auto& par, double chave) { return par.first < chave; });
    if (m != marcas_.end() && m->first == id && Q_Fretes.BookmarkValid(m->second)) {
        Q_Fretes.GotoBookmark(m->second);
        if (Q_Fretes.FieldByName("ID_FRETE_CTRC").AsFloat() == id)
            return true;
    }
    return Q_Fretes.Locate("ID_FRETE_CTRC", rtl::Variant(id));
}

bool TF_Fretes_CTRC::ExigeSelecao(const char* mensagem) {
    if (!DBGrid1.SelectedRows().empty())
        return true;
    MessageBox(mensagem != nullptr ? mensagem : "ATENÇÃO: É necessário selecionar o(s) frete(s) !",
               kInformacao, MB_OK | MB_ICONINFORMATION);
    return false;
}

void TF_Fretes_CTRC::ExecutaNosSelecionados(const std::vector<double>& ids,
                                            const std::function<void(double)>& acao) {
    db::Database& base = framework::DataBase();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        for (double id : ids) {
            PosicionaFrete(id);
            acao(id);
        }
        if (propria)
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
}

void TF_Fretes_CTRC::ExecutaFrete(const char* bloco, double id) {
    db::Params p;
    p.CreateParam("id_frete_ctrc").SetAsFloat(id);
    framework::Execute(std::string("BEGIN ") + bloco + "(:id_frete_ctrc); END;", p);
}

void TF_Fretes_CTRC::B_NovoClick(Component*) {
    Owned<TF_Fretes_CTRC_Detalhe> detalhe(Create<TF_Fretes_CTRC_Detalhe>(this));
    F_Fretes_CTRC_Detalhe = detalhe.get();
    detalhe->NovoRegistro(Q_Fretes);
}

void TF_Fretes_CTRC::B_AlteraClick(Component*) {
    if (Q_Fretes.IsEmpty())
        return;
    Owned<TF_Fretes_CTRC_Detalhe> detalhe(Create<TF_Fretes_CTRC_Detalhe>(this));
    F_Fretes_CTRC_Detalhe = detalhe.get();
    detalhe->AlteraRegistro(Q_Fretes);
}

void TF_Fretes_CTRC::B_ExcluiClick(Component*) {
    if (!ExigeSelecao())
        return;
    if (MessageBox("Deseja excluir registro?", kConfirmacao, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const std::vector<double> ids = Selecionados();
    db::Database& base = framework::DataBase();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        for (double id : ids)
            if (PosicionaFrete(id))
                Q_Fretes.Delete();
        Q_Fretes.ApplyUpdates();
        if (propria)
            base.Commit();
        Q_Fretes.CommitUpdates();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        Q_Fretes.CancelUpdates();
        throw;
    }
    DBGrid1.ClearSelection();
    Atualiza();
}

void TF_Fretes_CTRC::B_CancelarClick(Component*) {
    if (!Pergunta("Deseja Realmente Cancelar o CTRC ???"))
        return;
    if (!ExigeSelecao())
        return;
    ExecutaNosSelecionados(Selecionados(), [this](double id) {
        ExecutaFrete("velta_pec.pkg_frete_ctrc.cancela_frete", id);
    });
    DBGrid1.ClearSelection();
    Atualiza();
}

void TF_Fretes_CTRC::B_LiberarClick(Component*) {
    if (!ExigeSelecao())
        return;
    if (!Pergunta("Deseja Voltar o Frete para a Situação Pendente ???"))
        return;
    ExecutaNosSelecionados(Selecionados(), [this](double id) {
        ExecutaFrete("velta_pec.pkg_frete_ctrc.desfazer_nota", id);
        Q_LiberaCTRC.ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
        Q_LiberaCTRC.ExecSQL();
    });
    DBGrid1.ClearSelection();
    Atualiza();
}

void TF_Fretes_CTRC::B_LiberaEmissaoClick(Component*) {
    struct Reabre {
        TF_Fretes_CTRC& tela;
        ~Reabre() {
            try {
                tela.Atualiza();
            } catch (...) {
            }
        }
    } reabre{*this};
    if (Q_Fretes.IsEmpty())
        return;
    const bool liberado = Q_Fretes.FieldByName("LIBERADO").AsFloat() == 1;
    if (!liberado) {
        std::vector<double> ids = Selecionados();
        if (ids.empty())
            ids.push_back(Q_Fretes.FieldByName("ID_FRETE_CTRC").AsFloat());
        // Every bill released needs its transported notes.
        for (double id : ids) {
            db::Params p;
            p.CreateParam("ID_FRETE_CTRC").SetAsFloat(id);
            if (!framework::FirstRow(SqlLines({"SELECT /*PRG# 5129*/ ID_FRETE_CTRC_NOTA",
                                               "  FROM VELTA_PEC.FRETE_CTRC_NOTA",
                                               " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"}),
                                     p)) {
                PosicionaFrete(id);
                MessageBox(
                    "Não é possível liberar o CTRC para emissão, pois não há notas transportadas "
                    "cadastradas!",
                    ".:: Advertência ::.", MB_OK | MB_ICONERROR);
                return;
            }
        }
        PosicionaFrete(ids.back());
        const TCondicoesTitulo c = CondicoesTitulo();
        if (c.Necessita() && !ObtemDadosTitulo(c))
            return;
        db::Database& base = framework::DataBase();
        const bool propria = !base.InTransaction();
        if (propria)
            base.StartTransaction();
        try {
            if (!GeraNotasFrete(ids, false, c)) {
                if (propria)
                    base.Rollback();
                return;
            }
            for (double id : ids) {
                db::Params p;
                p.CreateParam("ID_FRETE_CTRC").SetAsFloat(id);
                framework::Execute(
                    "UPDATE /*PRG# 14960*/ VELTA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = "
                    "'D' WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC",
                    p);
            }
            if (propria)
                base.Commit();
        } catch (...) {
            if (propria && base.InTransaction())
                base.Rollback();
            throw;
        }
        return;
    }
    if (!ExigeSelecao())
        return;
    if (!Pergunta("Deseja Liberar o Frete para alteração ???"))
        return;
    const std::vector<double> ids = Selecionados();
    // Every bill is read first: an authorised one refuses the whole run.
    for (double id : ids) {
        db::Params p;
        p.CreateParam("ID_FRETE_CTRC").SetAsFloat(id);
        const auto row = framework::FirstRow(
            SqlLines({"SELECT /*PRG# 5129*/ SITUACAO_CTE FROM VELTA_PEC.FRETE_CTRC",
                      " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"}),
            p);
        if (row && rtl::VarToStr(row->values[0]) == "A") {
            MessageBox("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!",
                       ".:: Advertência ::.", MB_OK | MB_ICONERROR);
            return;
        }
    }
    ExecutaNosSelecionados(ids, [this](double id) {
        ExecutaFrete("velta_pec.pkg_frete_ctrc.desfazer_nota", id);
        Q_LiberaCTRC.ParamByName("ID_FRETE_CTRC").SetAsFloat(id);
        Q_LiberaCTRC.ExecSQL();
        db::Params p;
        p.CreateParam("ID_FRETE_CTRC").SetAsFloat(id);
        framework::Execute(
            "UPDATE /*PRG# 14960*/ VELTA_PEC.FRETE_CTRC SET LIBERADO = 0 WHERE ID_FRETE_CTRC = "
            ":ID_FRETE_CTRC",
            p);
    });
    DBGrid1.ClearSelection();
}

void TF_Fretes_CTRC::B_ManifestoClick(Component*) {
    if (DBGrid1.SelectedRows().empty()) {
        MessageBox("É necessário selecionar o(s) fretes !", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        DBGrid1.SetFocus();
        return;
    }
    Owned<TF_ManifestoCarga> manifestos(Create<TF_ManifestoCarga>(this));
    F_ManifestoCarga = manifestos.get();
    manifestos->Q_ManifestoCarga.Close();
    manifestos->Q_Empresa.Close();
    manifestos->Q_Empresa.Open();
    manifestos->empresa = Empresa();
    manifestos->AbreManifestos();
    manifestos->frete = true;
    manifestos->numeroFrete = Q_Fretes.FieldByName("NUMERO_CTRC").Value();
    manifestos->B_Novo.Click();
}

VELTA_REGISTER_FORM(TF_Fretes_CTRC)
