// The cargo manifests of the freight bills.

#include "logistics/freight/U_ManifestoCarga.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

TF_ManifestoCarga* F_ManifestoCarga = nullptr;
TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe = nullptr;

namespace {

// The next manifest number: one past the greatest of the whole table.
double ProximoNumeroManifesto() {
    const auto row = FirstRow(
        "SELECT /*PRG# 5130*/ NVL(MAX(NUMERO_MANIFESTO), 0) + 1 FROM VELTA_PEC.MANIFESTO_CARGA");
    return row ? row->values[0].AsFloat() : 1;
}

}  // namespace

TF_ManifestoCarga::TF_ManifestoCarga(Component* AOwner)
    : TF_EntryGrid2(AOwner, "F_ManifestoCarga") {
    SetCaption("Manifesto Carga");
    SetBounds(0, 0, 800, 500);
    Q_Empresa.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5130*/ E.CODIGO_EMPRESA,",
        "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL",
        "  FROM VELTA_FIS.EMPRESA E WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
        " ORDER BY 2",
    }));
    DS_Empresa.SetDataSet(&Q_Empresa);
    DBLookupComboBox1.SetParent(this);
    DBLookupComboBox1.SetAlign(Align::alTop);
    DBLookupComboBox1.SetListSource(&DS_Empresa);
    DBLookupComboBox1.SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1.SetListField("RAZAO_SOCIAL");
    Q_ManifestoCarga.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5130*/ M.*, F.NUMERO_CTRC, F.VALOR_TOTAL, R.NOME REMETENTE,",
        "       D.NOME DESTINATARIO",
        "  FROM VELTA_PEC.MANIFESTO_CARGA M",
        "  LEFT JOIN VELTA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC",
        "  LEFT JOIN VELTA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE",
        "  LEFT JOIN VELTA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO",
        " WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND M.SITUACAO IN (:GERADO, :IMPRESSO, :CANCELADO)",
        " ORDER BY M.NUMERO_MANIFESTO",
    }));
    const std::string colunas =
        "ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, DATA_EMISSAO, SITUACAO, USUARIO_EMISSAO, "
        "USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO, USUARIO_REEMISSAO, "
        "OBSERVACAO, ID_FRETE_CTRC, CODIGO_EMPRESA";
    UP_ManifestoCarga.InsertSQL().SetText(
        "INSERT /*PRG# 5130*/ INTO VELTA_PEC.MANIFESTO_CARGA (" + colunas +
        ") VALUES (:ID_MANIFESTO_CARGA, :NUMERO_MANIFESTO, TRUNC(:DATA_EMISSAO), :SITUACAO, "
        ":USUARIO_EMISSAO, :USUARIO_CANCELAMENTO, :DATA_CANCELAMENTO, :MOTIVO_CANCELAMENTO, "
        ":USUARIO_REEMISSAO, UPPER(:OBSERVACAO), :ID_FRETE_CTRC, :CODIGO_EMPRESA)");
    UP_ManifestoCarga.ModifySQL().SetText(
        "UPDATE /*PRG# 5130*/ VELTA_PEC.MANIFESTO_CARGA SET NUMERO_MANIFESTO = :NUMERO_MANIFESTO, "
        "DATA_EMISSAO = TRUNC(:DATA_EMISSAO), SITUACAO = :SITUACAO, USUARIO_EMISSAO = "
        ":USUARIO_EMISSAO, USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO, DATA_CANCELAMENTO = "
        ":DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO, USUARIO_REEMISSAO = "
        ":USUARIO_REEMISSAO, OBSERVACAO = UPPER(:OBSERVACAO), ID_FRETE_CTRC = :ID_FRETE_CTRC, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    UP_ManifestoCarga.DeleteSQL().SetText(
        "DELETE /*PRG# 5130*/ FROM VELTA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = "
        ":OLD_ID_MANIFESTO_CARGA");
    Q_ManifestoCarga.ParamByName("CODIGO_EMPRESA").SetAsFloat(0);
    for (const char* p : {"GERADO", "IMPRESSO", "CANCELADO"})
        Q_ManifestoCarga.ParamByName(p).SetAsString("G");
    Q_ManifestoCarga.SetUpdateObject(&UP_ManifestoCarga);
    Q_ManifestoCarga.SetCachedUpdates(true);
    DS_ManifestoCarga.SetDataSet(&Q_ManifestoCarga);
    Q_ManifestoCarga.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName("ID_MANIFESTO_CARGA")
            .SetAsFloat(ProximoValorSequencia("VELTA_PEC.SQ_MANIFESTO_CARGA"));
        if (frete)
            d.FieldByName("NUMERO_CTRC").SetValue(numeroFrete);
    };
    Q_ManifestoCarga.BeforePost = [this](db::Dataset& d) {
        if (d.State() != db::DatasetState::Insert || d.FieldByName("ID_MANIFESTO_CARGA").IsNull())
            return;
        d.FieldByName("SITUACAO").SetAsString("G");
        d.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        d.FieldByName("USUARIO_EMISSAO").SetAsString(UsuarioBanco());
        // A number left as proposed is drawn again under the table lock.
        db::Database& base = framework::DataBase();
        if (F_ManifestoCargaDetalhe != nullptr && base.InTransaction() &&
            d.FieldByName("NUMERO_MANIFESTO").AsFloat() ==
                F_ManifestoCargaDetalhe->numero_proposto) {
            base.ExecSQL("LOCK TABLE VELTA_PEC.MANIFESTO_CARGA IN EXCLUSIVE MODE");
            d.FieldByName("NUMERO_MANIFESTO").SetAsFloat(ProximoNumeroManifesto());
        }
    };
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_ManifestoCarga);
    DBGrid1.SetReadOnly(true);
    MainTable = &Q_ManifestoCarga;
    Grid = &DBGrid1;
    B_Novo.OnClick = Bind(this, &TF_ManifestoCarga::B_AlteraClick);
}

