#include "edoc/common/ConferenciaNFSe.h"

#include <string>

#include "edoc/common/ConferenciaConsoles.h"
#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::report;

namespace {

constexpr const char* kSqlNFSe =
    "SELECT /*9038*/ NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DATA_EMISSAO,\n"
    "       NF.CHAVE_ACESSO, NF.SITUACAO, NVL(NF.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA,\n"
    "       E.RAZAO_SOCIAL EMITENTE_NOME,\n"
    "       E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO EMITENTE_ENDERECO,\n"
    "       E.CIDADE || ' - ' || E.UF EMITENTE_CIDADE, E.CGC EMITENTE_CNPJ,\n"
    "       E.TELEFONE EMITENTE_TELEFONE, E.INSCRICAO_ESTADUAL EMITENTE_IE,\n"
    "       E.INSCRICAO_MUNICIPAL EMITENTE_IM, E.EMAIL_FINANCEIRO EMITENTE_EMAIL,\n"
    "       NS.CODIGO_ATIVIDADE_SERVICO CODIGO_ATIVIDADE,\n"
    "       C.RAZAO_SOCIAL TOMADOR_NOME, C.CGC TOMADOR_CNPJ,\n"
    "       C.INSCRICAO_ESTADUAL TOMADOR_IE, C.CEP || ' - ' || C.ENDERECO || ', ' || C.NUMERO\n"
    "         TOMADOR_ENDERECO, C.BAIRRO TOMADOR_BAIRRO, C.CIDADE TOMADOR_CIDADE,\n"
    "       C.UF TOMADOR_UF, NVL(C.ENDERECO_COBRANCA, C.ENDERECO) TOMADOR_COBRANCA,\n"
    "       NS.OBSERVACOES_CORPO OBSERVACAO,\n"
    "       NVL(S.VALOR_TOTAL, 0) TOTAL_SERVICOS, NVL(S.VALOR_ISS, 0) VALOR_ISS,\n"
    "       S.ALIQUOTA_ISSQN, NVL(S.VALOR_TOTAL, 0) TOTAL_LIQUIDO, 0 TOTAL_DEDUCOES,\n"
    "       NVL(S.VALOR_TOTAL, 0) TOTAL_NOTA,\n"
    "       TRIM(VELTA.EXTENSO(NVL(S.VALOR_TOTAL, 0))) TOTAL_EXTENSO\n"
    "  FROM VELTA_NFE.NOTA_FISCAL NF\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  LEFT JOIN (SELECT I.SEQUENCIAL_NOTA_SAIDA, SUM(NVL(I.VALOR_TOTAL, 0)) VALOR_TOTAL,\n"
    "                    SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.ALIQUOTA_ISSQN, 0) / 100, 2))\n"
    "                      VALOR_ISS, MAX(I.ALIQUOTA_ISSQN) ALIQUOTA_ISSQN\n"
    "               FROM VELTA_MAT.ITEM_NOTA_SERVICO I\n"
    "              GROUP BY I.SEQUENCIAL_NOTA_SAIDA) S\n"
    "    ON S.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE NF.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 5)\n"
    " ORDER BY NF.ID_NOTA_FISCAL";

constexpr const char* kSqlItensNFSe =
    "SELECT /*9038*/ I.DESCRICAO, I.QUANTIDADE, I.UNIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL\n"
    "  FROM VELTA_MAT.ITEM_NOTA_SERVICO I\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE NS.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    " ORDER BY I.SEQUENCIA, I.ID_ITEM_NOTA_SERVICO";

void Reabre(db::Query& detalhe, db::Query& nota) {
    ReabrirDetalhe(detalhe, "id_nota_fiscal", nota.FieldByName("ID_NOTA_FISCAL").Value());
}

}  // namespace

RelatorioConferenciaNFSe::RelatorioConferenciaNFSe() {
    Q_DanfeConferenciaNFSe.SQL().SetText(kSqlNFSe);
    Q_DanfeConferenciaItem.SQL().SetText(kSqlItensNFSe);
    Q_DanfeConferenciaFatura.SQL().SetText(SqlFaturasConferencia());
}

void RelatorioConferenciaNFSe::ppGroupHeaderBand9BeforePrint() {
    Reabre(Q_DanfeConferenciaFatura, Q_DanfeConferenciaNFSe);
}

