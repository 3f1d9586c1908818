// The conference reports of the electronic-document consoles: the NF-e's DANFE-like check copy
// (`Relatorio`, one group per invoice of key 5 with its instalments and
// items) and the CT-e's (`DacteConferencia` over key 5, the RCT of the
// manual CT-e over key 25, with the documents and the value components);
// their queries and band handlers.

#include <string>

#include "edoc/common/ConferenciaConsoles.h"
#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::report;

namespace {

// The views keep amounts as texts with "." and fixed decimals: read with a
// model whose "." is the decimal point whatever the session's separator.
#define NUMERO(coluna) "TO_NUMBER(" coluna ", 'FM999999999999990.9999999999')"

constexpr const char* kSqlDanfe =
    "SELECT /*9038*/ N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.RAZAO_EMITENTE,\n"
    "       N.ENDERECO_EMITENTE || ', ' || N.NUMERO_EMITENTE || ' - ' || N.BAIRRO_EMITENTE\n"
    "         ENDERECO_EMITENTE,\n"
    "       N.CIDADE_EMITENTE || '/' || N.UF_EMITENTE MUNICIPIO_EMITENTE,\n"
    "       N.CGC_EMITENTE, N.IE_EMITENTE, N.NOME_DESTINATARIO, N.CGC_DESTINATARIO,\n"
    "       N.LOGRADOURO_DESTINATARIO || ', ' || N.NUMERO_DESTINATARIO ENDERECO_DESTINATARIO,\n"
    "       N.CIDADE_DESTINATARIO || '/' || N.UF_DESTINATARIO MUNICIPIO_DESTINATARIO,\n"
    "       N.IE_DESTINATARIO, TO_DATE(N.DATA_EMISSAO, 'YYYY-MM-DD') DATA_EMISSAO,\n"
    "       N.NATUREZA_OPERACAO, N.BASE_ICMS, N.VALOR_ICMS, N.BASE_ICMS_ST, N.VALOR_ICMS_ST,\n"
    "       N.VALOR_PRODUTOS, N.VALOR_FRETE, N.VALOR_DESCONTO, N.VALOR_IPI, N.VALOR_TOTAL,\n"
    "       N.NOME_TRANSPORTADORA, N.PLACA, N.QUANTIDADE_VOLUMES, N.PESO_BRUTO,\n"
    "       N.PESO_LIQUIDO, N.INFORMACOES_COMPLEMENTARES, NF.SITUACAO,\n"
    "       NVL(NF.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA\n"
    "  FROM VELTA_NFE.VW_NFE2 N\n"
    "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    " WHERE N.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 5)\n"
    " ORDER BY N.ID_NOTA_FISCAL";

constexpr const char* kSqlDanfeItem =
    "SELECT /*9038*/ I.CODIGO_PRODUTO,\n"
    "       TRIM(I.DESCRICAO || ' ' || I.INFORMACOES_ADICIONAIS) DESCRICAO, I.NCM,\n"
    "       I.TAG_ICMS CST_ICMS, I.CFOP,\n"
    "       NVL(I.UNIDADE_COMERCIAL, I.UNIDADE_MEDIDA) UNIDADE_MEDIDA,\n"
    "       CASE WHEN I.TIPO_DEVOLUCAO = 'V' THEN 0\n"
    "            ELSE " NUMERO("I.QUANTIDADE_COMERCIAL") " END QUANTIDADE,\n"
    "       " NUMERO("I.VALOR_UNITARIO_COMERCIAL") " VALOR_UNITARIO,\n"
    "       " NUMERO("I.TOTAL_ITEM") " TOTAL_ITEM,\n"
    "       " NUMERO("I.BASE_CALCULO_ICMS") " BASE_CALCULO_ICMS,\n"
    "       NVL(I.VALOR_ICMS, 0) - NVL(I.VALOR_FCP, 0) VALOR_ICMS,\n"
    "       " NUMERO("I.VALOR_IPI_TEXTO") " VALOR_IPI,\n"
    "       " NUMERO("I.ALIQUOTA_ICMS_V310") " - NVL(I.PERC_FCP, 0) ALIQUOTA_ICMS,\n"
    "       " NUMERO("I.ALIQUOTA_IPI_V310") " ALIQUOTA_IPI,\n"
    "       4 CASA_DECIMAL_QUANTIDADE_NFE, I.ORIGEM,\n"
    "       NVL(NF.TIPO_DOCUMENTO, 0) TIPO_DOCUMENTO,\n"
    "       NVL(NF.FINALIDADE_EMISSAO, 0) FINALIDADE_EMISSAO\n"
    "  FROM VELTA_NFE.VW_ITEM_NFE2 I\n"
    "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
    " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    " ORDER BY I.ID_ITEM";