TF_ManifestoCarga::~TF_ManifestoCarga() {
    if (F_ManifestoCarga == this)
        F_ManifestoCarga = nullptr;
}

void TF_ManifestoCarga::AbreManifestos() {
    Q_ManifestoCarga.Close();
    const rtl::Variant& empresa = DBLookupComboBox1.KeyValue();
    Q_ManifestoCarga.ParamByName("CODIGO_EMPRESA")
        .SetAsFloat(empresa.IsNull() ? 0 : empresa.AsFloat());
    Q_ManifestoCarga.ParamByName("GERADO").SetAsString("G");
    Q_ManifestoCarga.ParamByName("IMPRESSO").SetAsString(frete ? "G" : "I");
    Q_ManifestoCarga.ParamByName("CANCELADO").SetAsString(frete ? "G" : "C");
    Q_ManifestoCarga.Open();
}

void TF_ManifestoCarga::B_AlteraClick(Component* Sender) {
    Owned<TF_ManifestoCargaDetalhe> detalhe(Create<TF_ManifestoCargaDetalhe>(this));
    F_ManifestoCargaDetalhe = detalhe.get();
    if (Sender == &B_Novo || Sender == &Novo1)
        detalhe->NovoRegistro(Q_ManifestoCarga);
    else if (Sender == &B_Exclui || Sender == &Exclui1)
        detalhe->ExcluiRegistro(Q_ManifestoCarga);
    else if (!Q_ManifestoCarga.IsEmpty())
        detalhe->AlteraRegistro(Q_ManifestoCarga);
}