void RelatorioConferenciaNFSe::ppDetailBand19BeforePrint() {
    Reabre(Q_DanfeConferenciaItem, Q_DanfeConferenciaNFSe);
}

void RelatorioConferenciaNFSe::visualizar(bool ultimaComTarja,
                                          const std::function<void(bool)>& habilitarBotoes) {
    db::Query& notas = Q_DanfeConferenciaNFSe;
    notas.Close();
    notas.Open();
    if (notas.IsEmpty())
        return;
    if (!ultimaComTarja)
        for (notas.First(); !notas.Eof(); notas.Next())
            if (rtl::Trim(notas.FieldByName("SITUACAO").AsString()) == "C") {
                ui::MessageDlg(
                    "ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!",
                    ui::MsgDlgType::mtWarning, ui::mbOK);
                return;
            }
    notas.First();

    Report RelatorioNFSe{"RelatorioNFSe"};
    RelatorioNFSe.PrinterSetup.SetPaper("A4");
    RelatorioNFSe.PrinterSetup.MarginLeft = RelatorioNFSe.PrinterSetup.MarginRight = 6.35;
    RelatorioNFSe.PrinterSetup.MarginTop = RelatorioNFSe.PrinterSetup.MarginBottom = 6.35;
    DBPipeline pNotas{"Q_DanfeConferenciaNFSe", notas};
    DBPipeline pItens{"Q_DanfeConferenciaItem", Q_DanfeConferenciaItem};
    DBPipeline pFaturas{"Q_DanfeConferenciaFatura", Q_DanfeConferenciaFatura};
    RelatorioNFSe.BindPipeline(pNotas);
    RelatorioNFSe.BindPipeline(pItens);
    RelatorioNFSe.BindPipeline(pFaturas);
    RelatorioNFSe.DataPipeline = pNotas.Name();

    Group& grupo = RelatorioNFSe.AddGroup("GrupoNFSe", "ID_NOTA_FISCAL");
    grupo.NewPage = true;
    Band& g = *grupo.Header;
    g.Name = "ppGroupHeaderBand9";
    g.Height = 92;
    Image& ppImage5 = AdicionarLogoRelatorio(g, "ppImage5", 0, 30, 18);
    RotuloConferencia(
        g, "lblPrefeitura",
        "PREFEITURA MUNICIPAL DE BIRIGUI - Nota Fiscal de Serviços Eletrônicos - NFS-e", 32, 0, 164,
        9, true);
    RotuloConferencia(g, "lblEnderecoPrefeitura", "Birigui - SP", 32, 5, 164);
    CamposConferencia(g, pNotas.Name(),
                      {{"EMITENTE_NOME", 32, 11, 110},
                       {"EMITENTE_ENDERECO", 32, 15, 110},
                       {"EMITENTE_CIDADE", 32, 19, 60},
                       {"EMITENTE_CNPJ", 32, 23, 40},
                       {"EMITENTE_TELEFONE", 74, 23, 30},
                       {"EMITENTE_IE", 32, 27, 40},
                       {"EMITENTE_IM", 74, 27, 30},
                       {"EMITENTE_EMAIL", 32, 31, 70},
                       {"CODIGO_ATIVIDADE", 104, 31, 30}});
    RotuloConferencia(g, "lblNumeroRPS", "Número RPS:", 146, 11, 24);
    RotuloConferencia(g, "lblNumeroNota", "Número Nota Fiscal:", 146, 15, 24);
    RotuloConferencia(g, "lblDataEmissao", "Data Emissão:", 146, 19, 24);
    RotuloConferencia(g, "lblChave", "Chave:", 146, 23, 24);
    CamposConferencia(g, pNotas.Name(),
                      {{"SERIE", 172, 11, 8},
                       {"NUMERO_DOCUMENTO", 182, 15, 14},
                       {"DATA_EMISSAO", 172, 19, 24, "dd/mm/yyyy"},
                       {"CHAVE_ACESSO", 146, 27, 50}});
    RotuloConferencia(g, "lblTomador", "Dados do Tomador de Serviço", 0, 37, 80, 8, true);
    CamposConferencia(g, pNotas.Name(),
                      {{"TOMADOR_NOME", 0, 42, 110},
                       {"TOMADOR_CNPJ", 112, 42, 40},
                       {"TOMADOR_IE", 154, 42, 40},
                       {"TOMADOR_ENDERECO", 0, 46, 110},
                       {"TOMADOR_BAIRRO", 112, 46, 40},
                       {"TOMADOR_CIDADE", 0, 50, 80},
                       {"TOMADOR_UF", 82, 50, 10},
                       {"TOMADOR_COBRANCA", 94, 50, 100}});
    RotuloConferencia(g, "lblFaturaNro", "Fatura Nro", 0, 56, 40, 7, true);
    RotuloConferencia(g, "lblVencimento", "Vencimento", 42, 56, 30, 7, true);
    RotuloConferencia(g, "lblValorFatura", "Valor R$", 74, 56, 30, 7, true);
    g.BeforePrint = [this](Band&) { ppGroupHeaderBand9BeforePrint(); };
    Band& faturas = RelatorioNFSe.AddBand(BandKind::Child, "ppFaturasNFSe", 4);
    faturas.ParentBand = g.Name;
    faturas.DataPipeline = pFaturas.Name();
    CamposConferencia(faturas, pFaturas.Name(),
                      {{"NDUP", 0, 0, 40},
                       {"DATA_VENCIMENTO", 42, 0, 30, "dd/mm/yyyy"},
                       {"VDUP", 74, 0, 30, "#,##0.00"}});

    Band& detalhe = RelatorioNFSe.AddBand(BandKind::Detail, "ppDetailBand19", 12);
    CamposConferencia(detalhe, pNotas.Name(), {{"TOTAL_EXTENSO", 0, 0, 196}});
    RotuloConferencia(detalhe, "lblDiscriminacao", "Discriminação dos Serviços", 0, 6, 80, 8, true);
    detalhe.BeforePrint = [this](Band&) { ppDetailBand19BeforePrint(); };
    Band& itens = RelatorioNFSe.AddBand(BandKind::Child, "ppItensNFSe", 4);
    itens.ParentBand = detalhe.Name;
    itens.DataPipeline = pItens.Name();
    CamposConferencia(itens, pItens.Name(),
                      {{"DESCRICAO", 0, 0, 110},
                       {"QUANTIDADE", 112, 0, 18, "#,##0.00"},
                       {"UNIDADE", 132, 0, 12},
                       {"VALOR_UNITARIO", 146, 0, 24, "#,##0.00"},
                       {"VALOR_TOTAL", 172, 0, 24, "#,##0.00"}});

    Band& rodape = *grupo.Footer;
    rodape.Height = 40;
    RotuloConferencia(rodape, "lblTributos", "Valor Aprox. Tributos: R$", 0, 1, 50);
    RotuloConferencia(rodape, "lblRetencoes",
                      "INSS          IRRF          PIS          COFINS          CSLL", 0, 6, 120);
    RotuloConferencia(rodape, "lblTotalServicos", "Total dos Serviços", 0, 12, 40);
    RotuloConferencia(rodape, "lblTotalDeducoes", "Total de Deduções", 50, 12, 40);
    RotuloConferencia(rodape, "lblTotalLiquido", "Total Líquido", 100, 12, 40);
    RotuloConferencia(rodape, "lblIss", "ISS SEM RETENÇÃO", 150, 12, 46);
    CamposConferencia(rodape, pNotas.Name(),
                      {{"TOTAL_SERVICOS", 0, 16, 40, "#,##0.00"},
                       {"TOTAL_DEDUCOES", 50, 16, 40, "#,##0.00"},
                       {"TOTAL_LIQUIDO", 100, 16, 40, "#,##0.00"},
                       {"ALIQUOTA_ISSQN", 150, 16, 20, "#,##0.00"},
                       {"VALOR_ISS", 172, 16, 24, "#,##0.00"}});
    RotuloConferencia(rodape, "lblTotalNota", "Total da Nota", 0, 22, 40, 8, true);
    CamposConferencia(rodape, pNotas.Name(), {{"TOTAL_NOTA", 42, 22, 40, "#,##0.00"}});
    RotuloConferencia(rodape, "lblObservacao", "Observação:", 0, 28, 30, 7, true);
    CamposConferencia(rodape, pNotas.Name(), {{"OBSERVACAO", 32, 28, 164}});

    CarregarLogoRelatorio(ppImage5);
    habilitarBotoes(false);
    struct Reabilita {
        const std::function<void(bool)>& habilitar;
        ~Reabilita() { habilitar(true); }
    } reabilita{habilitarBotoes};
    VisualizaRelatorio(RelatorioNFSe);
}
