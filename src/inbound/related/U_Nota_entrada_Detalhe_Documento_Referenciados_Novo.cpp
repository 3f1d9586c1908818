// The referenced-documents dialog: its pages, what each look-up fills in
// the row, and the searches of each kind of document.

#include "inbound/related/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

#include <cmath>
#include <string>

#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/financial/LinhaPesquisa.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using velta::framework::Coloca;

TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo*
    F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;

namespace {

using TDialogoRef = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// Loads the invoice's supplier (:FORN) carried, or that hold an outbound
// invoice to a client of the supplier's entity (or, when no supplier
// shares the client's entity, of the supplier's code).
const char* const kRomaneioDoParceiro =
    " (EXISTS (SELECT 1 FROM VELTA_VEN.TRANSPORTADORA T JOIN VELTA_MAT.FORNECEDOR F"
    " ON F.ID_ENTIDADE = T.ID_ENTIDADE WHERE T.SEQUENCIAL_TRANSPORTADORA ="
    " R.SEQUENCIAL_TRANSPORTADORA AND F.CODIGO_FORNECEDOR = :FORN)"
    " OR EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA S2 JOIN VELTA_FIN.CLIENTE C2"
    " ON C2.CODIGO_CLIENTE = S2.CODIGO_CLIENTE WHERE S2.SEQUENCIAL_ROMANEIO ="
    " R.SEQUENCIAL_ROMANEIO AND (C2.ID_ENTIDADE = (SELECT F3.ID_ENTIDADE FROM"
    " VELTA_MAT.FORNECEDOR F3 WHERE F3.CODIGO_FORNECEDOR = :FORN) OR (NOT EXISTS (SELECT 1"
    " FROM VELTA_MAT.FORNECEDOR F4 WHERE F4.ID_ENTIDADE = C2.ID_ENTIDADE) AND"
    " C2.CODIGO_CLIENTE = :FORN))))";

// Inbound invoices of clients and suppliers of the typed CNPJ (:CGC, any
// when blank), neither cancelled nor denied, not this invoice (:NOTA) and
// not yet referenced by it.
const char* const kNotasEntradaDisponiveis =
    "SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"Número Documento\", N.SERIE \"Série\","
    " N.ESPECIE \"Espécie\", NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Fornecedor/Cliente\","
    " N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\", N.DATA_ENTRADA \"Data\""
    " FROM VELTA_MAT.NOTA_ENTRADA N"
    " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    " WHERE NVL(N.SITUACAO, ' ') NOT IN ('R', 'C') AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA"
    " AND (TRIM(:CGC) IS NULL OR NVL(F.CGC, C.CGC) = :CGC)"
    " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
    " AND D.NOTA_ENTRADA_RELACIONADA = N.SEQUENCIAL_NOTA_ENTRADA)";

// Outbound invoices not yet referenced, neither cancelled nor denied; of
// the load :ROM (or of loads whose master it is) when given, else of the
// supplier's loads.
const std::string kNotasSaidaDisponiveis =
    std::string(
        "SELECT /*PRG #1754*/ S.NOTA_SAIDA \"Número Documento\", C.RAZAO_SOCIAL \"Cliente\","
        " S.SEQUENCIAL_ROMANEIO \"Romaneio\", S.SERIE \"Série\", S.ESPECIE \"Espécie\","
        " S.SEQUENCIAL_NOTA_SAIDA \"Sequencial\", NF.CHAVE_ACESSO \"Chave\""
        " FROM VELTA_MAT.NOTA_SAIDA S"
        " JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO"
        " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE"
        " LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
        " WHERE NVL(S.SITUACAO, ' ') NOT IN ('R', 'C')"
        " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)"
        " AND ((NVL(:ROM, 0) <> 0 AND (R.SEQUENCIAL_ROMANEIO = :ROM"
        " OR R.SEQUENCIAL_ROMANEIO_MESTRE = :ROM)) OR (NVL(:ROM, 0) = 0 AND") +
    kRomaneioDoParceiro + "))";

// CT-e in situation "A" in which the entity (:ENTIDADE) takes part, that no
// row of another inbound invoice (:NOTA) refers to.
const char* const kCteDisponivel =
    "SELECT /*PRG #1754*/ CT.ID_CTE \"CTE\", CT.NUMERO_DOCUMENTO \"Número Documento\","
    " CT.SERIE \"Série\", CT.ESPECIE \"Espécie\", E.NOME \"Fornecedor/Cliente\","
    " CT.DATA_EMISSAO \"Data Emissão\", CT.CHAVE_ACESSO \"Chave Acesso\""
    " FROM VELTA_FIS.CTE CT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = :ENTIDADE"
    " WHERE CT.SITUACAO = 'A' AND :ENTIDADE IN (NVL(CT.EMITENTE_ID_ENTIDADE, -1),"
    " NVL(CT.REMETENTE_ID_ENTIDADE, -1), NVL(CT.DESTINATARIO_ID_ENTIDADE, -1),"
    " NVL(CT.TOMADOR_ID_ENTIDADE, -1), NVL(CT.EXPEDIDOR_ID_ENTIDADE, -1))"
    " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    " WHERE D.ID_CTE = CT.ID_CTE AND D.SEQUENCIAL_NOTA_ENTRADA <> :NOTA)";

// A producer (an entity of entity type code 5) by its code (:CODIGO).
const char* const kPecuarista =
    "SELECT /*PRG #1754*/ E.ID_ENTIDADE, E.NOME FROM VELTA_VEN.ENTIDADE E"
    " WHERE E.CODIGO_ENTIDADE = :CODIGO AND EXISTS (SELECT 1 FROM"
    " VELTA_VEN.RELACIONAMENTO_ENTIDADE R JOIN VELTA_VEN.TIPO_ENTIDADE T ON"
    " T.ID_TIPO_ENTIDADE = R.ID_TIPO_RELACIONAMENTO WHERE R.ID_ENTIDADE = E.ID_ENTIDADE"
    " AND T.CODIGO_TIPO_ENTIDADE = 5)";

// True for null and for text made only of spaces, so a field the user blanked by hand counts the
// same as one never filled.
bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

// Places one bound edit and, when rotulo is given, its label 16 above: an edit at 90 has its label
// at 74. Edits that share a line pass a null label and come under the first one's, as in "Espécie
// / Série / Chave". Only the column is set here; the data source is assigned to all of them at the
// end of MontaPaginas.
void Campo(TabSheet& pagina, Label* rotulo, const char* legenda, DBEdit& edit, const char* coluna,
           int esquerda, int topo, int largura, bool leitura) {
    if (rotulo != nullptr) {
        Coloca(*rotulo, pagina, esquerda, topo - 16, largura, 13);
        rotulo->SetCaption(legenda);
    }
    Coloca(edit, pagina, esquerda, topo, largura, 21);
    edit.SetDataField(coluna);
    edit.SetReadOnly(leitura);
    if (leitura)
        edit.SetColor(clBtnFace);
}

}  // namespace

// cabecalho_ is null when the owner is not the header. The pages are built even so, but without a
// data source, and FormShow then stops after the base class's part.
TDialogoRef::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Nota_entrada_Detalhe_Documento_Referenciados_Novo"),
      cabecalho_(dynamic_cast<TF_Nota_Entrada_Detalhe_Novo*>(AOwner)) {
    F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = this;
    SetCaption("Detalhes Documentos Relacionados");
    SetBounds(0, 0, 660, 300);
    MontaPaginas();
    OnShow = Bind(this, &TDialogoRef::FormShow);
}

TDialogoRef::~TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo() {
    // Only the instance the pointer names clears it, so destroying an older dialog does not lose a
    // newer one.
    if (F_Nota_entrada_Detalhe_Documento_Referenciados_Novo == this)
        F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;
}

