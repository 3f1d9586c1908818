#include "edoc/kit/freight/U_eDoc_Nativo_Abastecimento.h"

#include "edoc/common/AbastecimentoConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::report;

namespace {

constexpr const char* kPipeline = "Q_CTE_Viagem_Abastecimento";

const char* const kSql =
    "SELECT /*PRG#9038*/ EI.NOME EMITENTE_NOME, EI.CPF_CNPJ EMITENTE_CNPJ,\n"
    "       EI.RG_INSCRICAO EMITENTE_INSCRICAO, EI.ENDERECO EMITENTE_ENDERECO,\n"
    "       EI.NUMERO EMITENTE_NUMERO, EI.BAIRRO EMITENTE_BAIRRO, EI.CIDADE EMITENTE_CIDADE,\n"
    "       EI.UF EMITENTE_UF, EI.TELEFONE EMITENTE_FONE, EI.TIPO_PESSOA EMITENTE_TIPO_PESSOA,\n"
    "       FO.RAZAO_SOCIAL FORNECEDOR_NOME, EF.CIDADE FORNECEDOR_CIDADE, EF.UF FORNECEDOR_UF,\n"
    "       EQ.PLACA, MO.NOME MOTORISTA_NOME, VELTA.FORMATA_CNPJ(MO.CPF) MOTORISTA_CPF,\n"
    "       A.CODIGO_ORDEM_ABASTECIMENTO,\n"
    "       CASE WHEN NVL(A.COMPLETAR_TANQUE, 0) = 1 THEN 'COMPLETAR O TANQUE'\n"
    "            ELSE TRIM(TO_CHAR(A.QUANTIDADE)) || ' LITROS' END QUANTIDADE,\n"
    "       MT.NOME_MATERIAL COMBUSTIVEL, GE.NOME GERENTE,\n"
    "       'CNPJ: ' || VELTA.FORMATA_CNPJ(EI.CPF_CNPJ) || ' ' || 'Insc. Estadual: ' ||\n"
    "         EI.RG_INSCRICAO P_CNPJ_INSCRICAO_EMITENTE,\n"
    "       EI.ENDERECO || ', ' || EI.NUMERO || ' - ' || EI.BAIRRO || ' - ' || EI.CIDADE ||\n"
    "         ' - ' || EI.UF P_ENDERECO_EMITENTE,\n"
    "       'Fone: ' || EI.TELEFONE P_FONE_EMITENTE,\n"
    "       EF.CIDADE || ' - ' || EF.UF CIDADE_UF_FORNECEDOR,\n"
    "       MOD(ROW_NUMBER() OVER (ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO,\n"
    "                                       A.ID_CTE_VIAGEM_ABASTECIMENTO), 2) PAG_PAR_IMPAR,\n"
    "       'CPF: ' || VELTA.FORMATA_CNPJ(MO.CPF) DESC_CPF_MOTORISTA,\n"
    "       'Motorista: ' || MO.NOME DESC_NOME_MOTORISTA, TRUNC(SYSDATE) DATA\n"
    "  FROM VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
    "  JOIN VELTA_FIS.CTE_VIAGEM VG ON VG.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM\n"
    "  LEFT JOIN VELTA_VEN.ENTIDADE EI ON EI.ID_ENTIDADE = VG.ID_EMITENTE\n"
    "  LEFT JOIN VELTA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN VELTA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = FO.ID_ENTIDADE\n"
    "  LEFT JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = VG.CODIGO_VEICULO_1\n"
    "  LEFT JOIN VELTA_MAT.MATERIAL MT ON MT.CODIGO_MATERIAL = EQ.CODIGO_MATERIAL\n"
    "  LEFT JOIN VELTA_FIS.CTE_VIAGEM_MOTORISTA MO\n"
    "    ON MO.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(M2.ID_CTE_VIAGEM_MOTORISTA)\n"
    "                                       FROM VELTA_FIS.CTE_VIAGEM_MOTORISTA M2\n"
    "                                      WHERE M2.ID_CTE_VIAGEM = VG.ID_CTE_VIAGEM)\n"
    "  LEFT JOIN VELTA_RH.FUNCIONARIO GE ON GE.CODIGO_FUNCIONARIO = A.CODIGO_FUNCIONARIO_GERENTE\n"
    " WHERE A.ID_CTE_VIAGEM IN (SELECT VP.ID_CTE_VIAGEM\n"
    "                             FROM VELTA_FIS.CTE CT\n"
    "                             JOIN VELTA_FIS.CTE_VIAGEM_PEDIDO VP\n"
    "                               ON VP.ID_CTE = CT.ID_CTE\n"
    "                               OR VP.ID_CTE_VIAGEM_PEDIDO = CT.ID_CTE_VIAGEM_PEDIDO\n"
    "                             LEFT JOIN VELTA_FIS.CATEGORIA_CTE CC\n"
    "                               ON CC.ID_CATEGORIA_CTE = CT.ID_CATEGORIA_CTE\n"
    "                            WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI\n"
    "                                                 WHERE CI.CHAVE = 5)\n"
    "                              AND NVL(CC.DOCUMENTO_MANUAL, 0) = 0)\n"
    "   AND A.DATA_CANCELAMENTO IS NULL AND A.USUARIO_CANCELAMENTO IS NULL\n"
    "   AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
    " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO, A.ID_CTE_VIAGEM_ABASTECIMENTO";

Label& Rotulo(Band& band, const std::string& nome, const std::string& texto, double left,
              double top, double width, bool negrito = false) {
    return PlaceLabel(band, nome, texto, left, top, width, 5, 9, negrito);
}

DBText& Campo(Band& band, const std::string& campo, double left, double top, double width,
              const std::string& formato = {}) {
    return PlaceField(band, "DB_" + campo, kPipeline, campo, left, top, width, 5, 9, formato);
}

}  // namespace