constexpr const char* kSqlDanfeFatura =
    "SELECT /*9038*/ F.NUMERO_TITULO NDUP,\n"
    "       TO_NUMBER(F.VDUP, 'FM999999999999990.00') VDUP,\n"
    "       TO_DATE(F.DVENC, 'YYYY-MM-DD') DATA_VENCIMENTO\n"
    "  FROM VELTA_NFE.VW_FATURA2 F\n"
    " WHERE F.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    "   AND TO_NUMBER(F.VDUP, 'FM999999999999990.00') > 0\n"
    " ORDER BY F.DVENC, F.NUMERO_TITULO";

constexpr const char* kSqlDacte =
    "SELECT /*9038*/ CT.ID_CTE, CT.NUMERO_DOCUMENTO, CT.SERIE, CT.CHAVE_ACESSO, CT.SITUACAO,\n"
    "       CT.DATA_EMISSAO, CT.CFOP || ' - ' || CT.CFOP_DESCRICAO NATUREZA,\n"
    "       CT.EMITENTE_RAZAO_SOCIAL, CT.REMETENTE_RAZAO_SOCIAL, CT.DESTINATARIO_RAZAO_SOCIAL,\n"
    "       CT.EXPEDIDOR_RAZAO_SOCIAL, CT.RECEBEDOR_RAZAO_SOCIAL,\n"
    // The taker is the party its code names, as the CT-e's text reads it.
    "       CASE CT.TOMADOR_PAPEL WHEN 0 THEN CT.REMETENTE_RAZAO_SOCIAL\n"
    "                             WHEN 1 THEN CT.EXPEDIDOR_RAZAO_SOCIAL\n"
    "                             WHEN 2 THEN CT.RECEBEDOR_RAZAO_SOCIAL\n"
    "                             WHEN 3 THEN CT.DESTINATARIO_RAZAO_SOCIAL\n"
    "                             ELSE CT.TOMADOR_RAZAO_SOCIAL END TOMADOR_RAZAO_SOCIAL,\n"
    "       CT.CIDADE_INI_XMUN || '/' || CT.CIDADE_INI_UF INICIO_PRESTACAO,\n"
    "       CT.CIDADE_FIM_XMUN || '/' || CT.CIDADE_FIM_UF FIM_PRESTACAO,\n"
    "       CT.PRODUTO_PREDOMINANTE, CT.ICMS_BASE_CALCULO, CT.ICMS_ALIQUOTA,\n"
    "       CT.ICMS_ALIQUOTA_REDUCAO, CT.ICMS_VALOR, CT.VALOR_TOTAL_CARGA,\n"
    "       CT.VALOR_PRESTACAO_SERV_RECEBER,\n"
    "       CT.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_PREST_SERVICO_TOTAL, CT.OBSERVACOES_GERAIS\n"
    "  FROM VELTA_FIS.CTE CT\n"
    " WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI\n"
    "                      WHERE CI.CHAVE = CASE WHEN :manual = 1 THEN 25 ELSE 5 END)\n"
    " ORDER BY CT.NUMERO_DOCUMENTO";