// Builds the five pages in code, then binds their controls to the header's related-documents row,
// and last connects the enter, exit and search handlers. The pages are views of one and the same
// row, and several columns, such as NUMERO_DOCUMENTO, SERIE and ESPECIE, appear on more than one
// of them. That is why changing page clears the row's fields.
void TDialogoRef::MontaPaginas() {
    pc_Notas.SetParent(this);
    pc_Notas.SetBounds(0, 40, 660, 230);
    for (auto [pagina, legenda] :
         {std::pair{&ts_nota_entrada, "Nota Entrada"}, std::pair{&ts_nota_saida, "Nota Saída"},
          std::pair{&TabNFP, "Recebimento de Gado"}, std::pair{&TabNP, "Nota Fiscal Produtor"},
          std::pair{&TabCTe, "CT-e"}}) {
        pagina->SetPageControl(&pc_Notas);
        pagina->SetCaption(legenda);
    }
    pc_Notas.OnChange = Bind(this, &TDialogoRef::pc_NotasChange);

    // On this page CODIGO_FORNECEDOR holds the typed CNPJ, not a supplier code: the exit handler
    // and the invoice search both pass it on as :CGC. The cattle receipt page uses the same column
    // for a real supplier code.
    ColocaLinhasPesquisa({{&lbl_fornecedor_cliente_ne, "CNPJ", &edt_fornecedor_cliente_ne,
                           "CODIGO_FORNECEDOR", &b_fornecedor_cliente_ne,
                           &txt_fornecedor_cliente_ne, "CLIENTE_FORNECEDOR", &ts_nota_entrada, 12},
                          {&lbl_numero_nota_ne, "Número", &edt_numero_nota_ne, "NUMERO_DOCUMENTO",
                           &b_numero_nota_ne, nullptr, "", &ts_nota_entrada, 40}},
                         100, 120);
    Campo(ts_nota_entrada, &lbl_especie_ne, "Espécie / Série / Chave", edt_especie_ne, "ESPECIE", 8,
          90, 60, true);
    Campo(ts_nota_entrada, nullptr, "", edt_serie_ne, "SERIE", 72, 90, 50, true);
    Campo(ts_nota_entrada, nullptr, "", edt_chave_ne, "CHAVE_ACESSO", 126, 90, 330, true);
    Coloca(lbl_data_entrada_ne, ts_nota_entrada, 8, 124, 90, 13);
    lbl_data_entrada_ne.SetCaption("Data Entrada");
    Coloca(edt_data_entrada_ne, ts_nota_entrada, 8, 140, 100, 21);
    edt_data_entrada_ne.SetDataField("DATA_ENTRADA");
    Campo(ts_nota_entrada, &lblValorRateio, "Valor Rateio", DBEditValorRateio, "VALOR_RATEIO", 126,
          140, 100, false);

    ColocaLinhasPesquisa({{&lbl_romaneio_ns, "Romaneio", &edt_romaneio_ns, "SEQUENCIAL_ROMANEIO",
                           &b_romaneio_ns, nullptr, "", &ts_nota_saida, 12},
                          {&lbl_numero_nota_ns, "Número", &edt_numero_nota_ns, "NUMERO_DOCUMENTO",
                           &b_numero_nota_ns, nullptr, "", &ts_nota_saida, 40}},
                         100, 120);
    // A plain label, not bound to the row: whatever clears or fills the outbound invoice's client
    // must also set this caption.
    Coloca(txt_numero_documento_ns, ts_nota_saida, 254, 44, 380, 13);
    txt_numero_documento_ns.SetCaption("");
    Campo(ts_nota_saida, &lbl_especie_ns, "Espécie / Série / Chave", edt_especie_ns, "ESPECIE", 8,
          90, 60, true);
    Campo(ts_nota_saida, nullptr, "", edt_serie_ns, "SERIE", 72, 90, 50, true);
    Campo(ts_nota_saida, nullptr, "", edt_chave_ns, "CHAVE_ACESSO", 126, 90, 330, true);

    // Here CODIGO_FORNECEDOR is a supplier code that merely narrows the producer note search, with
    // 0 for all suppliers. Note and receipt can each be looked up first, since each search filters
    // by the other when it is filled.
    ColocaLinhasPesquisa({{&lbl_forn, "Fornecedor", &edtforn, "CODIGO_FORNECEDOR", &B_FORN,
                           &txt_forn, "DESCRICAO_FORNECEDOR", &TabNFP, 12},
                          {&lbl_nfp, "Nota Produtor", &EDTnfp, "ID_NOTA_FISCAL_PRODUTOR", &BT_NFP,
                           &txt_nfp, "DESCRICAO_NOTA", &TabNFP, 40},
                          {&lbl_recebimento, "Recebimento", &edtRecebimento, "ID_RECEBIMENTO_GADO",
                           &b_recebimento, nullptr, "", &TabNFP, 68}},
                         100, 90);
    Campo(TabNFP, &lbl_serie_nfp, "Série / Valor / Frete", edtSerie, "SERIE", 8, 118, 50, true);
    Campo(TabNFP, nullptr, "", Editvalor, "VALOR_TOTAL", 62, 118, 100, true);
    Campo(TabNFP, nullptr, "", edtFrete, "VALOR_FRETE", 166, 118, 100, false);

    // A fixed list, read from DUAL instead of a table. DBLookupComboBox1CloseUp tests these same
    // codes to choose the species, and FormShow starts a new row with 4, so a code changed here
    // must be changed there too.
    Q_modeloDocumentoFiscal.SQL().SetText(
        "SELECT 1 CODIGO, '1B - Nota Fiscal Avulsa' DESCRICAO FROM DUAL UNION ALL"
        " SELECT 4, '04 - Nota Fiscal de Produtor' FROM DUAL UNION ALL"
        " SELECT 5, '55 - Nota Fiscal Eletrônica' FROM DUAL UNION ALL"
        " SELECT 6, '01 - Nota Fiscal Modelo 1' FROM DUAL UNION ALL"
        " SELECT 7, 'GTA - Guia Trânsito Animal' FROM DUAL");
    Coloca(lbl_modelo_np, TabNP, 8, 4, 200, 13);
    lbl_modelo_np.SetCaption("Modelo");
    Coloca(DBLookupComboBox1, TabNP, 8, 20, 220, 21);
    DBLookupComboBox1.SetDataField("NP_MODELO_DOCUMENTO_FISCAL");
    DBLookupComboBox1.SetListSource(&DS_modeloDocumentoFiscal);
    DBLookupComboBox1.SetKeyField("CODIGO");
    DBLookupComboBox1.SetListField("DESCRICAO");
    Coloca(lbl_especie_np, TabNP, 236, 4, 60, 13);
    lbl_especie_np.SetCaption("Espécie");
    Coloca(DBComboBox1, TabNP, 236, 20, 60, 21);
    DBComboBox1.SetDataField("ESPECIE");
    // Not for typing: the species follows from the model chosen beside it.
    DBComboBox1.SetReadOnly(true);
    for (const char* e : {"NF", "NFe", "NFP"})
        DBComboBox1.Items().Add(e);
    Campo(TabNP, &lbl_chave_np, "Chave de Acesso", DBEdit10ChaveAcesso, "CHAVE_ACESSO", 304, 20,
          330, false);
    Campo(TabNP, &lbl_numero_np, "Número / Série", DBEdit1, "NUMERO_DOCUMENTO", 8, 64, 90, false);
    DBEdit1.SetMaxLength(9);
    Campo(TabNP, nullptr, "", DBEdit8, "SERIE", 102, 64, 50, false);
    DBEdit8.SetCharCase(EditCharCase::ecUpperCase);
    // The user types CODIGO_ENTIDADE; DBEdit2Exit turns it into NP_ID_ENTIDADE, which has no
    // control of its own but is what the property look-ups filter by.
    ColocaLinhasPesquisa(
        {{&lbl_produtor_np, "Pecuarista", &DBEdit2, "CODIGO_ENTIDADE", &SpeedButton3,
          &txt_produtor_np, "CLIENTE_FORNECEDOR", &TabNP, 96},
         {&lbl_propriedade_np, "Propriedade", &DBEdit3, "NP_ID_PROPRIEDADE_RURAL", &SpeedButton12,
          &txt_propriedade_np, "DESC_PROPRIEDADE_RURAL", &TabNP, 124}},
        100, 90);
    SpeedButton3.SetHint("Pesquisa Proprietários");
    SpeedButton12.SetHint("Pesquisa Propriedades Rurais");
    Coloca(lbl_data_np, TabNP, 8, 156, 90, 13);
    lbl_data_np.SetCaption("Data Emissão");
    Coloca(AdrockDBDateTimeEdit2, TabNP, 100, 152, 100, 21);
    AdrockDBDateTimeEdit2.SetDataField("DATA_EMISSAO");

    // What is typed here is ID_CTE, the key, not the number printed on the document. The exit
    // handler fills the remaining fields from it, so they are read-only or disabled.
    ColocaLinhasPesquisa(
        {{&lbl_cte, "CT-e", &edtNumeroCTe, "ID_CTE", &spbBuscaCTe, nullptr, "", &TabCTe, 12}}, 100,
        120);
    Campo(TabCTe, &lbl_especie_ct, "Espécie / Série / Chave", edt_especie_ct, "ESPECIE", 8, 62, 60,
          true);
    Campo(TabCTe, nullptr, "", edt_serie_ct, "SERIE", 72, 62, 50, true);
    Campo(TabCTe, nullptr, "", edt_chave_ct, "CHAVE_ACESSO", 126, 62, 330, true);
    Coloca(edt_data_ct, TabCTe, 460, 62, 100, 21);
    edt_data_ct.SetDataField("DATA_EMISSAO");
    edt_data_ct.SetEnabled(false);

    // Each data-aware class has its own SetDataSource, hence the chain of casts. A new bound
    // control must be added to this list, and a control of a class outside the five tested is
    // passed over silently and stays empty.
    if (cabecalho_ != nullptr) {
        db::DataSource* linha = &cabecalho_->ds_DocumentosRelacionados;
        for (Control* c : std::initializer_list<Control*>{&edt_fornecedor_cliente_ne,
                                                          &txt_fornecedor_cliente_ne,
                                                          &edt_numero_nota_ne,
                                                          &edt_especie_ne,
                                                          &edt_serie_ne,
                                                          &edt_chave_ne,
                                                          &edt_data_entrada_ne,
                                                          &DBEditValorRateio,
                                                          &edt_romaneio_ns,
                                                          &edt_numero_nota_ns,
                                                          &edt_especie_ns,
                                                          &edt_serie_ns,
                                                          &edt_chave_ns,
                                                          &edtforn,
                                                          &txt_forn,
                                                          &EDTnfp,
                                                          &txt_nfp,
                                                          &edtRecebimento,
                                                          &edtSerie,
                                                          &Editvalor,
                                                          &edtFrete,
                                                          &DBLookupComboBox1,
                                                          &DBComboBox1,
                                                          &DBEdit10ChaveAcesso,
                                                          &DBEdit1,
                                                          &DBEdit8,
                                                          &DBEdit2,
                                                          &txt_produtor_np,
                                                          &DBEdit3,
                                                          &txt_propriedade_np,
                                                          &AdrockDBDateTimeEdit2,
                                                          &edtNumeroCTe,
                                                          &edt_especie_ct,
                                                          &edt_serie_ct,
                                                          &edt_chave_ct,
                                                          &edt_data_ct}) {
            if (auto* e = dynamic_cast<DBEdit*>(c))
                e->SetDataSource(linha);
            else if (auto* t = dynamic_cast<DBText*>(c))
                t->SetDataSource(linha);
            else if (auto* d = dynamic_cast<DBDateEdit*>(c))
                d->SetDataSource(linha);
            else if (auto* l = dynamic_cast<DBLookupComboBox*>(c))
                l->SetDataSource(linha);
            else if (auto* b = dynamic_cast<DBComboBox*>(c))
                b->SetDataSource(linha);
        }
    }

    // Entry: what the exits compare with.
    edt_fornecedor_cliente_ne.OnEnter = [this](Component*) {
        cgc_anterior = edt_fornecedor_cliente_ne.Text();
        result = rtl::Variant::Null();
    };
    edt_numero_nota_ne.OnEnter = [this](Component*) {
        seq_anterior = edt_numero_nota_ne.Text();
        // A choice left over from another search must not count here: after a CNPJ search result
        // still holds the CNPJ, and edt_numero_nota_neExit would take it for an invoice's
        // sequential.
        result = rtl::Variant::Null();
    };
    edt_romaneio_ns.OnEnter = [this](Component*) { rom_anterior = edt_romaneio_ns.Text(); };
    edt_numero_nota_ns.OnEnter = [this](Component*) {
        seq_anterior = edt_numero_nota_ns.Text();
        numeroSaidaDaPesquisa_ = false;
    };
    // seq_anterior serves the number fields of three pages. They can share it because each one
    // stores its own text on entry, before its exit handler compares.
    edtNumeroCTe.OnEnter = [this](Component*) { seq_anterior = edtNumeroCTe.Text(); };
    // Taken from the row rather than from the edit's text, so that DBEdit2Exit compares two
    // numbers.
    DBEdit2.OnEnter = [this](Component*) {
        vPecuaristaOld = Numero(Linha().FieldByName("CODIGO_ENTIDADE").Value());
    };
    edt_fornecedor_cliente_ne.OnExit = Bind(this, &TDialogoRef::edt_fornecedor_cliente_neExit);
    edt_numero_nota_ne.OnExit = Bind(this, &TDialogoRef::edt_numero_nota_neExit);
    edt_romaneio_ns.OnExit = Bind(this, &TDialogoRef::edt_romaneio_nsExit);
    edt_numero_nota_ns.OnExit = Bind(this, &TDialogoRef::edt_numero_nota_nsExit);
    edtforn.OnExit = Bind(this, &TDialogoRef::edtfornExit);
    EDTnfp.OnExit = Bind(this, &TDialogoRef::EDTnfpExit);
    edtRecebimento.OnExit = Bind(this, &TDialogoRef::edtRecebimentoExit);
    DBEdit2.OnExit = Bind(this, &TDialogoRef::DBEdit2Exit);
    DBEdit3.OnExit = Bind(this, &TDialogoRef::DBEdit3Exit);
    // Both events run the same handler, so a model picked from the list and one chosen with the
    // keyboard have the same effect.
    DBLookupComboBox1.OnCloseUp = Bind(this, &TDialogoRef::DBLookupComboBox1CloseUp);
    DBLookupComboBox1.OnExit = Bind(this, &TDialogoRef::DBLookupComboBox1CloseUp);
    edtNumeroCTe.OnExit = Bind(this, &TDialogoRef::edtNumeroCTeExit);

    // Joins a field to its search button and to the method that button runs, so that the click and
    // the key shortcut are connected in one loop.
    struct Pesquisa {
        DBEdit* campo;
        SpeedButton* botao;
        void (TDialogoRef::*clique)(Component*);
    };
    for (const Pesquisa& p :
         {Pesquisa{&edt_fornecedor_cliente_ne, &b_fornecedor_cliente_ne,
                   &TDialogoRef::b_fornecedor_cliente_neClick},
          Pesquisa{&edt_numero_nota_ne, &b_numero_nota_ne, &TDialogoRef::b_numero_nota_neClick},
          Pesquisa{&edt_romaneio_ns, &b_romaneio_ns, &TDialogoRef::b_romaneio_nsClick},
          Pesquisa{&edt_numero_nota_ns, &b_numero_nota_ns, &TDialogoRef::b_numero_nota_nsClick},
          Pesquisa{&edtforn, &B_FORN, &TDialogoRef::B_FORNClick},
          Pesquisa{&EDTnfp, &BT_NFP, &TDialogoRef::BT_NFPClick},
          Pesquisa{&edtRecebimento, &b_recebimento, &TDialogoRef::b_recebimentoClick},
          Pesquisa{&DBEdit2, &SpeedButton3, &TDialogoRef::SpeedButton3Click},
          Pesquisa{&DBEdit3, &SpeedButton12, &TDialogoRef::SpeedButton12Click},
          Pesquisa{&edtNumeroCTe, &spbBuscaCTe, &TDialogoRef::spbBuscaCTeClick}}) {
        p.botao->OnClick = Bind(this, p.clique);
        // The local copy is what the handler captures; p no longer exists once the loop is over.
        // Going through the button means that disabling it blocks the shortcut as well.
        SpeedButton* botao = p.botao;
        p.campo->OnKeyDown = [botao](Component*, Word& k, ShiftState) {
            if (k == 114 && botao->Enabled())
                botao->Click();
        };
    }
}

