// The item form's tab "Importação": the import declaration (kind, number,
// drawback act, registration, clearance state, place and date, the
// exporter), its values, the intermediary with the transport way, and the
// additions (their own unit); and the remittance note of the top row, which
// a good coming back from storage refers to.

#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "framework/global/Lookups.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/ImportacaoItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

void TF_Nota_Entrada_Detalhe_Item_Novo::MontaImportacao() {
    const auto par = [&](TabSheet& pagina, Label& rotulo, const char* legenda, WinControl& edit,
                         int x, int y, int largura) {
        rotulo.SetParent(&pagina);
        rotulo.SetCaption(legenda);
        rotulo.SetBounds(x, y + 4, 110, 13);
        edit.SetParent(&pagina);
        edit.SetBounds(x + 112, y, largura, 21);
    };
    pcImportacao.SetParent(&tsImportacao);
    pcImportacao.SetAlign(Align::alClient);
    for (const auto& [pagina, legenda] :
         {std::pair{&tsDeclaracaoImportacao, "Declaração de Importação"},
          std::pair{&tsValoresImportacao, "Valores"}, std::pair{&tsIntermediador, "Intermediador"},
          std::pair{&tsAdicao, "Adição"}}) {
        pagina->SetPageControl(&pcImportacao);
        pagina->SetCaption(legenda);
    }
    pcImportacao.SetActivePage(&tsDeclaracaoImportacao);

    // The declaration.
    cxDBRadioGroup2.SetParent(&tsDeclaracaoImportacao);
    cxDBRadioGroup2.SetBounds(8, 4, 520, 40);
    cxDBRadioGroup2.SetColumns(2);
    for (const char* t : {"Declaração de Importação", "Declaração Simplificada de Importação"})
        cxDBRadioGroup2.Items().Add(t);
    for (const char* v : {"0", "1"})
        cxDBRadioGroup2.Values().Add(v);
    LigaItem(cxDBRadioGroup2, "TIPO_DI");
    par(tsDeclaracaoImportacao, lbNumeroDI, "Número DI", DBEdit62, 8, 52, 120);
    LigaItem(DBEdit62, "NUMERO_DI");
    par(tsDeclaracaoImportacao, lbAtoDrawback, "Ato Concessório Drawback", DBEdit63, 270, 52, 120);
    LigaItem(DBEdit63, "NUMERO_ACDRAW");
    par(tsDeclaracaoImportacao, lbDataRegistroDI, "Data Registro DI", cxDBDateEdit1, 8, 78, 100);
    LigaItem(cxDBDateEdit1, "DATA_REGISTRO_DI");
    LinhaCodigoBem(tsDeclaracaoImportacao, lbUfDesembaraco, "UF Desembaraço", DBEdit66,
                   "UF_DESEMBARACO", B_UF_Desembaracao, &DBText17, "UF_DESEMBARACO_DESCRICAO", 104);
    DBEdit66.SetCharCase(EditCharCase::ecUpperCase);
    par(tsDeclaracaoImportacao, lbLocalDesembaraco, "Local Desembaraço", DBEdit67, 8, 130, 250);
    LigaItem(DBEdit67, "LOCAL_DESEMBARACO");
    // As long as the NF-e's declaration takes them (nDI, nDraw, UFDesemb,
    // xLocDesemb).
    for (const auto& [edit, tamanho] : {std::pair{&DBEdit62, 15}, std::pair{&DBEdit63, 20},
                                        std::pair{&DBEdit66, 2}, std::pair{&DBEdit67, 60}})
        edit->SetMaxLength(tamanho);
    par(tsDeclaracaoImportacao, lbDataDesembaraco, "Data Desembaraço", cxDBDateEdit2, 380, 130,
        100);
    LigaItem(cxDBDateEdit2, "DATA_DESEMBARACO");
    LinhaCodigoBem(tsDeclaracaoImportacao, lbExportador, "Exportador", DBEdtExportador,
                   "CODIGO_FORNECEDOR_EXPORTADOR", B_exportador, &DBTxtEsportador,
                   "RAZAO_FORNECEDOR_EXPORTADOR", 156);
    B_UF_Desembaracao.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick);
    DBEdit66.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit);
    B_exportador.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick);
    DBEdtExportador.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit);

    // The values.
    int y = 8;
    for (const auto& [rotulo, legenda, edit, campo] :
         {std::tuple{&lbBaseImportacao, "Base Cálculo Imposto", &DBEdtBaseImportacao,
                     "BASE_CALCULO_IMPORTACAO"},
          std::tuple{&lbDespesasAduaneiras, "Despesas Aduaneiras", &DBEdtDespesasAduaneiras,
                     "DESPESAS_ADUANEIRAS"},
          std::tuple{&lbImpostoImportacao, "Valor Imposto Importação", &DBEdtImpostoImportacao,
                     "VALOR_IMPOSTO_IMPORTACAO"},
          std::tuple{&lbValorIOF, "Valor IOF", &DBEdtValorIOF, "IOF"}}) {
        par(tsValoresImportacao, *rotulo, legenda, *edit, 8, y, 120);
        LigaItem(*edit, campo);
        y += 26;
    }

    // The intermediary and the transport way.
    rgTipoIntermediador.SetParent(&tsIntermediador);
    rgTipoIntermediador.SetBounds(8, 4, 230, 80);
    rgTipoIntermediador.SetCaption("Tipo Intermediador");
    for (const char* t : {"Importação por conta própria", "Importação por conta e ordem",
                          "Importação por encomenda"})
        rgTipoIntermediador.Items().Add(t);
    for (const char* v : {"1", "2", "3"})
        rgTipoIntermediador.Values().Add(v);
    LigaItem(rgTipoIntermediador, "IMPORT_TIPO_INTERMEDIADOR");
    LinhaCodigoBem(tsIntermediador, lbIntermediador, "Intermediador", DBIntermediador,
                   "IMPORT_ID_ENTIDADE_INTER", b_Intermediador, &DBTxtIntermediador,
                   "NOME_INTERMEDIADOR", 92);
    MostraIntermediador(false);
    rgViaTransporteIntermediador.SetParent(&tsIntermediador);
    rgViaTransporteIntermediador.SetBounds(250, 4, 330, 84);
    rgViaTransporteIntermediador.SetCaption("Via Transporte Intermediador");
    rgViaTransporteIntermediador.SetColumns(2);
    int via = 1;
    for (const char* t : {"Marítima", "Fluvial", "Lacustre", "Aérea", "Postar", "Ferroviária",
                          "Rodoviária", "Conduto / Rede Transmissão", "Meios Próprios",
                          "Entrada / Saída Ficta", "Courier", "Em mãos", "Por reboque"}) {
        rgViaTransporteIntermediador.Items().Add(t);
        rgViaTransporteIntermediador.Values().Add(std::to_string(via++));
    }
    LigaItem(rgViaTransporteIntermediador, "TPVIA_TRANSPORTE_INTERMEDIARIO");
    par(tsIntermediador, lbValorAdicionalRenovacao, "Valor Adicional Renovação M. Mercante",
        DBEValorAdicionalRenovacao, 8, 120, 100);
    lbValorAdicionalRenovacao.SetWidth(200);
    DBEValorAdicionalRenovacao.SetLeft(212);
    LigaItem(DBEValorAdicionalRenovacao, "IMPORT_VALOR_ADICIONAL_RENOV");
    lbValorAdicionalRenovacao.SetVisible(false);
    DBEValorAdicionalRenovacao.SetVisible(false);
    rgTipoIntermediador.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick);
    rgViaTransporteIntermediador.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick);
    b_Intermediador.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick);
    DBIntermediador.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit);

    // The remittance note, beside the product's code.
    btnNotaRemessa.SetParent(&pnlNotaSaida);
    btnNotaRemessa.SetBounds(104, 18, 22, 21);
    btnNotaRemessa.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick);
    edtNotaRemessa.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit);
    edtNotaRemessa.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == 114)
            btnNotaRemessaClick(&btnNotaRemessa);
    };

    MontaAdicoes();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick(Component*) {
    Pesquisa(DBEdit66,
             "SELECT /*PRG #1757*/ E.UF \"UF\", E.NOME \"Descrição\" FROM VELTA_MAT.ESTADO E"
             " WHERE E.UF <> 'EX' ORDER BY E.UF",
             1, {}, {"UF_DESEMBARACO"}, true, 2);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit(Component*) {
    if (!ItemEditando())
        return;
    const std::string uf = Texto("UF_DESEMBARACO");
    Escreve(Item(), "UF_DESEMBARACO_DESCRICAO",
            uf.empty() ? rtl::Variant::Null()
                       : RetornaValorCampo("VELTA_MAT.ESTADO", "NOME", "UF", "UF <> 'EX'",
                                           rtl::Variant(uf)));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick(Component*) {
    Pesquisa(DBEdtExportador, SqlFornecedoresAtivos(), 1, {}, {"CODIGO_FORNECEDOR_EXPORTADOR"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit(Component*) {
    if (!ItemEditando())
        return;
    // An unknown or inactive supplier leaves the item without exporter.
    const std::optional<FornecedorImportacao> f = FornecedorAtivo(DBEdtExportador.Text());
    Escreve(Item(), "RAZAO_FORNECEDOR_EXPORTADOR",
            f ? rtl::Variant(f->razaoSocial) : rtl::Variant::Null());
    Escreve(Item(), "ID_ENTIDADE_EXPORTADOR",
            f ? rtl::Variant(f->idEntidade) : rtl::Variant::Null());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick(Component*) {
    Pesquisa(DBIntermediador,
             "SELECT /*PRG #1757*/ E.ID_ENTIDADE, E.NOME FROM VELTA_VEN.ENTIDADE E ORDER BY E.NOME",
             1, {}, {"IMPORT_ID_ENTIDADE_INTER"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(Component*) {
    if (!ItemEditando())
        return;
    const std::string id = rtl::Trim(DBIntermediador.Text());
    const std::optional<std::string> nome = NomeEntidade(id);
    Escreve(Item(), "NOME_INTERMEDIADOR", nome ? rtl::Variant(*nome) : rtl::Variant::Null());
    Escreve(Item(), "IMPORT_ID_ENTIDADE_INTER",
            nome ? rtl::Variant(rtl::StrToFloatDef(id, 0)) : rtl::Variant::Null());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MostraIntermediador(bool visivel) {
    for (Control* c : std::initializer_list<Control*>{&lbIntermediador, &DBIntermediador,
                                                      &b_Intermediador, &DBTxtIntermediador})
        c->SetVisible(visivel);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick(Component*) {
    const bool visivel = IntermediadorVisivel(rgTipoIntermediador.ItemIndex());
    MostraIntermediador(visivel);
    if (!visivel && ItemEditando()) {
        Escreve(Item(), "IMPORT_ID_ENTIDADE_INTER", rtl::Variant::Null());
        Escreve(Item(), "NOME_INTERMEDIADOR", rtl::Variant::Null());
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick(Component*) {
    const bool maritima = ViaMaritima(rgViaTransporteIntermediador.ItemIndex());
    lbValorAdicionalRenovacao.SetVisible(maritima);
    DBEValorAdicionalRenovacao.SetVisible(maritima);
    if (!maritima && ItemEditando())
        Escreve(Item(), "IMPORT_VALOR_ADICIONAL_RENOV", 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick(Component*) {
    if (!btnNotaRemessa.Enabled())
        return;
    db::Params p;
    p.CreateParam("FORNECEDOR").SetAsFloat(NotaValor("CODIGO_FORNECEDOR"));
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    Pesquisa(edtNotaRemessa, SqlNotasRemessa(), 1, p, {"NOTA_REMESSA"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(Component*) {
    const std::string numero = rtl::Trim(edtNotaRemessa.Text());
    if (numero.empty()) {
        if (ItemEditando())
            Escreve(Item(), "SEQUENCIAL_NOTA_SAIDA", rtl::Variant::Null());
        return;
    }
    const std::optional<double> nota =
        NotaRemessaItem(numero, NotaValor("CODIGO_FORNECEDOR"), Valor("CODIGO_MATERIAL"));
    if (!nota) {
        MessageDlg("Atenção! Nota Remessa não localizada. Por favor verifique.",
                   MsgDlgType::mtInformation, mbOK);
        if (ItemEditando())
            Escreve(Item(), "SEQUENCIAL_NOTA_SAIDA", rtl::Variant::Null());
        rtl::Abort();
    }
    if (ItemEditando())
        Escreve(Item(), "SEQUENCIAL_NOTA_SAIDA", *nota);
}