constexpr const char* kSqlDocDacte =
    "SELECT /*9038*/ CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL\n"
    "            THEN 'CHAVE: ' || D.NFE_CHAVE_ACESSO || ' NF ' || SUBSTR(D.NFE_CHAVE_ACESSO, "
    "26, 9)\n"
    "       END DESC_DOC_NFE,\n"
    "       CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL THEN 'NFe' ELSE 'NF' END TP_DOC,\n"
    "       D.SERIE || '/' || D.NUMERO_DOCUMENTO DESC_NF, D.NFE_CHAVE_ACESSO\n"
    "  FROM VELTA_FIS.CTE_DOCUMENTO D\n"
    " WHERE D.ID_CTE = :ID_CTE\n"
    " ORDER BY D.ID_CTE_DOCUMENTO";

// The value components by material, then the tariff: the components' total
// per unit of the cargo measured by weight (kilograms as tonnes) or tonnes.
constexpr const char* kSqlServicoDacte =
    "SELECT /*9038*/ M.NOME_MATERIAL DESCRICAO, SC.VALOR\n"
    "  FROM VELTA_FIS.CTE_SERVICO_COMPONENTE SC\n"
    "  JOIN VELTA_FIS.CTE_COMPONENTE_TRANSPORTE T\n"
    "    ON T.ID_CTE_COMPONENTE_TRANSPORTE = SC.ID_CTE_COMPONENTE_TRANSPORTE\n"
    "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL\n"
    " WHERE SC.ID_CTE = :ID_CTE\n"
    "UNION ALL\n"
    "SELECT 'TARIFA' DESCRICAO,\n"
    "       SUM((SELECT SUM(S2.VALOR) FROM VELTA_FIS.CTE_SERVICO_COMPONENTE S2\n"
    "             WHERE S2.ID_CTE = C.ID_CTE)\n"
    "           / NULLIF(CASE WHEN C.CODIGO_UNIDADE_MEDIDA = '01' THEN C.QUANTIDADE / 1000\n"
    "                         ELSE C.QUANTIDADE END, 0)) VALOR\n"
    "  FROM VELTA_FIS.CTE_CARGA C\n"
    " WHERE C.ID_CTE = :ID_CTE AND C.CODIGO_UNIDADE_MEDIDA IN ('01', '02')";

#undef NUMERO

Image& Logotipo(Band& band, const std::string& nome) {
    return AdicionarLogoRelatorio(band, nome, 0, 30, 18);
}

void PreparaPagina(Report& r) {
    r.PrinterSetup.SetPaper("A4");
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 6.35;
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 6.35;
}

}  // namespace

Label& RotuloConferencia(Band& band, const std::string& nome, const std::string& texto, double left,
                         double top, double width, double tamanho, bool negrito) {
    Label& l = band.Add<Label>(nome);
    l.Caption = texto;
    l.Left = left, l.Top = top, l.Width = width, l.Height = tamanho * 0.5;
    l.Font.size = tamanho;
    l.Font.bold = negrito;
    return l;
}

void CamposConferencia(Band& band, const std::string& pipeline,
                       std::initializer_list<ColunaConferencia> colunas) {
    for (const ColunaConferencia& c : colunas) {
        DBText& t = band.Add<DBText>(std::string("DB_") + c.campo);
        t.DataPipeline = pipeline;
        t.DataField = c.campo;
        t.DisplayFormat = c.formato;
        t.Left = c.left, t.Top = c.top, t.Width = c.width, t.Height = 4;
        t.Font.size = 7;
    }
}

const char* SqlFaturasConferencia() {
    return kSqlDanfeFatura;
}

RelatoriosConferencia::RelatoriosConferencia() {
    Q_DanfeConferencia.SQL().SetText(kSqlDanfe);
    Q_DanfeConferenciaItem.SQL().SetText(kSqlDanfeItem);
    Q_DanfeConferenciaFatura.SQL().SetText(kSqlDanfeFatura);
    Q_DacteConferencia.SQL().SetText(kSqlDacte);
    Q_DocDacte.SQL().SetText(kSqlDocDacte);
    Q_ServicoDacte.SQL().SetText(kSqlServicoDacte);
    Q_DacteConferencia.AfterOpen = [this](db::Dataset& d) { Q_DacteConferenciaAfterOpen(d); };
}

// ---- the NF-e conference copy ----------------------------------------------