// The related-document row being edited. It belongs to the header's query, so this is valid only
// when the owner is the header.
db::Dataset& TDialogoRef::Linha() const {
    return cabecalho_->q_DocumentosRelacionados;
}

// The inbound invoice itself, as opposed to Linha(), which is one of its related documents. It is
// read here and not changed.
db::Dataset& TDialogoRef::Nota() const {
    return *cabecalho_->MainTable;
}

// Search results are written straight into the fields, without the user typing in a bound control,
// so the row has to be put in edit first. A row already in Edit or Insert is left as it is.
void TDialogoRef::EditaLinha() {
    if (Linha().State() != db::DatasetState::Edit && Linha().State() != db::DatasetState::Insert)
        Linha().Edit();
}

// The entity behind the invoice's supplier or, when it has no supplier code above 0, behind its
// client: supplier 0 with client 7 gives client 7's entity. With neither the result is null, and
// the CT-e query then finds no row, because its join compares ID_ENTIDADE with null.
rtl::Variant TDialogoRef::EntidadeParceiro() const {
    const db::Dataset& n = Nota();
    if (Numero(n.FieldByName("CODIGO_FORNECEDOR").Value()) > 0)
        return ValorNota(
            "SELECT /*PRG #1754*/ ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = "
            ":C",
            {{"C", n.FieldByName("CODIGO_FORNECEDOR").Value()}});
    if (Numero(n.FieldByName("CODIGO_CLIENTE").Value()) > 0)
        return ValorNota(
            "SELECT /*PRG #1754*/ ID_ENTIDADE FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
            {{"C", n.FieldByName("CODIGO_CLIENTE").Value()}});
    return rtl::Variant::Null();
}