void TF_ManifestoCarga::B_ExcluiClick(Component* Sender) {
    B_AlteraClick(Sender);
}

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_ManifestoCargaDetalhe") {
    SetCaption("Manifesto Carga Detalhe");
    SetBounds(0, 0, 600, 470);
    SetKeyPreview(true);
    // Each field with its caption above it.
    struct Campo {
        Control* controle;
        const char* campo;
        int esquerda, topo, largura, altura;
        const char* legenda;
    };
    for (const Campo& c : {Campo{&DBEdit1, "NUMERO_MANIFESTO", 8, 62, 100, 21, "Número Manifesto"},
                           Campo{&DBDateEdit1, "DATA_EMISSAO", 116, 62, 100, 21, "Data Emissão"},
                           Campo{&DBMemo1, "OBSERVACAO", 8, 102, 560, 48, "Observação"},
                           Campo{&DBNumEdit2, "NUMERO_CTRC", 8, 170, 90, 21, "Frete CTRC"}}) {
        c.controle->SetParent(this);
        c.controle->SetBounds(c.esquerda, c.topo, c.largura, c.altura);
        Label& l = *Create<Label>(this);
        l.SetParent(this);
        l.SetBounds(c.esquerda, c.topo - 14, c.largura, 13);
        l.SetCaption(c.legenda);
    }
    DBEdit1.SetDataSource(&DS_Manifesto);
    DBEdit1.SetDataField("NUMERO_MANIFESTO");
    DBDateEdit1.SetDataSource(&DS_Manifesto);
    DBDateEdit1.SetDataField("DATA_EMISSAO");
    DBMemo1.SetDataSource(&DS_Manifesto);
    DBMemo1.SetDataField("OBSERVACAO");
    DBNumEdit2.SetDataSource(&DS_Manifesto);
    DBNumEdit2.SetDataField("NUMERO_CTRC");
    SpeedButton2.SetParent(this);
    SpeedButton2.SetBounds(106, 170, 24, 21);
    SpeedButton2.SetCaption("+");
    SpeedButton2.SetHint("Adiciona as Notas do Frete (F8)");
    DBGrid1.SetParent(this);
    DBGrid1.SetBounds(8, 200, 500, 200);
    DBGrid1.SetDataSource(&DS_ManifestoCargaItem);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn("NOTA_SAIDA", "Nota Fiscal", 80);
    DBGrid1.AddColumn("VALOR_NOTA", "Valor Total", 90);
    DBGrid1.AddColumn("RAZAO_SOCIAL", "Cliente", 280);
    b_Exclui.SetParent(this);
    b_Exclui.SetCaption("&Exclui");
    b_Exclui.SetHint("Exclui Registro");
    b_Exclui.SetBounds(516, 200, 60, 25);

    Q_ManifestoCargaItem.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5130*/ I.*, N.NOTA_SAIDA, C.RAZAO_SOCIAL",
        "  FROM VELTA_PEC.ITEM_MANIFESTO_CARGA I",
        "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
        " WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA",
        " ORDER BY N.NOTA_SAIDA",
    }));
    UP_ManifestoCargaItem.InsertSQL().SetText(
        "INSERT /*PRG# 5130*/ INTO VELTA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, "
        "SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (:ID_ITEM_MANIFESTO_CARGA, "
        ":SEQUENCIAL_NOTA_SAIDA, :VALOR_NOTA, :ID_MANIFESTO_CARGA)");
    UP_ManifestoCargaItem.ModifySQL().SetText(
        "UPDATE /*PRG# 5130*/ VELTA_PEC.ITEM_MANIFESTO_CARGA SET SEQUENCIAL_NOTA_SAIDA = "
        ":SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA = :VALOR_NOTA, ID_MANIFESTO_CARGA = "
        ":ID_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA");
    UP_ManifestoCargaItem.DeleteSQL().SetText(
        "DELETE /*PRG# 5130*/ FROM VELTA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = "
        ":OLD_ID_ITEM_MANIFESTO_CARGA");
    Q_ManifestoCargaItem.SetUpdateObject(&UP_ManifestoCargaItem);
    Q_ManifestoCargaItem.SetCachedUpdates(true);
    DS_ManifestoCargaItem.SetDataSet(&Q_ManifestoCargaItem);

    DBNumEdit2.OnExit = Bind(this, &TF_ManifestoCargaDetalhe::DBNumEdit2Exit);
    SpeedButton2.OnClick = Bind(this, &TF_ManifestoCargaDetalhe::SpeedButton2Click);
    b_Exclui.OnClick = Bind(this, &TF_ManifestoCargaDetalhe::b_ExcluiClick);
    DBMemo1.OnKeyPress = Bind(this, &TF_ManifestoCargaDetalhe::DBMemo1KeyPress);
    OnKeyDown = Bind(this, &TF_ManifestoCargaDetalhe::FormKeyDown);
    OnShow = Bind(this, &TF_ManifestoCargaDetalhe::FormShow);
}

TF_ManifestoCargaDetalhe::~TF_ManifestoCargaDetalhe() {
    if (F_ManifestoCargaDetalhe == this)
        F_ManifestoCargaDetalhe = nullptr;
}

void TF_ManifestoCargaDetalhe::FormShow(Component* Sender) {
    DS_Manifesto.SetDataSet(MainTable);
    FirstTabField = &DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Dataset& m = *MainTable;
    if (m.State() == db::DatasetState::Insert) {
        numero_proposto = ProximoNumeroManifesto();
        m.FieldByName("NUMERO_MANIFESTO").SetAsFloat(numero_proposto);
    }
    AbreItens();
    if (m.FieldByName("DATA_EMISSAO").IsNull())
        m.FieldByName("DATA_EMISSAO").SetAsDateTime(rtl::Date());
}

void TF_ManifestoCargaDetalhe::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (F_ManifestoCarga != nullptr && Action != CloseAction::caNone)
        F_ManifestoCarga->AbreManifestos();
}

void TF_ManifestoCargaDetalhe::AbreItens() {
    Q_ManifestoCargaItem.Close();
    Q_ManifestoCargaItem.ParamByName("ID_MANIFESTO_CARGA")
        .SetValue(MainTable->FieldByName("ID_MANIFESTO_CARGA").Value());
    Q_ManifestoCargaItem.Open();
}