void RelatoriosConferencia::ppDetailBand2BeforePrint() {
    Q_DanfeConferenciaItem.Close();
    Q_DanfeConferenciaItem.ParamByName("id_nota_fiscal")
        .SetAsFloat(Q_DanfeConferencia.FieldByName("ID_NOTA_FISCAL").AsFloat());
    Q_DanfeConferenciaItem.Open();
}

void RelatoriosConferencia::ppGroupHeaderBand2BeforePrint() {
    Q_DanfeConferenciaFatura.Close();
    Q_DanfeConferenciaFatura.ParamByName("id_nota_fiscal")
        .SetAsFloat(Q_DanfeConferencia.FieldByName("ID_NOTA_FISCAL").AsFloat());
    Q_DanfeConferenciaFatura.Open();
}

void RelatoriosConferencia::conferenciaNFe(bool imprimir, const std::string& impressora) {
    Q_DanfeConferencia.Close();
    Q_DanfeConferencia.Open();
    if (Q_DanfeConferencia.IsEmpty())
        return;
    // A cancelled invoice shows its copy only with the "cancelled" stamp.
    for (Q_DanfeConferencia.First(); !Q_DanfeConferencia.Eof(); Q_DanfeConferencia.Next())
        if (rtl::Trim(Q_DanfeConferencia.FieldByName("SITUACAO").AsString()) == "C" &&
            Q_DanfeConferencia.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 0) {
            if (!imprimir)
                ui::MessageDlg(
                    "ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!",
                    ui::MsgDlgType::mtWarning, ui::mbOK);
            return;
        }
    Q_DanfeConferencia.First();

    Report Relatorio{"Relatorio"};
    PreparaPagina(Relatorio);
    DBPipeline notas{"Q_DanfeConferencia", Q_DanfeConferencia};
    DBPipeline itens{"Q_DanfeConferenciaItem", Q_DanfeConferenciaItem};
    DBPipeline faturas{"Q_DanfeConferenciaFatura", Q_DanfeConferenciaFatura};
    Relatorio.BindPipeline(notas);
    Relatorio.BindPipeline(itens);
    Relatorio.BindPipeline(faturas);
    Relatorio.DataPipeline = notas.Name();

    Group& grupo = Relatorio.AddGroup("GrupoNota", "ID_NOTA_FISCAL");
    grupo.NewPage = true;
    Band& g = *grupo.Header;
    g.Name = "ppGroupHeaderBand2";
    g.Height = 74;
    Image& ppImage2 = Logotipo(g, "ppImage2");
    Label& titulo1 = RotuloConferencia(g, "lblTitulo1", "Documento", 150, 0, 46, 12, true);
    Label& titulo2 = RotuloConferencia(g, "lblTitulo2", "para", 150, 6, 46, 12, true);
    Label& titulo3 = RotuloConferencia(g, "lblTitulo3", "Conferência", 150, 12, 46, 12, true);
    RotuloConferencia(g, "lblNumero", "Nº", 100, 0, 8, 8, true);
    RotuloConferencia(g, "lblSerie", "Série", 100, 5, 10, 8, true);
    CamposConferencia(g, notas.Name(),
                      {{"RAZAO_EMITENTE", 32, 0, 66},
                       {"ENDERECO_EMITENTE", 32, 5, 66},
                       {"MUNICIPIO_EMITENTE", 32, 10, 66},
                       {"CGC_EMITENTE", 32, 15, 40},
                       {"IE_EMITENTE", 74, 15, 30},
                       {"NUMERO_DOCUMENTO", 110, 0, 38},
                       {"SERIE", 112, 5, 20},
                       {"NATUREZA_OPERACAO", 0, 21, 120},
                       {"DATA_EMISSAO", 150, 21, 40, "dd/mm/yyyy"}});
    RotuloConferencia(g, "lblDestinatario", "DESTINATÁRIO / REMETENTE", 0, 27, 80, 7, true);
    CamposConferencia(g, notas.Name(),
                      {{"NOME_DESTINATARIO", 0, 31, 110},
                       {"CGC_DESTINATARIO", 112, 31, 40},
                       {"IE_DESTINATARIO", 154, 31, 40},
                       {"ENDERECO_DESTINATARIO", 0, 36, 110},
                       {"MUNICIPIO_DESTINATARIO", 112, 36, 80}});
    RotuloConferencia(g, "lblCalculo", "CÁLCULO DO IMPOSTO", 0, 42, 80, 7, true);
    CamposConferencia(g, notas.Name(),
                      {{"BASE_ICMS", 0, 46, 32, "#,##0.00"},
                       {"VALOR_ICMS", 33, 46, 32, "#,##0.00"},
                       {"BASE_ICMS_ST", 66, 46, 32, "#,##0.00"},
                       {"VALOR_ICMS_ST", 99, 46, 32, "#,##0.00"},
                       {"VALOR_PRODUTOS", 132, 46, 32, "#,##0.00"},
                       {"VALOR_FRETE", 0, 51, 32, "#,##0.00"},
                       {"VALOR_DESCONTO", 33, 51, 32, "#,##0.00"},
                       {"VALOR_IPI", 66, 51, 32, "#,##0.00"},
                       {"VALOR_TOTAL", 132, 51, 32, "#,##0.00"}});
    RotuloConferencia(g, "lblTransportador", "TRANSPORTADOR / VOLUMES TRANSPORTADOS", 0, 57, 100, 7,
                      true);
    CamposConferencia(g, notas.Name(),
                      {{"NOME_TRANSPORTADORA", 0, 61, 90},
                       {"PLACA", 92, 61, 20},
                       {"QUANTIDADE_VOLUMES", 114, 61, 18, "0"},
                       {"PESO_BRUTO", 134, 61, 30, "#,##0.000"},
                       {"PESO_LIQUIDO", 166, 61, 30, "#,##0.000"}});
    RotuloConferencia(g, "lblFatura", "FATURA", 0, 68, 40, 7, true);
    g.BeforePrint = [this, &titulo1, &titulo2, &titulo3](Band&) {
        const bool cancelada =
            rtl::Trim(Q_DanfeConferencia.FieldByName("SITUACAO").AsString()) == "C";
        titulo1.Caption = "Documento";
        titulo2.Caption = cancelada ? " " : "para";
        titulo3.Caption = cancelada ? "Cancelado" : "Conferência";
        ppGroupHeaderBand2BeforePrint();
    };
    Band& instalments = Relatorio.AddBand(BandKind::Child, "ppFaturas", 4);
    instalments.ParentBand = g.Name;
    instalments.DataPipeline = faturas.Name();
    CamposConferencia(instalments, faturas.Name(),
                      {{"NDUP", 0, 0, 40},
                       {"DATA_VENCIMENTO", 42, 0, 30, "dd/mm/yyyy"},
                       {"VDUP", 74, 0, 30, "#,##0.00"}});

    Band& detalhe = Relatorio.AddBand(BandKind::Detail, "ppDetailBand2", 6);
    RotuloConferencia(detalhe, "lblProdutos", "DADOS DO PRODUTO/SERVIÇO", 0, 1, 80, 7, true);
    detalhe.BeforePrint = [this](Band&) { ppDetailBand2BeforePrint(); };
    Band& item = Relatorio.AddBand(BandKind::Child, "ppItens", 4);
    item.ParentBand = detalhe.Name;
    item.DataPipeline = itens.Name();
    CamposConferencia(item, itens.Name(),
                      {{"CODIGO_PRODUTO", 0, 0, 14},
                       {"DESCRICAO", 15, 0, 56},
                       {"NCM", 72, 0, 14},
                       {"CST_ICMS", 87, 0, 7},
                       {"CFOP", 95, 0, 8},
                       {"UNIDADE_MEDIDA", 104, 0, 8},
                       {"QUANTIDADE", 113, 0, 16, "#,##0.0000"},
                       {"VALOR_UNITARIO", 130, 0, 16, "#,##0.0000"},
                       {"TOTAL_ITEM", 147, 0, 16, "#,##0.00"},
                       {"VALOR_ICMS", 164, 0, 12, "#,##0.00"},
                       {"ALIQUOTA_ICMS", 177, 0, 8, "#,##0.00"},
                       {"ALIQUOTA_IPI", 186, 0, 8, "#,##0.00"}});

    Band& rodape = *grupo.Footer;
    rodape.Height = 22;
    RotuloConferencia(rodape, "lblDadosAdicionais", "DADOS ADICIONAIS", 0, 2, 60, 7, true);
    DBMemo& complementares = rodape.Add<DBMemo>("DB_INFORMACOES_COMPLEMENTARES");
    complementares.DataPipeline = notas.Name();
    complementares.DataField = "INFORMACOES_COMPLEMENTARES";
    complementares.Left = 0, complementares.Top = 7, complementares.Width = 196;
    complementares.Height = 12;
    complementares.Font.size = 7;
    complementares.WordWrap = true;

    CarregarLogoRelatorio(ppImage2);
    if (imprimir) {
        Relatorio.DeviceType = "Printer";
        Relatorio.ShowPrintDialog = false;
        Relatorio.PrinterName = impressora;
        Relatorio.Print();
    } else {
        VisualizaRelatorio(Relatorio);
    }
}