// Prepares the dialog for the row's state and for the invoice's kind. The state decides which
// inputs are enabled: a saved reference is partly locked, a new one is open. The kind, in
// TIPO_DOCUMENTOS_RELACIONADOS, decides the page, some default values and the first focus. The
// base class's FormShow comes first, and nothing below it runs without the header and its tables.
void TDialogoRef::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (cabecalho_ == nullptr || cabecalho_->MainTable == nullptr || MainTable == nullptr)
        return;
    db::Dataset& d = Linha();
    TabSheet* paginas[] = {&ts_nota_entrada, &ts_nota_saida, &TabNFP, &TabNP, &TabCTe};
    for (TabSheet* p : paginas)
        p->SetTabVisible(false);
    const std::string tipo = Nota().FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString();
    // A link column holding 0 counts as not set.
    const auto tem = [&d](const char* c) { return Numero(d.FieldByName(c).Value()) != 0; };
    if (d.State() == db::DatasetState::Edit) {
        const bool nfp = tem("ID_NOTA_FISCAL_PRODUTOR"), ne = tem("NOTA_ENTRADA_RELACIONADA"),
                   ns = tem("NOTA_SAIDA_RELACIONADA");
        if (nfp && !ne && !ns) {
            TabNFP.SetTabVisible(true);
            B_Grava.SetEnabled(true);
            B_Novo.SetEnabled(true);
        } else if (ns && !ne) {
            // A saved outbound reference is final: load, number, save and new are all disabled.
            // The two edits are also painted in the face colour, to look as locked as they are.
            ts_nota_saida.SetTabVisible(true);
            for (Control* c : std::initializer_list<Control*>{&B_Grava, &B_Novo, &edt_romaneio_ns,
                                                              &b_romaneio_ns, &edt_numero_nota_ns,
                                                              &b_numero_nota_ns})
                c->SetEnabled(false);
            edt_romaneio_ns.SetColor(clBtnFace);
            edt_numero_nota_ns.SetColor(clBtnFace);
        } else if (ne && !ns) {
            // For a saved inbound reference the CNPJ and the number are locked, but the save
            // button is not touched, since DBEditValorRateio can still be changed.
            ts_nota_entrada.SetTabVisible(true);
            for (Control* c : std::initializer_list<Control*>{
                     &B_Novo, &edt_fornecedor_cliente_ne, &b_fornecedor_cliente_ne,
                     &edt_numero_nota_ne, &b_numero_nota_ne})
                c->SetEnabled(false);
        } else if (tipo == "NP") {
            TabNP.SetTabVisible(true);
            B_Grava.SetEnabled(true);
            B_Novo.SetEnabled(true);
        }
    } else if (d.State() == db::DatasetState::Insert) {
        for (TabSheet* p : {&ts_nota_entrada, &ts_nota_saida, &TabNFP})
            p->SetTabVisible(true);
        // Undoes what the Edit case may have disabled when the same dialog was shown for an
        // earlier row; the two colours below are reset for the same reason. A control added to the
        // locks above belongs in this list too.
        for (Control* c : std::initializer_list<Control*>{
                 &B_Grava, &B_Novo, &edt_fornecedor_cliente_ne, &b_fornecedor_cliente_ne,
                 &edt_numero_nota_ne, &b_numero_nota_ne, &edt_romaneio_ns, &b_romaneio_ns,
                 &edt_numero_nota_ns, &b_numero_nota_ns, &edtforn, &B_FORN, &EDTnfp, &BT_NFP,
                 &edtRecebimento, &b_recebimento, &DBEditValorRateio})
            c->SetEnabled(true);
        edt_romaneio_ns.SetColor(clWindow);
        edt_numero_nota_ns.SetColor(clWindow);
        for (const char* c : {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO",
                              "CODIGO_FORNECEDOR", "SERIE", "CHAVE_ACESSO", "ESPECIE"})
            d.FieldByName(c).Clear();
        txt_numero_documento_ns.SetCaption("");
    }
    // The invoice's kind decides the one page shown.
    TabSheet* pagina = &ts_nota_entrada;
    // "NS", "RG", "NP" and "CT" have their own pages; any other kind, a blank one included, keeps
    // the inbound invoice page.
    if (tipo == "NS")
        pagina = &ts_nota_saida;
    else if (tipo == "RG")
        pagina = &TabNFP;
    else if (tipo == "NP")
        pagina = &TabNP;
    else if (tipo == "CT")
        pagina = &TabCTe;
    for (TabSheet* p : paginas)
        p->SetTabVisible(p == pagina);
    pc_Notas.SetActivePage(pagina);
    // The share is typed only when the invoice is set to manual apportionment, that is when
    // RATEIO_MANUAL is 1.
    const bool rateio = Numero(Nota().FieldByName("RATEIO_MANUAL").Value()) == 1;
    lblValorRateio.SetVisible(rateio);
    DBEditValorRateio.SetVisible(rateio);
    if (tipo == "NP") {
        Q_modeloDocumentoFiscal.Close();
        Q_modeloDocumentoFiscal.Open();
        // With 0 as the previous code, a producer code typed on a new row counts as changed and
        // brings its property along.
        vPecuaristaOld = 0;
        if (d.State() == db::DatasetState::Insert) {
            // floor drops the time of day and keeps the date: 45000.75 becomes 45000. Model 4 and
            // species "NFP" are set as a pair, matching what DBLookupComboBox1CloseUp would give
            // for 4, and the access key stays disabled as it does there.
            d.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(DataHoraServidor()));
            d.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").SetAsFloat(4);
            d.FieldByName("ESPECIE").SetAsString("NFP");
            DBEdit10ChaveAcesso.SetEnabled(false);
        } else {
            // The access key can be typed only for an "NFe", the same rule the model's handler
            // applies when the model changes.
            DBEdit10ChaveAcesso.SetEnabled(d.FieldByName("ESPECIE").AsString() == "NFe");
            EditaLinha();
        }
    }
    // Gives the focus to the first search field of the page shown, found through its parent. The
    // fields the Edit case has locked are skipped, and the "NP" and "CT" pages have no entry in
    // the list. Receiving the focus also runs the field's OnEnter, where it has one, which stores
    // the value to compare with.
    for (DBEdit* primeiro : {&edt_fornecedor_cliente_ne, &edt_romaneio_ns, &edtforn}) {
        TabSheet* dono = dynamic_cast<TabSheet*>(primeiro->Parent());
        if (dono == pagina && primeiro->Enabled() && primeiro->CanFocus())
            primeiro->SetFocus();
    }
}

void TDialogoRef::pc_NotasChange(Component*) {
    limparCampos();
}

