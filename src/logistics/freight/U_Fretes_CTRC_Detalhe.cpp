// The freight-bill detail dialog: opening, freight composition, parties,
// vehicle and the cargo nature's CFOP.

#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/freight/U_Frete_CTRC_Nota.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;
using rtl::Currency;

TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;

namespace {

const char* const kInformacao = ".:: Informação ::.";

double Numero(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty() ? 0 : f.AsFloat();
}

Currency Moeda(const db::Field& f) {
    return Currency::FromDouble(Numero(f));
}

}  // namespace

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Fretes_CTRC_Detalhe") {
    SetCaption("Detalhes Fretes");
    SetBounds(0, 0, 800, 600);
    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    struct Pagina {
        TabSheet* pagina;
        const char* texto;
    };
    for (const Pagina& p : {Pagina{&TabSheet1, "&CTRC"}, Pagina{&TabSheet2, "Dados Adicionais"},
                            Pagina{&TabSheet3, "&Nota Fiscal Transportada"}}) {
        p.pagina->SetPageControl(&PageControl1);
        p.pagina->SetCaption(p.texto);
    }
    struct Campo {
        Control* controle;
        WinControl* pai;
        const char* campo;
        int esquerda, topo, largura;
    };
    for (const Campo& c : {
             Campo{&DBEdit_Chave, &TabSheet1, "ID_FRETE_CTRC", 8, 8, 70},
             Campo{&DBEdit_Numero, &TabSheet1, "NUMERO_CTRC", 88, 8, 80},
             Campo{&DBDateEdit_Emissao, &TabSheet1, "DATA_EMISSAO", 176, 8, 90},
             Campo{&DBDateEdit_Retorno, &TabSheet1, "DATA_RETORNO", 274, 8, 90},
             Campo{&DBEdit_Serie, &TabSheet1, "SERIE", 372, 8, 40},
             Campo{&DBEdit_Remetente, &TabSheet1, "ID_ENTIDADE_REMETENTE", 8, 90, 70},
             Campo{&DBEdit_Destinatario, &TabSheet1, "ID_ENTIDADE_DESTINATARIO", 400, 90, 70},
             Campo{&DBEdit_UFDestinatario, &TabSheet1, "UF_DESTINATARIO", 400, 140, 30},
             Campo{&DBEdit_Veiculo, &TabSheet1, "CODIGO_VEICULO", 8, 190, 70},
             Campo{&DBEdit_Placa, &TabSheet1, "PLACA", 88, 190, 80},
             Campo{&DBEdit_Motorista, &TabSheet1, "CODIGO_MOTORISTA", 176, 190, 70},
             Campo{&DBEdit_Viagem, &TabSheet1, "ID_VIAGEM_TRANSPORTADORA", 256, 190, 70},
             Campo{&DBEdit_Preco, &TabSheet1, "ID_PRECO_FRETE", 8, 240, 70},
             Campo{&DBEdit_PesoFrete, &TabSheet1, "PESO_FRETE", 8, 270, 80},
             Campo{&DBEdit_ValorFrete, &TabSheet1, "VALOR_SUBTOTAL", 96, 270, 80},
             Campo{&DBEdit_SecCat, &TabSheet1, "VALOR_SEC_CAT", 184, 270, 70},
             Campo{&DBEdit_Despesas, &TabSheet1, "VALOR_DESPESAS", 262, 270, 70},
             Campo{&DBEdit_Pedagio, &TabSheet1, "VALOR_PEDAGIO", 340, 270, 70},
             Campo{&DBEdit_Outros, &TabSheet1, "VALOR_OUTROS", 418, 270, 70},
             Campo{&DBEdit_Base, &TabSheet1, "BASE_CALCULO", 8, 300, 80},
             Campo{&DBEdit_Aliquota, &TabSheet1, "ALIQUOTA", 96, 300, 50},
             Campo{&DBEdit_ValorIcms, &TabSheet1, "VALOR_ICMS", 154, 300, 80},
             Campo{&DBEdit_SitTrib, &TabSheet1, "SITUACAO_TRIBUTACAO_ICMS", 242, 300, 40},
             Campo{&DBEdit_AliquotaReducao, &TabSheet1, "ALIQUOTA_REDUCAO", 290, 300, 50},
             Campo{&DBEdit_Total, &TabSheet1, "VALOR_TOTAL", 348, 300, 80},
             Campo{&DBEdit_Cfop, &TabSheet1, "CODIGO_NATUREZA_OPERACAO", 436, 300, 60},
             Campo{&DBEdit_Coleta, &TabSheet2, "ID_CIDADE_COLETA", 8, 8, 70},
             Campo{&DBEdit_Entrega, &TabSheet2, "ID_CIDADE_ENTREGA", 8, 40, 70},
             Campo{&DBMemo_Observacao, &TabSheet2, "OBSERVACAO", 8, 72, 400},
             Campo{&DBEdit_NaturezaCarga, &gb_Mercadoria, "ID_NATUREZA_CARGA", 8, 18, 70},
             Campo{&DBEdit_TotalFatura, &gb_Mercadoria, "TOTAL_FATURA", 8, 48, 90},
         }) {
        c.controle->SetParent(c.pai);
        c.controle->SetBounds(c.esquerda, c.topo, c.largura, 21);
    }
    for (auto [controle, campo] : std::initializer_list<std::pair<DBEdit*, const char*>>{
             {&DBEdit_Chave, "ID_FRETE_CTRC"},
             {&DBEdit_Numero, "NUMERO_CTRC"},
             {&DBEdit_Serie, "SERIE"},
             {&DBEdit_Remetente, "ID_ENTIDADE_REMETENTE"},
             {&DBEdit_Destinatario, "ID_ENTIDADE_DESTINATARIO"},
             {&DBEdit_UFDestinatario, "UF_DESTINATARIO"},
             {&DBEdit_Veiculo, "CODIGO_VEICULO"},
             {&DBEdit_Placa, "PLACA"},
             {&DBEdit_Motorista, "CODIGO_MOTORISTA"},
             {&DBEdit_Viagem, "ID_VIAGEM_TRANSPORTADORA"},
             {&DBEdit_Preco, "ID_PRECO_FRETE"},
             {&DBEdit_PesoFrete, "PESO_FRETE"},
             {&DBEdit_ValorFrete, "VALOR_SUBTOTAL"},
             {&DBEdit_SecCat, "VALOR_SEC_CAT"},
             {&DBEdit_Despesas, "VALOR_DESPESAS"},
             {&DBEdit_Pedagio, "VALOR_PEDAGIO"},
             {&DBEdit_Outros, "VALOR_OUTROS"},
             {&DBEdit_Base, "BASE_CALCULO"},
             {&DBEdit_Aliquota, "ALIQUOTA"},
             {&DBEdit_ValorIcms, "VALOR_ICMS"},
             {&DBEdit_SitTrib, "SITUACAO_TRIBUTACAO_ICMS"},
             {&DBEdit_AliquotaReducao, "ALIQUOTA_REDUCAO"},
             {&DBEdit_Total, "VALOR_TOTAL"},
             {&DBEdit_Cfop, "CODIGO_NATUREZA_OPERACAO"},
             {&DBEdit_Coleta, "ID_CIDADE_COLETA"},
             {&DBEdit_Entrega, "ID_CIDADE_ENTREGA"},
             {&DBEdit_NaturezaCarga, "ID_NATUREZA_CARGA"},
             {&DBEdit_TotalFatura, "TOTAL_FATURA"}}) {
        controle->SetDataSource(&DS_Fretes);
        controle->SetDataField(campo);
    }
    DBEdit_Chave.SetReadOnly(true);
    DBDateEdit_Emissao.SetDataSource(&DS_Fretes);
    DBDateEdit_Emissao.SetDataField("DATA_EMISSAO");
    DBDateEdit_Retorno.SetDataSource(&DS_Fretes);
    DBDateEdit_Retorno.SetDataField("DATA_RETORNO");
    DBMemo_Observacao.SetDataSource(&DS_Fretes);
    DBMemo_Observacao.SetDataField("OBSERVACAO");
    DBMemo_Observacao.SetMaxLength(200);

    rg_Frete.SetParent(&TabSheet1);
    rg_Frete.SetCaption("Frete");
    rg_Frete.SetBounds(8, 36, 200, 44);
    rg_Frete.Items().Assign({"Pago", "A Pagar", "Outros"});
    rg_Frete.Values().Assign({"0", "1", "3"});
    rg_Frete.SetDataSource(&DS_Fretes);
    rg_Frete.SetDataField("QUEMPAGA");
    rg_TipoFrete.SetParent(&TabSheet1);
    rg_TipoFrete.SetCaption("Tipo de Frete ");
    rg_TipoFrete.SetBounds(216, 36, 200, 44);
    rg_TipoFrete.Items().Assign({"Carne", "Farinha", "Sebo"});
    rg_TipoFrete.Values().Assign({"1", "2", "3"});
    rg_TipoFrete.SetDataSource(&DS_Fretes);
    rg_TipoFrete.SetDataField("TIPO_PRECO");
    for (auto [rotulo, esquerda, topo] :
         std::initializer_list<std::tuple<Label*, int, int>>{{&lb_NomeRemetente, 88, 93},
                                                             {&lb_UFRemetente, 88, 113},
                                                             {&lb_NomeDestinatario, 480, 93},
                                                             {&lb_Preco, 88, 243},
                                                             {&lb_ValorTonelada, 300, 243}}) {
        rotulo->SetParent(&TabSheet1);
        rotulo->SetBounds(esquerda, topo, 200, 13);
    }
    gb_Mercadoria.SetParent(&TabSheet3);
    gb_Mercadoria.SetCaption(" Mercadoria Transportada ");
    gb_Mercadoria.SetBounds(8, 8, 760, 80);
    lb_NaturezaCarga.SetParent(&gb_Mercadoria);
    lb_NaturezaCarga.SetBounds(88, 21, 300, 13);

    Q_FreteCTRCNota.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5129*/ N.*, DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 'TERCEIROS')",
        "       NF_PROPRIA_DESCRICAO,",
        "       DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO,",
        "       NF.CHAVE_ACESSO",
        "  FROM VELTA_PEC.FRETE_CTRC_NOTA N",
        "  LEFT JOIN VELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
        "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA",
        " WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC",
        " ORDER BY N.ID_FRETE_CTRC_NOTA",
    }));
    const std::string colunas =
        "ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, NOTA_FISCAL_PROPRIA, "
        "SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, CHAVE_ACESSO_NFE, "
        "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS, BASE_CALCULO_ICMS_ST, "
        "VALOR_ICMS_ST, VALOR_PRODUTOS, VALOR_TOTAL_NF";
    UP_FreteCTRCNota.InsertSQL().SetText(
        "INSERT /*PRG# 5129*/ INTO VELTA_PEC.FRETE_CTRC_NOTA (" + colunas +
        ") VALUES (:ID_FRETE_CTRC_NOTA, :ID_FRETE_CTRC, :MODELO_NF, :NOTA_FISCAL_PROPRIA, "
        ":SEQUENCIAL_NOTA_SAIDA, :NUMERO_DOCUMENTO, :SERIE, :DATA_EMISSAO, :CHAVE_ACESSO_NFE, "
        ":CODIGO_NATUREZA_OPERACAO, :BASE_CALCULO_ICMS, :VALOR_ICMS, :BASE_CALCULO_ICMS_ST, "
        ":VALOR_ICMS_ST, :VALOR_PRODUTOS, :VALOR_TOTAL_NF)");
    UP_FreteCTRCNota.ModifySQL().SetText(
        "UPDATE /*PRG# 5129*/ VELTA_PEC.FRETE_CTRC_NOTA SET ID_FRETE_CTRC_NOTA = "
        ":ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC = :ID_FRETE_CTRC, MODELO_NF = :MODELO_NF, "
        "NOTA_FISCAL_PROPRIA = :NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA = "
        ":SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE = :SERIE, "
        "DATA_EMISSAO = :DATA_EMISSAO, CHAVE_ACESSO_NFE = :CHAVE_ACESSO_NFE, "
        "CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS = "
        ":BASE_CALCULO_ICMS, VALOR_ICMS = :VALOR_ICMS, BASE_CALCULO_ICMS_ST = "
        ":BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST = :VALOR_ICMS_ST, VALOR_PRODUTOS = "
        ":VALOR_PRODUTOS, VALOR_TOTAL_NF = :VALOR_TOTAL_NF WHERE ID_FRETE_CTRC_NOTA = "
        ":OLD_ID_FRETE_CTRC_NOTA");
    UP_FreteCTRCNota.DeleteSQL().SetText(
        "DELETE /*PRG# 5129*/ FROM VELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = "
        ":OLD_ID_FRETE_CTRC_NOTA");
    Q_FreteCTRCNota.SetUpdateObject(&UP_FreteCTRCNota);
    Q_FreteCTRCNota.SetCachedUpdates(true);
    DS_FreteCTRCNota.SetDataSet(&Q_FreteCTRCNota);
    DBGrid_Notas.SetParent(&TabSheet3);
    DBGrid_Notas.SetBounds(8, 96, 700, 300);
    DBGrid_Notas.SetDataSource(&DS_FreteCTRCNota);
    DBGrid_Notas.SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    for (const Coluna& c :
         {Coluna{"NF_PROPRIA_DESCRICAO", "Tipo Nota"},
          Coluna{"CHAVE_ACESSO_NFE", "Chave de Acesso"}, Coluna{"SERIE", "Série"},
          Coluna{"MODELO_DESCRICAO", "Espécie"}, Coluna{"NUMERO_DOCUMENTO", "Documento"},
          Coluna{"DATA_EMISSAO", "Data Emissão"}, Coluna{"VALOR_TOTAL_NF", "Total Produtos"},
          Coluna{"BASE_CALCULO_ICMS", "Total Nota"}, Coluna{"CODIGO_NATUREZA_OPERACAO", "CFOP"}})
        DBGrid_Notas.AddColumn(c.campo, c.titulo, 80);
    struct Botao {
        Button* botao;
        const char* dica;
        int topo;
    };
    for (const Botao& b : {Botao{&b_InsereNota, "Inclui Itens Pedido", 96},
                           Botao{&b_AlteraNota, "Altera Itens Pedido", 126},
                           Botao{&b_ExcluiNota, "Exclui Itens Pedido", 156}}) {
        b.botao->SetParent(&TabSheet3);
        b.botao->SetBounds(716, b.topo, 50, 25);
        b.botao->SetHint(b.dica);
    }
    b_InsereNota.SetCaption("+");
    b_AlteraNota.SetCaption("...");
    b_ExcluiNota.SetCaption("-");
    b_InsereNota.OnClick = Bind(this, &TF_Fretes_CTRC_Detalhe::b_InsereNotaClick);
    b_AlteraNota.OnClick = Bind(this, &TF_Fretes_CTRC_Detalhe::b_AlteraNotaClick);
    b_ExcluiNota.OnClick = Bind(this, &TF_Fretes_CTRC_Detalhe::b_ExcluiNotaClick);

    DBEdit_Preco.OnEnter = [this](Component*) { PrecoEnter(); };
    DBEdit_Preco.OnExit = [this](Component*) { PrecoExit(); };
    DBEdit_ValorFrete.OnEnter = [this](Component*) { ValorFreteEnter(); };
    for (DBEdit* e :
         {&DBEdit_ValorFrete, &DBEdit_SecCat, &DBEdit_Despesas, &DBEdit_Pedagio, &DBEdit_Outros})
        e->OnExit = [this](Component*) { CalculaTotais(); };
    for (DBEdit* e : {&DBEdit_Base, &DBEdit_Total})
        e->OnEnter = [this](Component*) { CalculaTotais(); };
    DBEdit_Aliquota.OnExit = [this](Component*) { AliquotaExit(); };
    DBEdit_Veiculo.OnExit = [this](Component*) { VeiculoExit(); };
    DBEdit_NaturezaCarga.OnExit = [this](Component*) { NaturezaCargaExit(); };
    DBEdit_Remetente.OnExit = [this](Component*) { RemetenteExit(); };
    DBEdit_Destinatario.OnExit = [this](Component*) { DestinatarioExit(); };
    DBDateEdit_Emissao.OnExit = [this](Component*) {
        if (Frete().FieldByName("DATA_RETORNO").IsNull())
            Frete()
                .FieldByName("DATA_RETORNO")
                .SetValue(Frete().FieldByName("DATA_EMISSAO").Value());
    };
    notas = Create<TF_Frete_CTRC_Nota>(this);
    notas->detalhe = this;
    Q_FreteCTRCNota.BeforePost = [this](db::Dataset& n) { notas->AntesDeGravar(n); };
    OnShow = Bind(this, &TF_Fretes_CTRC_Detalhe::FormShow);
}

TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() {
    if (F_Fretes_CTRC_Detalhe == this)
        F_Fretes_CTRC_Detalhe = nullptr;
}

db::Dataset& TF_Fretes_CTRC_Detalhe::Frete() {
    return *MainTable;
}

logistics::TParametrosFrete TF_Fretes_CTRC_Detalhe::Parametros() const {
    return F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Parametros() : logistics::TParametrosFrete{};
}

void TF_Fretes_CTRC_Detalhe::MostraCampo(logistics::TPaginaFrete pagina, const std::string& campo) {
    PageControl1.SetActivePageIndex(static_cast<int>(pagina));
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* edit = dynamic_cast<DBEdit*>(Components(i));
        if (edit != nullptr && edit->DataField() == campo && edit->CanFocus()) {
            edit->SetFocus();
            return;
        }
    }
}

void TF_Fretes_CTRC_Detalhe::FormShow(Component* Sender) {
    DS_Fretes.SetDataSet(MainTable);
    FirstTabField = &DBEdit_Numero;
    TF_DetailGrid2::FormShow(Sender);
    if (MainTable == nullptr || !MainTable->Active())
        return;
    AbreNotas();
    InicForm = true;
    db::Dataset& f = Frete();
    v_old_natureza_carga = Numero(f.FieldByName("ID_NATUREZA_CARGA"));
    PageControl1.SetActivePageIndex(0);
    const double empresa = F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Empresa() : 0;
    if (f.State() == db::DatasetState::Insert) {
        const logistics::TParametrosFrete p = Parametros();
        f.FieldByName("ID_FRETE_CTRC").SetAsFloat(ProximoValorSequencia("VELTA_PEC.SQ_FRETE_CTRC"));
        numero_proposto = logistics::ProximoNumeroCtrc(p, empresa);
        f.FieldByName("NUMERO_CTRC").SetAsFloat(numero_proposto);
        f.FieldByName("SERIE").SetAsString(logistics::SerieNovoCtrc(p, empresa));
        f.FieldByName("DATA_EMISSAO").SetAsDateTime(rtl::Date());
        f.FieldByName("QUEMPAGA").SetAsFloat(0);
        f.FieldByName("TIPO_PRECO").SetAsFloat(3);
    } else {
        if (Numero(f.FieldByName("ID_ENTIDADE_REMETENTE")) != 0)
            RemetenteExit();
        if (Numero(f.FieldByName("ID_ENTIDADE_DESTINATARIO")) != 0)
            DestinatarioExit();
        if (Numero(f.FieldByName("ID_NATUREZA_CARGA")) != 0)
            NaturezaCargaExit();
        if (Numero(f.FieldByName("ID_PRECO_FRETE")) != 0)
            PrecoExit();
    }
    const bool liberado = Numero(f.FieldByName("LIBERADO")) == 1;
    TabSheet1.SetEnabled(!liberado);
    TabSheet2.SetEnabled(!liberado);
    gb_Mercadoria.SetEnabled(!liberado);
    for (Button* b : {&b_InsereNota, &b_AlteraNota, &b_ExcluiNota})
        b->SetEnabled(!liberado);
}