// ---- the CT-e conference copy and the RCT ---------------------------------

void RelatoriosConferencia::Q_DacteConferenciaAfterOpen(db::Dataset& DataSet) {
    for (const char* campo : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO",
                              "ICMS_VALOR", "VALOR_TOTAL_CARGA", "CTESUB_VALOR_DOCUMENTO",
                              "VALOR_PRESTACAO_SERV_RECEBER", "VALOR_PREST_SERVICO_TOTAL"})
        if (db::Field* f = DataSet.FindField(campo))
            f->SetDisplayFormat("#,0.00");
}

void RelatoriosConferencia::ppHeaderBand1BeforePrint() {
    const double id = Q_DacteConferencia.FieldByName("ID_CTE").AsFloat();
    for (db::Query* q : {&Q_DocDacte, &Q_ServicoDacte}) {
        q->Close();
        q->ParamByName("ID_CTE").SetAsFloat(id);
        q->Open();
    }
    ++paginaDacte;
}

void RelatoriosConferencia::conferenciaCTe(int manual,
                                           const std::function<void(bool)>& habilitarBotoes) {
    Q_DacteConferencia.Close();
    Q_DacteConferencia.ParamByName("manual").SetAsInteger(manual);
    Q_DacteConferencia.Open();
    if (Q_DacteConferencia.IsEmpty())
        return;
    struct Habilita {
        const std::function<void(bool)>& f;
        ~Habilita() {
            if (f)
                f(true);
        }
    } habilita{habilitarBotoes};
    if (habilitarBotoes)
        habilitarBotoes(false);
    paginaDacte = 0;

    Report r{manual == 1 ? "ppRCT" : "DacteConferencia"};
    PreparaPagina(r);
    DBPipeline ctes{"Q_DacteConferencia", Q_DacteConferencia};
    DBPipeline documentos{"Q_DocDacte", Q_DocDacte};
    DBPipeline servicos{"Q_ServicoDacte", Q_ServicoDacte};
    r.BindPipeline(ctes);
    r.BindPipeline(documentos);
    r.BindPipeline(servicos);
    r.DataPipeline = ctes.Name();

    // Each run of the report (the preview may lay it out again) counts from 1.
    Band& inicio = r.AddBand(BandKind::Title, "ppInicio", 0);
    inicio.BeforePrint = [this](Band&) { paginaDacte = 0; };
    Group& grupo = r.AddGroup("GrupoCTe", "ID_CTE");
    grupo.NewPage = true;
    Band& h = *grupo.Header;
    h.Name = "ppHeaderBand1";
    h.Height = 76;
    Image& logo = Logotipo(h, manual == 1 ? "ppImage4" : "ppImageDacte");
    RotuloConferencia(h, "lblTitulo",
                      manual == 1 ? "RCT - Recibo de Conhecimento de Transporte"
                                  : "DACTE - Documento para Conferência",
                      32, 0, 130, 11, true);
    Label& pagina = RotuloConferencia(h, "ppLabelPagina", "", 170, 0, 26, 7);
    RotuloConferencia(h, "lblNumero", "Nº", 32, 7, 8, 8, true);
    RotuloConferencia(h, "lblParte", "REMETENTE / DESTINATÁRIO / TOMADOR", 0, 26, 100, 7, true);
    RotuloConferencia(h, "lblValores", "VALORES", 0, 47, 100, 7, true);
    RotuloConferencia(h, "lblComponentes", "COMPONENTES DO VALOR DA PRESTAÇÃO", 0, 64, 100, 7,
                      true);
    CamposConferencia(h, ctes.Name(),
                      {{"NUMERO_DOCUMENTO", 40, 7, 30},
                       {"SERIE", 72, 7, 12},
                       {"DATA_EMISSAO", 86, 7, 30, "dd/mm/yyyy"},
                       {"EMITENTE_RAZAO_SOCIAL", 32, 12, 130},
                       {"NATUREZA", 32, 17, 130},
                       {"INICIO_PRESTACAO", 0, 21, 90},
                       {"FIM_PRESTACAO", 100, 21, 90},
                       {"REMETENTE_RAZAO_SOCIAL", 0, 30, 96},
                       {"DESTINATARIO_RAZAO_SOCIAL", 98, 30, 96},
                       {"EXPEDIDOR_RAZAO_SOCIAL", 0, 35, 96},
                       {"RECEBEDOR_RAZAO_SOCIAL", 98, 35, 96},
                       {"TOMADOR_RAZAO_SOCIAL", 0, 40, 96},
                       {"PRODUTO_PREDOMINANTE", 98, 40, 96},
                       {"ICMS_BASE_CALCULO", 0, 51, 30},
                       {"ICMS_ALIQUOTA", 32, 51, 20},
                       {"ICMS_ALIQUOTA_REDUCAO", 54, 51, 20},
                       {"ICMS_VALOR", 76, 51, 30},
                       {"VALOR_TOTAL_CARGA", 108, 51, 30},
                       {"VALOR_PREST_SERVICO_TOTAL", 140, 51, 26},
                       {"VALOR_PRESTACAO_SERV_RECEBER", 168, 51, 26}});
    DBMemo& obs = h.Add<DBMemo>("DB_OBSERVACOES_GERAIS");
    obs.DataPipeline = ctes.Name();
    obs.DataField = "OBSERVACOES_GERAIS";
    obs.Left = 0, obs.Top = 56, obs.Width = 196, obs.Height = 7;
    obs.Font.size = 7;
    obs.WordWrap = true;
    h.BeforePrint = [this, &pagina](Band&) {
        ppHeaderBand1BeforePrint();
        pagina.Caption = "1/" + std::to_string(paginaDacte);
    };
    Band& componentes = r.AddBand(BandKind::Child, "ppServicos", 4);
    componentes.ParentBand = h.Name;
    componentes.DataPipeline = servicos.Name();
    CamposConferencia(componentes, servicos.Name(),
                      {{"DESCRICAO", 0, 0, 80}, {"VALOR", 82, 0, 30, "#,##0.00"}});

    Band& d = r.AddBand(BandKind::Detail, "ppDocumentosTitulo", 6);
    RotuloConferencia(d, "lblDocumentos", "DOCUMENTOS ORIGINÁRIOS", 0, 1, 80, 7, true);
    Band& documento = r.AddBand(BandKind::Child, "ppDetailBand6", 4);
    documento.ParentBand = d.Name;
    documento.DataPipeline = documentos.Name();
    CamposConferencia(documento, documentos.Name(),
                      {{"TP_DOC", 0, 0, 10}, {"DESC_DOC_NFE", 12, 0, 150}, {"DESC_NF", 12, 0, 60}});
    // A document with an NF-e key shows the key; a paper one its series and number.
    documento.BeforePrint = [this](Band& b) {
        const bool chave =
            !rtl::Trim(Q_DocDacte.FieldByName("NFE_CHAVE_ACESSO").AsString()).empty();
        b.Find("DB_DESC_DOC_NFE")->Visible = chave;
        b.Find("DB_DESC_NF")->Visible = !chave;
    };

    CarregarLogoRelatorio(logo);
    VisualizaRelatorio(r);
}