// Empties the row's fields when the page changes, because the pages share columns: a CNPJ typed on
// the inbound page would otherwise be read as a supplier code on the cattle receipt page. The two
// links kept outside the row are dropped as well, or the row could go on pointing at an invoice no
// longer shown. In Browse nothing may be written, so it returns.
void TDialogoRef::limparCampos() {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse)
        return;
    for (const char* c :
         {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
          "SERIE", "CHAVE_ACESSO", "ESPECIE", "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR",
          "DESCRICAO_NOTA", "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE"})
        d.FieldByName(c).Clear();
    nota_entrada_relacionada = rtl::Variant::Null();
    nota_saida_relacionada = rtl::Variant::Null();
}

// The focus moves before the base class starts the new row, so a field being left still runs its
// exit handler on the old one. Showing() picks the field of the page in view. The links are
// cleared afterwards, so that the new row does not inherit the invoice found for the previous one.
void TDialogoRef::B_NovoClick(Component* Sender) {
    for (DBEdit* primeiro : {&edt_fornecedor_cliente_ne, &edt_romaneio_ns, &edtforn})
        if (primeiro->Showing() && primeiro->Enabled() && primeiro->CanFocus())
            primeiro->SetFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
    nota_entrada_relacionada = rtl::Variant::Null();
    nota_saida_relacionada = rtl::Variant::Null();
}

// The base class saves first; if it throws, the delete below is not reached. For an invoice of
// kind "NS" the delete then removes its related rows without an outbound invoice (null or 0),
// which leaves only outbound references. Example: a row that has just a producer note goes, one
// with NOTA_SAIDA_RELACIONADA 812 stays. It runs directly on the database, not through the grid's
// dataset.
void TDialogoRef::B_GravaClick(Component* Sender) {
    TF_DetailGrid5::B_GravaClick(Sender);
    if (cabecalho_ == nullptr || cabecalho_->MainTable == nullptr)
        return;
    if (Nota().FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString() != "NS")
        return;
    ExecutaNota(
        "BEGIN DELETE /*PRG #1754*/ FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(NOTA_SAIDA_RELACIONADA, 0) = 0; END;",
        {{"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
}

// ---- look-ups on leaving a field

void TDialogoRef::edt_fornecedor_cliente_neExit(Component*) {
    db::Dataset& d = Linha();
    // An unchanged CNPJ must leave the row alone: the fields cleared below may belong to an
    // invoice already found for it.
    if (d.State() == db::DatasetState::Browse || edt_fornecedor_cliente_ne.Text() == cgc_anterior)
        return;
    for (const char* c : {"CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE",
                          "CHAVE_ACESSO", "DATA_ENTRADA"})
        d.FieldByName(c).Clear();
    // A blank CNPJ is allowed. It leaves the name empty, and the invoice search then lists all
    // issuers.
    const std::string cgc = rtl::Trim(d.FieldByName("CODIGO_FORNECEDOR").AsString());
    if (cgc.empty())
        return;
    // The CNPJ may be a client's or a supplier's, so both tables are searched for the name.
    d.FieldByName("CLIENTE_FORNECEDOR")
        .SetValue(ValorNota("SELECT /*PRG #1754*/ RAZAO_SOCIAL FROM (SELECT RAZAO_SOCIAL FROM"
                            " VELTA_FIN.CLIENTE WHERE CGC = :CGC UNION ALL SELECT RAZAO_SOCIAL"
                            " FROM VELTA_MAT.FORNECEDOR WHERE CGC = :CGC)",
                            {{"CGC", rtl::Variant(cgc)}}));
}

// Resolves the number to one inbound invoice and copies its data into the row. result holds the
// sequential: either the search button has just put it there, or the query below finds it from the
// typed number and the CNPJ. It then becomes nota_entrada_relacionada, the actual link, while the
// row's fields show the invoice. result is emptied at the end so that it serves once.
void TDialogoRef::edt_numero_nota_neExit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse)
        return;
    const std::string numero = rtl::Trim(edt_numero_nota_ne.Text());
    const rtl::Variant nota = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const std::string cgc = rtl::Trim(d.FieldByName("CODIGO_FORNECEDOR").AsString());
    // Looked up only if nothing was picked. A number without a CNPJ is not tried, since different
    // issuers can use the same number. Text that is no number is searched as -1.
    if (result.IsNull() && !numero.empty() && !cgc.empty()) {
        const auto achada =
            LinhaNota(std::string(kNotasEntradaDisponiveis) + " AND N.NOTA_ENTRADA = :NUMERO",
                      {{"NOTA", nota},
                       {"CGC", rtl::Variant(cgc)},
                       {"NUMERO", rtl::Variant(rtl::StrToFloatDef(numero, -1))}});
        if (achada)
            result = achada->Field("Sequencial");
    }
    // Returns only when the text is unchanged and no invoice was found either; an unchanged number
    // that does match fills the row again.
    if (edt_numero_nota_ne.Text() == seq_anterior && result.IsNull())
        return;
    nota_entrada_relacionada = result;
    if (!nota_entrada_relacionada.IsNull()) {
        // Read again by the key because the search brings only the sequential. If the user picks
        // number 123 with sequential 9001, b_pesquisa first writes 9001 to NUMERO_DOCUMENTO; the
        // assignment below puts 123 in its place, and a search made without a CNPJ gets one here.
        const auto n = LinhaNota(
            "SELECT /*PRG #1754*/ NVL(F.CGC, C.CGC) CGC, NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) NOME,"
            " N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, NF.CHAVE_ACESSO, N.DATA_ENTRADA"
            " FROM VELTA_MAT.NOTA_ENTRADA N"
            " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
            " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
            " LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :K",
            {{"K", nota_entrada_relacionada}});
        if (n) {
            d.FieldByName("CODIGO_FORNECEDOR").SetValue(n->Field("CGC"));
            d.FieldByName("CLIENTE_FORNECEDOR").SetValue(n->Field("NOME"));
            d.FieldByName("NUMERO_DOCUMENTO").SetValue(n->Field("NOTA_ENTRADA"));
            d.FieldByName("SERIE").SetValue(n->Field("SERIE"));
            d.FieldByName("ESPECIE").SetValue(n->Field("ESPECIE"));
            d.FieldByName("CHAVE_ACESSO").SetValue(n->Field("CHAVE_ACESSO"));
            d.FieldByName("DATA_ENTRADA").SetValue(n->Field("DATA_ENTRADA"));
        }
    } else {
        // The typed number stays: the save names the invoice it finds, or
        // why it finds none.
        for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"})
            d.FieldByName(c).Clear();
    }
    // Taken after the fields are filled, as the text may have turned from a sequential into the
    // number.
    seq_anterior = edt_numero_nota_ne.Text();
    result = rtl::Variant::Null();
}

// Accepts a load only if it concerns the invoice's supplier, by the same condition the load search
// uses, so a load picked there passes. A blank load is allowed and skips the check; the invoice
// number is then sought in the supplier's loads.
void TDialogoRef::edt_romaneio_nsExit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse)
        return;
    const std::string romaneio = rtl::Trim(edt_romaneio_ns.Text());
    if (!romaneio.empty()) {
        const rtl::Variant fornecedor = Nota().FieldByName("CODIGO_FORNECEDOR").Value();
        const bool valido = LinhaNota(std::string("SELECT /*PRG #1754*/ 1 FROM VELTA_VEN.ROMANEIO R"
                                                  " WHERE R.SEQUENCIAL_ROMANEIO = :ROM AND") +
                                          kRomaneioDoParceiro,
                                      {{"ROM", rtl::Variant(rtl::StrToFloatDef(romaneio, -1))},
                                       {"FORN", fornecedor}})
                                .has_value();
        if (!valido) {
            // The value is removed and the focus brought back before the exception ends the
            // method, so the refused load does not stay in the row.
            d.FieldByName("SEQUENCIAL_ROMANEIO").Clear();
            if (edt_romaneio_ns.CanFocus())
                edt_romaneio_ns.SetFocus();
            throw rtl::Exception(
                "O Romaneio informado não foi transportado pela transportadora informada na nota "
                "\rou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor "
                "verifique!");
        }
    }
    // The outbound invoice was chosen for the former load, so a changed load drops it together
    // with its link and the client's caption. An unchanged load keeps them.
    if (edt_romaneio_ns.Text() != rom_anterior) {
        for (const char* c : {"NUMERO_DOCUMENTO", "CLIENTE_FORNECEDOR", "SERIE", "ESPECIE"})
            d.FieldByName(c).Clear();
        txt_numero_documento_ns.SetCaption("");
        nota_saida_relacionada = rtl::Variant::Null();
    }
    rom_anterior = edt_romaneio_ns.Text();
}