TAbastecimentoViagem::TAbastecimentoViagem() {
    Q_CTE_Viagem_Abastecimento.SQL().SetText(kSql);
    pipeline_ = std::make_unique<DBPipeline>(kPipeline, Q_CTE_Viagem_Abastecimento);
    ppRViagemAbastecimento.BindPipeline(*pipeline_);
    ppRViagemAbastecimento.DataPipeline = kPipeline;
    Montar();
}

TAbastecimentoViagem::~TAbastecimentoViagem() = default;

void TAbastecimentoViagem::Montar() {
    Report& r = ppRViagemAbastecimento;
    r.PrinterSetup.SetPaper("A4");
    // Two orders a page, the divider under the first.
    Band& b = r.AddBand(BandKind::Detail, "ppDetailBand12", 138);
    AdicionarLogoRelatorio(b, "ppImage1", 0, 35, 18);
    Campo(b, "EMITENTE_NOME", 40, 0, 150).Font.bold = true;
    Campo(b, "P_CNPJ_INSCRICAO_EMITENTE", 40, 6, 150);
    Campo(b, "P_ENDERECO_EMITENTE", 40, 11, 150);
    Campo(b, "P_FONE_EMITENTE", 40, 16, 150);
    Rotulo(b, "lblTitulo", "ORDEM DE ABASTECIMENTO", 0, 26, 120, true).Font.size = 12;
    Rotulo(b, "lblOrdem", "Nº", 140, 26, 8, true);
    Campo(b, "CODIGO_ORDEM_ABASTECIMENTO", 148, 26, 42).Font.bold = true;
    Rotulo(b, "lblFornecedor", "Fornecedor:", 0, 36, 25, true);
    Campo(b, "FORNECEDOR_NOME", 25, 36, 110);
    Campo(b, "CIDADE_UF_FORNECEDOR", 140, 36, 50);
    Rotulo(b, "lblPlaca", "Placa:", 0, 44, 25, true);
    Campo(b, "PLACA", 25, 44, 40);
    Rotulo(b, "lblCombustivel", "Combustível:", 70, 44, 25, true);
    Campo(b, "COMBUSTIVEL", 95, 44, 95);
    Rotulo(b, "lblQuantidade", "Quantidade:", 0, 52, 25, true);
    Campo(b, "QUANTIDADE", 25, 52, 80);
    Campo(b, "DESC_NOME_MOTORISTA", 0, 60, 110);
    Campo(b, "DESC_CPF_MOTORISTA", 110, 60, 80);
    Rotulo(b, "lblData", "Data:", 0, 68, 25, true);
    Campo(b, "DATA", 25, 68, 40, "dd/mm/yyyy");
    Rotulo(b, "lblAssinatura", "_______________________________", 0, 90, 90);
    Campo(b, "GERENTE", 0, 96, 90);
    Rotulo(b, "lblGerente", "Gerente", 0, 101, 90);
    Line& divisoria = b.Add<Line>("ppLinhaDivisoria");
    divisoria.Left = 0;
    divisoria.Top = 130;
    divisoria.Width = 190;
    divisoria.Height = 1;
    b.BeforePrint = [this](Band& band) { ppDetailBand12BeforePrint(band); };
    r.BeforePrint = [this](Report& rep) { ppRViagemAbastecimentoBeforePrint(rep); };
}

void TAbastecimentoViagem::ppRViagemAbastecimentoBeforePrint(Report& Sender) {
    (void)Sender;
    CarregarLogoRelatorio(ppRViagemAbastecimento.ElementNamed<Image>("ppImage1"));
}

void TAbastecimentoViagem::ppDetailBand12BeforePrint(Band& Sender) {
    (void)Sender;
    ppRViagemAbastecimento.FindElement("ppLinhaDivisoria")->Visible =
        Q_CTE_Viagem_Abastecimento.FieldByName("PAG_PAR_IMPAR").AsInteger() == 1;
}

// ---- the console's entry -----------------------------------------------------

TAbastecimentoViagem& TF_eDoc_Nativo::abastecimentoViagem() {
    if (!abastecimentoViagem_)
        abastecimentoViagem_ = std::make_shared<TAbastecimentoViagem>();
    return *abastecimentoViagem_;
}

void TF_eDoc_Nativo::previewAbastecimentoViagem(bool p_imprimir) {
    ImprimirAbastecimentoViagem(
        abastecimentoViagem(), [this]() -> db::Query& { return *selecionarCTe(); }, p_imprimir,
        [this](bool h) { habilitarBotoesEdoc(h, false); });
}