void TF_ManifestoCargaDetalhe::LeFrete() {
    db::Dataset& m = *MainTable;
    db::Params p;
    p.CreateParam("NUMERO_CTRC").SetValue(m.FieldByName("NUMERO_CTRC").Value());
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG# 5130*/ NOTAS_MANIFESTO, ID_FRETE_CTRC",
                           "  FROM VELTA_PEC.FRETE_CTRC", " WHERE NUMERO_CTRC = :NUMERO_CTRC",
                           " ORDER BY ID_FRETE_CTRC"}),
                 p);
    if (m.State() != db::DatasetState::Browse)
        m.FieldByName("ID_FRETE_CTRC").SetAsFloat(row ? row->values[1].AsFloat() : 0);
    notas = row ? rtl::VarToStr(row->values[0]) : std::string();
    // Each listed number is a bound value; a piece that is not a number is left out.
    std::string lista;
    int n = 0;
    db::Params q;
    for (const std::string& parte : SeparaTexto(notas, ",")) {
        const std::string t = rtl::Trim(parte);
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string nome = "N" + std::to_string(++n);
        q.CreateParam(nome).SetAsFloat(std::stod(t));
        lista += (lista.empty() ? ":" : ", :") + nome;
    }
    Q_Notas.Close();
    Q_Notas.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5130*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL,",
        "       C.RAZAO_SOCIAL",
        "  FROM VELTA_MAT.NOTA_SAIDA N",
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
        " WHERE N.NOTA_SAIDA IN (" + (lista.empty() ? std::string("NULL") : lista) + ")",
        " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA",
    }));
    for (int i = 1; i <= n; ++i) {
        const std::string nome = "N" + std::to_string(i);
        Q_Notas.ParamByName(nome).SetValue(q.ParamByName(nome).value);
    }
    Q_Notas.Open();
}

void TF_ManifestoCargaDetalhe::DBNumEdit2Exit(Component*) {
    LeFrete();
}

void TF_ManifestoCargaDetalhe::SpeedButton2Click(Component*) {
    Grava();
    Altera();
    LeFrete();
    if (Q_Notas.IsEmpty()) {
        MessageBox("Nenhuma Nota Fiscal Encontrada para o Frete Informado!", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MainTable->FieldByName("SITUACAO").AsString() == "G") {
        const rtl::Variant manifesto = MainTable->FieldByName("ID_MANIFESTO_CARGA").Value();
        db::Database& base = framework::DataBase();
        const bool propria = !base.InTransaction();
        if (propria)
            base.StartTransaction();
        try {
            for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
                const rtl::Variant nota = Q_Notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
                // An invoice already on the manifest is not added again.
                if (Q_ManifestoCargaItem.Locate("SEQUENCIAL_NOTA_SAIDA", nota))
                    continue;
                Q_ManifestoCargaItem.Append();
                Q_ManifestoCargaItem.FieldByName("ID_ITEM_MANIFESTO_CARGA")
                    .SetAsFloat(ProximoValorSequencia("VELTA_PEC.SQ_ITEM_MANIFESTO_CARGA"));
                Q_ManifestoCargaItem.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(nota);
                Q_ManifestoCargaItem.FieldByName("VALOR_NOTA")
                    .SetValue(Q_Notas.FieldByName("VALOR_TOTAL").Value());
                Q_ManifestoCargaItem.FieldByName("ID_MANIFESTO_CARGA").SetValue(manifesto);
                Q_ManifestoCargaItem.Post();
            }
            Q_ManifestoCargaItem.ApplyUpdates();
            if (propria)
                base.Commit();
            Q_ManifestoCargaItem.CommitUpdates();
        } catch (...) {
            if (propria && base.InTransaction())
                base.Rollback();
            Q_ManifestoCargaItem.CancelUpdates();
            throw;
        }
    }
    AbreItens();
}

void TF_ManifestoCargaDetalhe::b_ExcluiClick(Component*) {
    if (!Q_ManifestoCargaItem.IsEmpty())
        ExcluiRegistro(Q_ManifestoCargaItem);
    AbreItens();
}

void TF_ManifestoCargaDetalhe::DBMemo1KeyPress(Component*, KeyChar& Key) {
    if (Key >= U'a' && Key <= U'z')
        Key = Key - U'a' + U'A';
}

void TF_ManifestoCargaDetalhe::FormKeyDown(Component*, Word& Key, ShiftState) {
    if (Key == VK_F8) {
        Key = 0;
        SpeedButton2.Click();
    }
}

VELTA_REGISTER_FORM(TF_ManifestoCarga)
VELTA_REGISTER_FORM(TF_ManifestoCargaDetalhe)