// Finds the outbound invoice for the number and copies it, with its load, into the row. It returns
// at once when the number is the one last handled, compared without surrounding spaces. A blank
// number clears the series, species and client.
void TDialogoRef::edt_numero_nota_nsExit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse)
        return;
    const std::string numero = rtl::Trim(edt_numero_nota_ns.Text());
    if (numero == rtl::Trim(seq_anterior) && !numeroSaidaDaPesquisa_)
        return;
    if (numero.empty()) {
        for (const char* c : {"SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"})
            d.FieldByName(c).Clear();
        txt_numero_documento_ns.SetCaption("");
        return;
    }
    // The typed number (-1 when it is no number).
    const double digitado = rtl::StrToFloatDef(numero, -1);
    const rtl::Variant nota = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    std::optional<framework::Row> s;
    if (numeroSaidaDaPesquisa_)
        s = LinhaNota(kNotasSaidaDisponiveis + " AND S.SEQUENCIAL_NOTA_SAIDA = :K",
                      {{"NOTA", nota},
                       {"ROM", rtl::Variant(0.0)},
                       {"FORN", rtl::Variant(-1.0)},
                       {"K", rtl::Variant(digitado)}});
    if (!s) {
        // Restricted to the row's or the typed load when there is one,
        // else to the supplier's loads.
        s = LinhaNota(kNotasSaidaDisponiveis + " AND S.NOTA_SAIDA = :NUMERO",
                      {{"NOTA", nota},
                       {"ROM", d.FieldByName("SEQUENCIAL_ROMANEIO").Value()},
                       {"FORN", Nota().FieldByName("CODIGO_FORNECEDOR").Value()},
                       {"NUMERO", rtl::Variant(digitado)}});
    }
    numeroSaidaDaPesquisa_ = false;
    // Stored even if nothing was found, so leaving the field again with the same number does not
    // repeat the query.
    seq_anterior = edt_numero_nota_ns.Text();
    if (!s)
        return;
    nota_saida_relacionada = s->Field("Sequencial");
    // The load comes from the invoice, not from what was typed. With load 80 typed and the invoice
    // in load 81, whose master is 80, the row gets 81; with no load typed it gets the invoice's
    // own.
    d.FieldByName("SEQUENCIAL_ROMANEIO").SetValue(s->Field("Romaneio"));
    d.FieldByName("NUMERO_DOCUMENTO").SetValue(s->Field("Número Documento"));
    d.FieldByName("SERIE").SetValue(s->Field("Série"));
    d.FieldByName("ESPECIE").SetValue(s->Field("Espécie"));
    d.FieldByName("CHAVE_ACESSO").SetValue(s->Field("Chave"));
    d.FieldByName("CLIENTE_FORNECEDOR").SetValue(s->Field("Cliente"));
    txt_numero_documento_ns.SetCaption(rtl::VarToStr(s->Field("Cliente")));
    // Stored again, since the assignments above may have changed the text of the bound edit.
    seq_anterior = edt_numero_nota_ns.Text();
}

void TDialogoRef::edtfornExit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse)
        return;
    const std::string codigo = rtl::Trim(d.FieldByName("CODIGO_FORNECEDOR").AsString());
    if (!codigo.empty() && codigo != "0") {
        d.FieldByName("DESCRICAO_FORNECEDOR")
            .SetValue(ValorNota("SELECT /*PRG #1754*/ RAZAO_SOCIAL FROM VELTA_MAT.FORNECEDOR"
                                " WHERE CODIGO_FORNECEDOR = :C",
                                {{"C", rtl::Variant(rtl::StrToFloatDef(codigo, -1))}}));
        return;
    }
    d.FieldByName("CODIGO_FORNECEDOR").SetAsString("0");
    d.FieldByName("DESCRICAO_FORNECEDOR").SetAsString("<Todos>");
}

// Fills the row from the producer note's id. The freight does not come from the note but from the
// receipts of its purchase order: the first join finds the note's own receipt, the second all
// receipts of the same order, lowest id first, so receipt 8 comes ahead of 10. The outer joins
// keep a note that has no receipt, with a freight of 0.
void TDialogoRef::EDTnfpExit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse || Vazio(d.FieldByName("ID_NOTA_FISCAL_PRODUTOR")))
        return;
    const auto n = LinhaNota(
        "SELECT /*PRG #1754*/ NP.ID_NOTA_FISCAL_PRODUTOR, NP.NUMERO_NOTA_FISCAL_PRODUTOR || ' - ' "
        "||"
        " TO_CHAR(NP.DATA_EMISSAO, 'DD/MM/YYYY') DESCRICAO_NOTA, NP.SERIE,"
        " NVL(NP.VALOR_TOTAL, 0) VALOR_TOTAL, NVL(R.VALOR_FRETE, 0) VALOR_FRETE,"
        " R.ID_RECEBIMENTO_GADO"
        " FROM VELTA_PEC.NOTA_FISCAL_PRODUTOR NP"
        " LEFT JOIN VELTA_PEC.RECEBIMENTO_GADO RN ON RN.ID_RECEBIMENTO_GADO = "
        "NP.ID_RECEBIMENTO_GADO"
        " LEFT JOIN VELTA_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = "
        "RN.ID_ORDEM_COMPRA_GADO"
        " WHERE NP.ID_NOTA_FISCAL_PRODUTOR = :NFP ORDER BY R.ID_RECEBIMENTO_GADO",
        {{"NFP", rtl::Variant(Numero(d.FieldByName("ID_NOTA_FISCAL_PRODUTOR").Value()))}});
    if (!n)
        return;
    d.FieldByName("DESCRICAO_NOTA").SetValue(n->Field("DESCRICAO_NOTA"));
    d.FieldByName("SERIE").SetValue(n->Field("SERIE"));
    d.FieldByName("VALOR_TOTAL").SetValue(n->Field("VALOR_TOTAL"));
    d.FieldByName("VALOR_FRETE").SetValue(n->Field("VALOR_FRETE"));
    // A receipt the user has already chosen is kept; only an empty one is filled.
    if (Vazio(d.FieldByName("ID_RECEBIMENTO_GADO")))
        d.FieldByName("ID_RECEBIMENTO_GADO").SetValue(n->Field("ID_RECEBIMENTO_GADO"));
    // Once the note is known its series and value are fixed, and the receipt is no longer to be
    // searched for. FormShow enables the receipt button again for a new row.
    edtSerie.SetEnabled(false);
    Editvalor.SetEnabled(false);
    b_recebimento.SetEnabled(false);
}

// Copies the receipt's freight into the row. VALOR_FRETE can be edited afterwards, but leaving the
// receipt field again reads it afresh and replaces what was typed.
void TDialogoRef::edtRecebimentoExit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse || Vazio(d.FieldByName("ID_RECEBIMENTO_GADO")))
        return;
    d.FieldByName("VALOR_FRETE")
        .SetValue(ValorNota("SELECT /*PRG #1754*/ VALOR_FRETE FROM VELTA_PEC.RECEBIMENTO_GADO"
                            " WHERE ID_RECEBIMENTO_GADO = :R",
                            {{"R", d.FieldByName("ID_RECEBIMENTO_GADO").Value()}}));
}