void TF_Fretes_CTRC_Detalhe::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
}

void TF_Fretes_CTRC_Detalhe::PrecoEnter() {
    v_old_id_preco_frete = Numero(Frete().FieldByName("ID_PRECO_FRETE"));
}

void TF_Fretes_CTRC_Detalhe::PrecoExit() {
    db::Dataset& f = Frete();
    const double preco = Numero(f.FieldByName("ID_PRECO_FRETE"));
    if (preco == 0) {
        Valor_Frete = 0;
        InicForm = false;
        return;
    }
    db::Params p;
    p.CreateParam("ID_PRECO_FRETE").SetAsFloat(preco);
    p.CreateParam("CODIGO_EMPRESA")
        .SetAsFloat(F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Empresa() : 0);
    const auto row = FirstRow(
        SqlLines({"SELECT /*PRG# 5128*/ NVL(VALOR_FRETE, 0) VALOR_FRETE,",
                  "       NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, COMPLEMENTO_CIDADE, TIPO_FRETE",
                  "  FROM VELTA_PEC.PRECO_FRETE",
                  " WHERE ID_PRECO_FRETE = :ID_PRECO_FRETE AND CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
        p);
    if (!row) {
        MessageBox("Código preço frete inválido", kInformacao, MB_OK | MB_ICONINFORMATION);
        f.FieldByName("ID_PRECO_FRETE").Clear();
        DBEdit_Preco.SetText("");
        if (DBEdit_Preco.CanFocus())
            DBEdit_Preco.SetFocus();
        InicForm = false;
        rtl::Abort();
    }
    Valor_Frete = row->Field("VALOR_FRETE").AsFloat();
    lb_Preco.SetCaption(rtl::VarToStr(row->Field("COMPLEMENTO_CIDADE")));
    if (!row->Field("TIPO_FRETE").IsNull())
        f.FieldByName("TIPO_PRECO").SetValue(row->Field("TIPO_FRETE"));
    if (!InicForm && preco != v_old_id_preco_frete)
        f.FieldByName("VALOR_PEDAGIO").SetValue(row->Field("VALOR_PEDAGIO"));
    lb_ValorTonelada.SetCaption(rtl::FormatFloat("###,##0.00", Valor_Frete));
    ValorFreteEnter();
    CalculaTotais();
    InicForm = false;
}

void TF_Fretes_CTRC_Detalhe::ValorFreteEnter() {
    db::Dataset& f = Frete();
    const double peso = Numero(f.FieldByName("PESO_FRETE"));
    if (Valor_Frete > 0 && peso > 0)
        f.FieldByName("VALOR_SUBTOTAL")
            .SetAsFloat(logistics::ValorFretePeso(peso, Valor_Frete).ToDouble());
}

void TF_Fretes_CTRC_Detalhe::CalculaTotais() {
    db::Dataset& f = Frete();
    const Currency base = logistics::BaseCalculo(
        Moeda(f.FieldByName("VALOR_SUBTOTAL")), Moeda(f.FieldByName("VALOR_SEC_CAT")),
        Moeda(f.FieldByName("VALOR_DESPESAS")), Moeda(f.FieldByName("VALOR_PEDAGIO")),
        Moeda(f.FieldByName("VALOR_OUTROS")));
    f.FieldByName("BASE_CALCULO").SetAsFloat(base.ToDouble());
    f.FieldByName("VALOR_TOTAL")
        .SetAsFloat(logistics::TotalPrestacao(base, Moeda(f.FieldByName("VALOR_ICMS")),
                                              Parametros().icmsPagoTomador)
                        .ToDouble());
}

void TF_Fretes_CTRC_Detalhe::AliquotaExit() {
    db::Dataset& f = Frete();
    const std::string base = f.FieldByName("BASE_CALCULO").AsString();
    const std::string aliquota = f.FieldByName("ALIQUOTA").AsString();
    if (base.empty() || aliquota.empty() || base == "0,00" || aliquota == "0,00" || base == "0" ||
        aliquota == "0")
        return;
    f.FieldByName("VALOR_ICMS")
        .SetAsFloat(logistics::ValorIcms(Moeda(f.FieldByName("BASE_CALCULO")),
                                         Numero(f.FieldByName("ALIQUOTA")))
                        .ToDouble());
}

void TF_Fretes_CTRC_Detalhe::VeiculoExit() {
    db::Dataset& f = Frete();
    const std::string codigo = rtl::Trim(f.FieldByName("CODIGO_VEICULO").AsString());
    const bool vazio = codigo.empty();
    if (!vazio) {
        db::Params p;
        p.CreateParam("CODIGO").SetAsString(codigo);
        const auto row = FirstRow(
            SqlLines({"SELECT /*PRG# 5128*/ SUBSTR(E.DESCRICAO, 1, 30) DESCRICAO,",
                      "       SUBSTR(E.MARCA, 1, 15) MARCA, E.PLACA, E.UF_PLACA, E.PLACA_CARRETA",
                      "  FROM VELTA_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = :CODIGO"}),
            p);
        if (!row) {
            MessageBox("O veículo informado não existe cadastrado no módulo patrimonial!",
                       ".:: Advertência ::.", MB_OK | MB_ICONERROR);
            if (DBEdit_Veiculo.CanFocus())
                DBEdit_Veiculo.SetFocus();
            rtl::Abort();
        }
        f.FieldByName("MARCA_VEICULO").SetValue(row->Field("MARCA"));
        f.FieldByName("PLACA").SetValue(row->Field("PLACA"));
        f.FieldByName("UF_PLACA_V").SetValue(row->Field("UF_PLACA"));
        f.FieldByName("PLACA_CARRETA").SetValue(row->Field("PLACA_CARRETA"));
        f.FieldByName("DESCRICAO_VEICULO").SetValue(row->Field("DESCRICAO"));
    }
    DBEdit_Placa.SetEnabled(vazio);
    DBEdit_Placa.SetColor(vazio ? clWindow : clBtnFace);
}

void TF_Fretes_CTRC_Detalhe::RemetenteExit() {
    const rtl::Variant id = Frete().FieldByName("ID_ENTIDADE_REMETENTE").Value();
    lb_NomeRemetente.SetCaption(
        rtl::VarToStr(RetornaValorCampo("VELTA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", id)));
    lb_UFRemetente.SetCaption(
        rtl::VarToStr(RetornaValorCampo("VELTA_VEN.ENTIDADE", "UF", "ID_ENTIDADE", "", id)));
}

void TF_Fretes_CTRC_Detalhe::DestinatarioExit() {
    db::Dataset& f = Frete();
    const rtl::Variant id = f.FieldByName("ID_ENTIDADE_DESTINATARIO").Value();
    lb_NomeDestinatario.SetCaption(
        rtl::VarToStr(RetornaValorCampo("VELTA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "", id)));
    const db::Field& campo = f.FieldByName("ID_ENTIDADE_DESTINATARIO");
    const bool mudou = f.State() == db::DatasetState::Insert ||
                       (f.State() == db::DatasetState::Edit &&
                        rtl::VarToStr(campo.OldValue()) != rtl::VarToStr(campo.Value()));
    if (!mudou || id.IsNull())
        return;
    db::Params p;
    p.CreateParam("ID").SetValue(id);
    if (const auto row = FirstRow(
            SqlLines({"SELECT /*PRG# 5128*/ ENDERECO || ' ' || NUMERO ENDERECO, CIDADE, UF",
                      "  FROM VELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"}),
            p)) {
        f.FieldByName("ENDERECO_DESTINATARIO").SetValue(row->Field("ENDERECO"));
        f.FieldByName("CIDADE_DESTINATARIO").SetValue(row->Field("CIDADE"));
        f.FieldByName("UF_DESTINATARIO").SetValue(row->Field("UF"));
    }
}

void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit() {
    db::Dataset& f = Frete();
    v_new_natureza_carga = Numero(f.FieldByName("ID_NATUREZA_CARGA"));
    if (f.FieldByName("ID_NATUREZA_CARGA").IsNull()) {
        MessageBox("A Natureza da Carga é de preenchimento Obrigatório!", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        if (DBEdit_NaturezaCarga.CanFocus())
            DBEdit_NaturezaCarga.SetFocus();
        rtl::Abort();
    }
    lb_NaturezaCarga.SetCaption(rtl::VarToStr(
        RetornaValorCampo("VELTA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", "",
                          f.FieldByName("ID_NATUREZA_CARGA").Value())));
    if (v_old_natureza_carga != v_new_natureza_carga) {
        const db::Field& quem = f.FieldByName("QUEMPAGA");
        Frete_Natureza_Operacao(quem.IsNull() ? -1 : quem.AsFloat(), lb_UFRemetente.Caption(),
                                f.FieldByName("UF_DESTINATARIO").AsString());
    }
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(double quemPaga,
                                                     const std::string& ufRemetente,
                                                     const std::string& ufDestinatario) {
    if (rtl::Trim(ufRemetente).empty() || rtl::Trim(ufRemetente) == "-") {
        ShowMessage("U.F. do Remetente inexistente ou não Informado!");
        return;
    }
    if (rtl::Trim(ufDestinatario).empty() || rtl::Trim(ufDestinatario) == "-") {
        ShowMessage("U.F. do Destinatário inexistente ou não Informado!");
        return;
    }
    if (quemPaga < 0 || quemPaga > 3) {
        ShowMessage("Tipo de Frete(Pago/A Pagar) não Informado!");
        return;
    }
    db::Params p;
    p.CreateParam("UF_REMETENTE").SetAsString(rtl::Trim(ufRemetente));
    p.CreateParam("UF_DESTINATARIO").SetAsString(rtl::Trim(ufDestinatario));
    if (const auto row =
            FirstRow(SqlLines({"SELECT /*PRG# 5128*/ N.CODIGO_NATUREZA_OPERACAO",
                               "  FROM VELTA_VEN.NATUREZA_OPERACAO_FRETE N",
                               "  JOIN VELTA_MAT.ESTADO R ON R.UF = N.UF_REMETENTE",
                               "  JOIN VELTA_MAT.ESTADO D ON D.UF = N.UF_DESTINATARIO",
                               " WHERE N.UF_REMETENTE = :UF_REMETENTE AND N.UF_DESTINATARIO = "
                               ":UF_DESTINATARIO",
                               " ORDER BY N.ID_NATUREZA_OPERACAO_FRETE"}),
                     p))
        Frete().FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(row->values[0]);
}

VELTA_REGISTER_FORM(TF_Fretes_CTRC_Detalhe)