// Checks that the code belongs to a producer and stores the name and the entity's id. On a new row
// whose code has changed it also proposes a property. A code of 0 only clears the name. Both
// refusals show a message, return the focus and abort, which stops the caller without a second
// message.
void TDialogoRef::DBEdit2Exit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse)
        return;
    const double codigo = Numero(d.FieldByName("CODIGO_ENTIDADE").Value());
    if (codigo == 0) {
        d.FieldByName("CLIENTE_FORNECEDOR").Clear();
        return;
    }
    const auto p = LinhaNota(kPecuarista, {{"CODIGO", rtl::Variant(codigo)}});
    // An entity that exists but lacks the producer type is refused here as well, because
    // kPecuarista tests both the code and the type.
    if (!p) {
        d.FieldByName("CLIENTE_FORNECEDOR").Clear();
        MessageBox("O Código selecionado não é um pecuarista válido! ", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        rtl::Abort();
    }
    d.FieldByName("CLIENTE_FORNECEDOR").SetValue(p->Field("NOME"));
    d.FieldByName("NP_ID_ENTIDADE").SetValue(p->Field("ID_ENTIDADE"));
    // A saved row, or a code that was not changed, keeps its property; otherwise merely passing
    // through the field would overwrite one the user had chosen by hand.
    if (d.State() != db::DatasetState::Insert || codigo == vPecuaristaOld)
        return;
    // The properties are ordered by id: for a producer with properties 4 and 9, the one proposed
    // is 4. Another can be chosen in DBEdit3.
    const auto propriedade = LinhaNota(
        "SELECT /*PRG #1754*/ P.ID_PROPRIEDADE_RURAL, P.DESCRICAO FROM VELTA_PEC.PROPRIEDADE_RURAL "
        "P"
        " WHERE P.ID_ENTIDADE = :E ORDER BY P.ID_PROPRIEDADE_RURAL",
        {{"E", p->Field("ID_ENTIDADE")}});
    if (!propriedade) {
        for (const char* c :
             {"CLIENTE_FORNECEDOR", "DESC_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL"})
            d.FieldByName(c).Clear();
        MessageBox("Não existe Propriedade Rural cadastrada para o Pecuarista! ",
                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        rtl::Abort();
    }
    d.FieldByName("NP_ID_PROPRIEDADE_RURAL").SetValue(propriedade->Field("ID_PROPRIEDADE_RURAL"));
    d.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(propriedade->Field("DESCRICAO"));
    // From here on this code counts as handled, so the next exit does not propose the property
    // again.
    vPecuaristaOld = codigo;
}

// Looks the property up together with the producer's entity, so one that belongs to somebody else
// gets a blank description although it exists. The typed id itself stays in the row.
// NP_ID_ENTIDADE must have been set before, by DBEdit2Exit.
void TDialogoRef::DBEdit3Exit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse || Vazio(d.FieldByName("NP_ID_PROPRIEDADE_RURAL")))
        return;
    const rtl::Variant descricao = ValorNota(
        "SELECT /*PRG #1754*/ P.DESCRICAO FROM VELTA_PEC.PROPRIEDADE_RURAL P"
        " WHERE P.ID_PROPRIEDADE_RURAL = :P AND P.ID_ENTIDADE = :E",
        {{"P", d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Value()},
         {"E", d.FieldByName("NP_ID_ENTIDADE").Value()}});
    d.FieldByName("DESC_PROPRIEDADE_RURAL")
        .SetValue(descricao.IsNull() ? rtl::Variant(std::string()) : descricao);
}

// Derives the species from the model and decides whether the access key applies. Model 5 gives
// "NFe" and opens the key; every other model clears and disables it. Of those, 6 gives "NF", 7
// gives "GTA", and 1 and 4 give "NFP"; with any other value the species stays as it was.
void TDialogoRef::DBLookupComboBox1CloseUp(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse)
        return;
    const int modelo =
        static_cast<int>(Numero(d.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").Value()));
    if (modelo == 5) {
        // Enabled before the focus is tried, since a disabled control cannot receive it.
        DBEdit10ChaveAcesso.SetEnabled(true);
        d.FieldByName("ESPECIE").SetAsString("NFe");
        if (DBEdit10ChaveAcesso.CanFocus())
            DBEdit10ChaveAcesso.SetFocus();
        return;
    }
    // A key typed under model 5 must not remain in a row whose model no longer has one.
    d.FieldByName("CHAVE_ACESSO").Clear();
    DBEdit10ChaveAcesso.SetEnabled(false);
    if (modelo == 6)
        d.FieldByName("ESPECIE").SetAsString("NF");
    else if (modelo == 7)
        d.FieldByName("ESPECIE").SetAsString("GTA");
    else if (modelo == 1 || modelo == 4)
        d.FieldByName("ESPECIE").SetAsString("NFP");
}

// Resolves the typed ID_CTE and copies the document into the row. Blank text clears what an
// earlier CT-e had filled in, and unchanged text does nothing, so the row is not queried again
// each time the field is left.
void TDialogoRef::edtNumeroCTeExit(Component*) {
    db::Dataset& d = Linha();
    if (d.State() == db::DatasetState::Browse || edtNumeroCTe.Text() == seq_anterior)
        return;
    seq_anterior = edtNumeroCTe.Text();
    if (rtl::Trim(edtNumeroCTe.Text()).empty()) {
        for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"})
            d.FieldByName(c).Clear();
        return;
    }
    // Uses the search's own query with the id added, so a typed CT-e must meet the same conditions
    // as a picked one: situation 'A', the partner's entity taking part, and no reference from
    // another invoice. With no match the method ends and the fields are not filled.
    const auto c = LinhaNota(std::string(kCteDisponivel) + " AND CT.ID_CTE = :CTE",
                             {{"ENTIDADE", EntidadeParceiro()},
                              {"NOTA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                              {"CTE", rtl::Variant(rtl::StrToFloatDef(edtNumeroCTe.Text(), -1))}});
    if (!c)
        return;
    d.FieldByName("CLIENTE_FORNECEDOR").SetValue(c->Field("Fornecedor/Cliente"));
    d.FieldByName("NUMERO_DOCUMENTO").SetValue(c->Field("Número Documento"));
    d.FieldByName("SERIE").SetValue(c->Field("Série"));
    d.FieldByName("ESPECIE").SetValue(c->Field("Espécie"));
    d.FieldByName("CHAVE_ACESSO").SetValue(c->Field("Chave Acesso"));
    d.FieldByName("DATA_EMISSAO").SetValue(c->Field("Data Emissão"));
    d.FieldByName("TIPO").SetAsString("C");
}

// ---- searches

void TDialogoRef::b_pesquisa(DBEdit& campo, const std::string& sql, int coluna,
                             const db::Params& parametros, void (TDialogoRef::*saida)(Component*),
                             Component* Sender) {
    // The common path of most searches. The focus must come first: entering the field runs its
    // OnEnter, which stores the old text and, on the inbound page, empties result. Done after the
    // search, it would wipe out the choice.
    if (campo.CanFocus())
        campo.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        return;
    result = F_PesquisaGlobal2->Open(sql, coluna, 1, 1, pgStyle::pgWordSearch, parametros);
    EditaLinha();
    db::Field& f = Linha().FieldByName(campo.DataField());
    // Closing the search without a choice empties the field, and the exit handler is not run.
    if (result.IsNull()) {
        f.Clear();
        return;
    }
    f.SetValue(result);
    // The focus is already in the field, so no exit event follows the assignment; the handler is
    // called directly to fill the rest of the row at once.
    if (saida != nullptr)
        (this->*saida)(Sender);
}

void TDialogoRef::b_fornecedor_cliente_neClick(Component* Sender) {
    // Offers only clients and suppliers that have at least one inbound invoice. Column 2, the
    // CNPJ, is what goes into the field, which is why the third column can mix client and supplier
    // codes without harm.
    b_pesquisa(edt_fornecedor_cliente_ne,
               "SELECT /*PRG #1754*/ DISTINCT C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\","
               " C.CODIGO_CLIENTE \"Código\" FROM VELTA_FIN.CLIENTE C WHERE EXISTS (SELECT 1 FROM"
               " VELTA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE) UNION SELECT"
               " F.RAZAO_SOCIAL, F.CGC, F.CODIGO_FORNECEDOR FROM VELTA_MAT.FORNECEDOR F WHERE"
               " EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_FORNECEDOR ="
               " F.CODIGO_FORNECEDOR)",
               2, {}, &TDialogoRef::edt_fornecedor_cliente_neExit, Sender);
}

void TDialogoRef::b_numero_nota_neClick(Component* Sender) {
    db::Params p;
    // :NOTA keeps out the invoice itself and those it already references. :CGC is trimmed, and a
    // blank one lifts the restriction, so the search also works before a CNPJ is typed.
    p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    p.CreateParam("CGC").SetAsString(
        rtl::Trim(Linha().FieldByName("CODIGO_FORNECEDOR").AsString()));
    // Column 5 is the sequential, which identifies one invoice where a number may not.
    // edt_numero_nota_neExit reads it from result and then shows the real number.
    b_pesquisa(edt_numero_nota_ne, kNotasEntradaDisponiveis, 5, p,
               &TDialogoRef::edt_numero_nota_neExit, Sender);
}

void TDialogoRef::b_romaneio_nsClick(Component* Sender) {
    db::Params p;
    // The only parameter of kRomaneioDoParceiro. It covers loads the supplier carried as well as
    // loads with an outbound invoice to it, and the newest loads come first.
    p.CreateParam("FORN").SetValue(Nota().FieldByName("CODIGO_FORNECEDOR").Value());
    b_pesquisa(edt_romaneio_ns,
               std::string("SELECT /*PRG #1754*/ R.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(R.DATA)"
                           " \"Data\", R.PLACA_VEICULO || ' / ' || R.UF_PLACA \"Placa / U.F.\""
                           " FROM VELTA_VEN.ROMANEIO R WHERE") +
                   kRomaneioDoParceiro + " ORDER BY R.DATA DESC",
               1, p, &TDialogoRef::edt_romaneio_nsExit, Sender);
}

void TDialogoRef::b_numero_nota_nsClick(Component* Sender) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // An empty load is passed as 0, which makes the query fall back on the loads of the invoice's
    // supplier. A given load also brings in the loads whose master it is.
    const rtl::Variant romaneio = Linha().FieldByName("SEQUENCIAL_ROMANEIO").Value();
    p.CreateParam("ROM").SetAsFloat(Numero(romaneio));
    p.CreateParam("FORN").SetValue(Nota().FieldByName("CODIGO_FORNECEDOR").Value());
    numeroSaidaDaPesquisa_ = true;
    b_pesquisa(edt_numero_nota_ns, kNotasSaidaDisponiveis, 6, p,
               &TDialogoRef::edt_numero_nota_nsExit, Sender);
    numeroSaidaDaPesquisa_ = false;
}

void TDialogoRef::B_FORNClick(Component* Sender) {
    // The added row with code 0 stands for all suppliers. Sorting by the first column puts it
    // ahead of the suppliers with positive codes.
    b_pesquisa(edtforn,
               "SELECT /*PRG #1754*/ 0 \"Código\", '<Todos>' \"Razão Social\", '' \"Fantasia\""
               " FROM DUAL UNION ALL SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.NOME_FANTASIA"
               " FROM VELTA_MAT.FORNECEDOR F ORDER BY 1",
               1, {}, &TDialogoRef::edtfornExit, Sender);
}

void TDialogoRef::BT_NFPClick(Component* Sender) {
    db::Params p;
    // Each filter is switched off by 0: without a supplier the notes of all producers appear,
    // without a receipt those of all receipts. A supplier is matched to the notes by the CPF or
    // CNPJ of its entity, not by its code. Notes this invoice already references are left out, and
    // only purchase orders with freight type 'C' count.
    p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    p.CreateParam("FORN").SetAsFloat(Numero(Linha().FieldByName("CODIGO_FORNECEDOR").Value()));
    p.CreateParam("REC").SetAsFloat(Numero(Linha().FieldByName("ID_RECEBIMENTO_GADO").Value()));
    b_pesquisa(
        EDTnfp,
        "SELECT /*PRG #1754*/ NP.ID_NOTA_FISCAL_PRODUTOR \"Código\","
        " NP.NUMERO_NOTA_FISCAL_PRODUTOR \"Número\", TRUNC(NP.DATA_EMISSAO) \"Data\","
        " NP.ESPECIE \"Espécie\" FROM VELTA_PEC.NOTA_FISCAL_PRODUTOR NP"
        " JOIN VELTA_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = NP.ID_RECEBIMENTO_GADO"
        " JOIN VELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO ="
        " R.ID_ORDEM_COMPRA_GADO"
        " WHERE O.TIPO_FRETE = 'C' AND (:FORN = 0 OR NP.CPF_CNPJ = (SELECT E.CPF_CNPJ FROM"
        " VELTA_VEN.ENTIDADE E JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
        " WHERE F.CODIGO_FORNECEDOR = :FORN)) AND (:REC = 0 OR R.ID_RECEBIMENTO_GADO = :REC)"
        " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE"
        " D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.ID_NOTA_FISCAL_PRODUTOR ="
        " NP.ID_NOTA_FISCAL_PRODUTOR) ORDER BY NP.DATA_EMISSAO DESC",
        1, p, &TDialogoRef::EDTnfpExit, Sender);
}

void TDialogoRef::b_recebimentoClick(Component* Sender) {
    db::Params p;
    // With 0, that is before a producer note is chosen, receipts having at least one note are
    // listed; with a note, only the receipt it belongs to.
    p.CreateParam("NFP").SetAsFloat(Numero(Linha().FieldByName("ID_NOTA_FISCAL_PRODUTOR").Value()));
    b_pesquisa(edtRecebimento,
               "SELECT /*PRG #1754*/ R.ID_RECEBIMENTO_GADO \"Código\", R.DATA_EMISSAO"
               " \"Data Emissão\", R.VALOR_FRETE \"Valor\" FROM VELTA_PEC.RECEBIMENTO_GADO R"
               " JOIN VELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO ="
               " R.ID_ORDEM_COMPRA_GADO WHERE O.TIPO_FRETE = 'C' AND EXISTS (SELECT 1 FROM"
               " VELTA_PEC.NOTA_FISCAL_PRODUTOR NP WHERE NP.ID_RECEBIMENTO_GADO ="
               " R.ID_RECEBIMENTO_GADO AND (:NFP = 0 OR NP.ID_NOTA_FISCAL_PRODUTOR = :NFP))"
               " ORDER BY R.ID_RECEBIMENTO_GADO DESC",
               1, p, &TDialogoRef::edtRecebimentoExit, Sender);
}

// Differs from b_pesquisa in that closing the search without a choice keeps the code already in
// the row. The focus is still set first, so that OnEnter records the old code and DBEdit2Exit can
// tell whether the producer has changed.
void TDialogoRef::SpeedButton3Click(Component* Sender) {
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        return;
    result = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #1754*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ"
        " \"CPF/CNPJ\" FROM VELTA_VEN.ENTIDADE E WHERE EXISTS (SELECT 1 FROM"
        " VELTA_VEN.RELACIONAMENTO_ENTIDADE R JOIN VELTA_VEN.TIPO_ENTIDADE T ON"
        " T.ID_TIPO_ENTIDADE = R.ID_TIPO_RELACIONAMENTO WHERE R.ID_ENTIDADE = E.ID_ENTIDADE"
        " AND T.CODIGO_TIPO_ENTIDADE = 5)",
        1, 2, 3, pgStyle::pgWordSearch);
    if (result.IsNull())
        return;
    EditaLinha();
    Linha().FieldByName("CODIGO_ENTIDADE").SetValue(result);
    DBEdit2Exit(Sender);
}

void TDialogoRef::SpeedButton12Click(Component* Sender) {
    if (DBEdit3.CanFocus())
        DBEdit3.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        return;
    db::Params p;
    // The list is limited to the producer's entity, so the producer has to be chosen first: with a
    // null id the comparison matches nothing and the search comes up empty.
    p.CreateParam("E").SetValue(Linha().FieldByName("NP_ID_ENTIDADE").Value());
    result = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #1754*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.INSCRICAO_PRODUTOR"
        " \"Inscrição Produtor\", P.CEP \"Cep\", P.CNPJ \"CNPJ\", P.ENDERECO || ' ' || P.NUMERO"
        " \"Endereço\", P.TELEFONE \"Telefone\" FROM VELTA_PEC.PROPRIEDADE_RURAL P"
        " WHERE P.ID_ENTIDADE = :E",
        1, 2, 3, pgStyle::pgWordSearch, p);
    if (result.IsNull())
        return;
    EditaLinha();
    Linha().FieldByName("NP_ID_PROPRIEDADE_RURAL").SetValue(result);
    DBEdit3Exit(Sender);
}

void TDialogoRef::spbBuscaCTeClick(Component* Sender) {
    db::Params p;
    // The exit handler passes the same two values to the same query, so what is listed here is
    // accepted there. Column 1 is ID_CTE, the key the field holds.
    p.CreateParam("ENTIDADE").SetValue(EntidadeParceiro());
    p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    b_pesquisa(edtNumeroCTe, kCteDisponivel, 1, p, &TDialogoRef::edtNumeroCTeExit, Sender);
}

VELTA_REGISTER_FORM(TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo)
