// The conference reports of the electronic-document consoles: the NF-e's DANFE-like check copy
// (`Relatorio`, one group per invoice of key 5 with its instalments and
// items) and the CT-e's (`DacteConferencia` over key 5, the RCT of the
// manual CT-e over key 25, with the documents and the value components);
// their queries and band handlers.

#include <algorithm>
#include <string>
#include <vector>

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

// One party of the CT-e as the conference copy shows it: name, address,
// city, CEP, CNPJ/CPF, state registration, state, country and phone.
struct ParteDacte {
    const char* prefixo;    // the CT-e's columns (REMETENTE, ...)
    const char* endereco;   // its street column
    const char* ie;         // its state-registration column
    const char* fone;       // its phone column
    const char* documento;  // its CNPJ/CPF expression
};

constexpr ParteDacte kPartesDacte[] = {
    // Sender and recipient: CNPJ or CPF by the entity's type ("J" legal entity).
    {"REMETENTE", "LOGRADOURO", "INSCRICAO_ESTADUAL", "FONE",
     "CASE WHEN ER.TIPO_PESSOA = 'J' THEN CT.REMETENTE_CNPJ\n"
     "            WHEN ER.TIPO_PESSOA IS NOT NULL THEN CT.REMETENTE_CPF\n"
     "            ELSE NVL(CT.REMETENTE_CNPJ, CT.REMETENTE_CPF) END"},
    {"DESTINATARIO", "LOGRADOURO", "INSCRI_ESTADUAL", "FONE",
     "CASE WHEN ED.TIPO_PESSOA = 'J' THEN CT.DESTINATARIO_CNPJ\n"
     "            WHEN ED.TIPO_PESSOA IS NOT NULL THEN CT.DESTINATARIO_CPF\n"
     "            ELSE NVL(CT.DESTINATARIO_CNPJ, CT.DESTINATARIO_CPF) END"},
    {"EXPEDIDOR", "ENDERECO", "INSCRICAO_ESTADUAL", "FONE",
     "NVL(CT.EXPEDIDOR_CNPJ, CT.EXPEDIDOR_CPF)"},
    {"RECEBEDOR", "ENDERECO", "INSCRICAO_ESTADUAL", "FONE",
     "NVL(CT.RECEBEDOR_CNPJ, CT.RECEBEDOR_CPF)"},
    {"TOMADOR", "LOGRADOURO", "INSCRICAO_ESTADUAL", "TELEFONE",
     "NVL(CT.TOMADOR_CNPJ, CT.TOMADOR_CPF)"},
};

// The columns of one party, each an expression over the CT-e's own.
struct ColunasParte {
    std::string nome, endereco, cidade, cep, documento, ie, uf, pais, fone;
};

ColunasParte ColunasParteDacte(const ParteDacte& p) {
    const std::string c = std::string("CT.") + p.prefixo + "_";
    return {c + "RAZAO_SOCIAL",
            "TRIM(" + c + p.endereco + " || ', ' || " + c + "NUMERO || ' - ' || " + c + "BAIRRO)",
            c + "CIDADE",
            c + "CEP",
            p.documento,
            c + p.ie,
            c + "UF",
            c + "PAIS",
            c + p.fone};
}

std::string SqlDacte() {
    std::string sql =
        "SELECT /*9038*/ CT.ID_CTE, CT.NUMERO_DOCUMENTO, CT.SERIE, CT.CHAVE_ACESSO, CT.SITUACAO,\n"
        "       NVL(CT.MODELO_DOCUMENTO_FISCAL, '57') MODELO, CT.DATA_EMISSAO,\n"
        "       CT.CFOP || ' - ' || CT.CFOP_DESCRICAO NATUREZA,\n"
        "       CASE CT.TIPO_CTE WHEN 0 THEN 'CT-e Normal' WHEN 1 THEN 'Complemento de Valores'\n"
        "                        WHEN 2 THEN 'Anulação de Valores' WHEN 3 THEN 'Substitutivo'\n"
        "       END TIPO_CTE_DESCRICAO,\n"
        "       CASE CT.TIPO_SERVICO WHEN 0 THEN 'Normal' WHEN 1 THEN 'Subcontratação'\n"
        "                            WHEN 2 THEN 'Redespacho'\n"
        "                            WHEN 3 THEN 'Redespacho Intermediário'\n"
        "                            WHEN 4 THEN 'Vinculado ao Multimodal'\n"
        "       END TIPO_SERVICO_DESCRICAO,\n"
        // The taker named by its code as the CT-e's text reads it.
        "       CASE CT.TOMADOR_PAPEL WHEN 0 THEN 'Remetente' WHEN 1 THEN 'Expedidor'\n"
        "                             WHEN 2 THEN 'Recebedor' WHEN 3 THEN 'Destinatário'\n"
        "                             WHEN 4 THEN 'Outros' END TOMADOR_DESCRICAO,\n"
        "       CASE CT.FORMA_PAGAMENTO WHEN 0 THEN 'PAGO' WHEN 1 THEN 'A PAGAR'\n"
        "                               ELSE 'OUTROS' END FORMA_PAGAMENTO_DESCRICAO,\n"
        "       CASE WHEN CT.NUMERO_PROTOCOLO IS NOT NULL THEN CT.NUMERO_PROTOCOLO || ' - ' ||\n"
        "            TO_CHAR(CT.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') END PROTOCOLO,\n"
        "       CASE WHEN CT.NUMERO_PROTOCOLO_CANCELAMENTO IS NOT NULL\n"
        "            THEN CT.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' ||\n"
        "            TO_CHAR(CT.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') END\n"
        "         PROTOCOLO_CANCELAMENTO,\n"
        "       CT.CIDADE_INI_XMUN || ' - ' || CT.CIDADE_INI_UF INICIO_PRESTACAO,\n"
        "       CT.CIDADE_FIM_XMUN || ' - ' || CT.CIDADE_FIM_UF FIM_PRESTACAO,\n"
        "       CT.EMITENTE_RAZAO_SOCIAL,\n"
        "       CT.EMITENTE_LOGRADOURO || ',' || CT.EMITENTE_BAIRRO || ', ' || CT.EMITENTE_CIDADE "
        "||\n"
        "         '-' || CT.EMITENTE_UF EMITENTE_ENDERECO,\n"
        "       CT.EMITENTE_FONE, CT.EMITENTE_CEP, CT.EMITENTE_CNPJ, "
        "CT.EMITENTE_INSCRICAO_ESTADUAL,\n";
    const char* sufixos[] = {"RAZAO_SOCIAL", "ENDERECO", "CIDADE", "CEP", "DOCUMENTO",
                             "IE",           "UF",       "PAIS",   "FONE"};
    auto lista = [](const ColunasParte& c) {
        return std::vector<std::string>{c.nome, c.endereco, c.cidade, c.cep, c.documento,
                                        c.ie,   c.uf,       c.pais,   c.fone};
    };
    // The taker's block shows the party its code names (0 sender, 1
    // dispatcher, 2 receiver, 3 recipient), its own columns otherwise.
    std::vector<std::vector<std::string>> partes;
    for (const ParteDacte& p : kPartesDacte)
        partes.push_back(lista(ColunasParteDacte(p)));
    const std::size_t tomador = partes.size() - 1;
    for (std::size_t k = 0; k < partes.size(); ++k)
        for (std::size_t i = 0; i < partes[k].size(); ++i) {
            std::string e = partes[k][i];
            if (k == tomador)
                e = "CASE CT.TOMADOR_PAPEL WHEN 0 THEN " + partes[0][i] +
                    "\n         WHEN 1 THEN " + partes[2][i] + "\n         WHEN 2 THEN " +
                    partes[3][i] + "\n         WHEN 3 THEN " + partes[1][i] + "\n         ELSE " +
                    e + " END";
            sql += "       " + e + " P_" + kPartesDacte[k].prefixo + "_" + sufixos[i] + ",\n";
        }
    sql +=
        "       CT.PRODUTO_PREDOMINANTE, CT.VALOR_TOTAL_CARGA,\n"
        // The first cargo row's quantity, for a normal or substitute CT-e.
        "       CASE WHEN CT.TIPO_CTE IN (0, 3) THEN CG.QUANTIDADE END QUANTIDADE_CARGA,\n"
        "       CASE WHEN CT.TIPO_CTE IN (0, 3) THEN NVL(CG.TIPO_MEDIDA,\n"
        "         (SELECT TM.TIPO_MEDIDA FROM VELTA_FIS.V_CTE_TIPO_MEDIDA TM\n"
        "           WHERE TM.CODIGO_UNIDADE_MEDIDA = CG.CODIGO_UNIDADE_MEDIDA)) END "
        "UNIDADE_CARGA,\n"
        "       CASE SG.RESPONSAVEL_SEGURO WHEN 0 THEN 'Remetente' WHEN 1 THEN 'Expedidor'\n"
        "            WHEN 2 THEN 'Recebedor' WHEN 3 THEN 'Destinatário'\n"
        "            WHEN 4 THEN 'Emitente do CT-e' WHEN 5 THEN 'Tomador de Serviço'\n"
        "       END SEGURO_RESPONSAVEL,\n"
        "       SG.NOME_SEGURADORA, SG.NUMERO_APOLICE, SG.NUMERO_AVERBACAO,\n"
        "       '(' || CT.ICMS_CST || ') ' ||\n"
        "       CASE CT.ICMS_CST WHEN '00' THEN 'Tributação normal do ICMS'\n"
        "            WHEN '20' THEN 'Tributação com base de cálculo reduzida do ICMS'\n"
        "            WHEN '40' THEN 'ICMS isenção' WHEN '41' THEN 'ICMS não tributada'\n"
        "            WHEN '51' THEN 'ICMS diferido'\n"
        "            WHEN '60' THEN 'ICMS cobrado anteriormente por substituição tributária'\n"
        "            WHEN '90' THEN 'ICMS outros' END CST_DESCRICAO,\n"
        "       CT.ICMS_BASE_CALCULO, CT.ICMS_ALIQUOTA, CT.ICMS_ALIQUOTA_REDUCAO, CT.ICMS_VALOR,\n"
        "       0 ICMS_ST, CT.CTESUB_VALOR_DOCUMENTO, CT.VALOR_PRESTACAO_SERV_RECEBER,\n"
        "       CT.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_PREST_SERVICO_TOTAL, "
        "CT.OBSERVACOES_GERAIS,\n"
        "       CT.MRODO_RNTRC, CT.MRODO_DATA_PREVISAO_ENTREGA,\n"
        "       CASE WHEN NVL(CT.MRODO_LOTACAO, 0) = 0 THEN 'NÃO' ELSE 'SIM' END LOTACAO,\n"
        "       CT.REGISTRO_CIOT, VP.CNPJ_FORNECEDOR PEDAGIO_FORNECEDOR,\n"
        "       VP.NUMERO_COMPROVANTE PEDAGIO_COMPROVANTE, VP.CNPJ_PAGAMENTO PEDAGIO_PAGADOR,\n"
        // The CT-e's driver, else the first of its drivers.
        "       NVL(CT.MRODO_MOTORISTA_NOME, MT.NOME) MRODO_MOTORISTA_NOME,\n"
        "       NVL(CT.MRODO_CPF, MT.CPF) MRODO_CPF\n"
        "  FROM VELTA_FIS.CTE CT\n"
        "  LEFT JOIN VELTA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = CT.REMETENTE_ID_ENTIDADE\n"
        "  LEFT JOIN VELTA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = CT.DESTINATARIO_ID_ENTIDADE\n"
        // Each CT-e's own first cargo, insurance and toll-voucher rows.
        "  LEFT JOIN VELTA_FIS.CTE_CARGA CG ON CG.ID_CTE_CARGA =\n"
        "       (SELECT MIN(C2.ID_CTE_CARGA) FROM VELTA_FIS.CTE_CARGA C2 WHERE C2.ID_CTE = "
        "CT.ID_CTE)\n"
        "  LEFT JOIN VELTA_FIS.CTE_SEGURO SG ON SG.ID_CTE_SEGURO =\n"
        "       (SELECT MIN(S2.ID_CTE_SEGURO) FROM VELTA_FIS.CTE_SEGURO S2\n"
        "         WHERE S2.ID_CTE = CT.ID_CTE)\n"
        "  LEFT JOIN VELTA_FIS.CTE_VALE_PEDAGIO VP ON VP.ID_CTE_VALE_PEDAGIO =\n"
        "       (SELECT MIN(V2.ID_CTE_VALE_PEDAGIO) FROM VELTA_FIS.CTE_VALE_PEDAGIO V2\n"
        "         WHERE V2.ID_CTE = CT.ID_CTE)\n"
        "  LEFT JOIN VELTA_FIS.CTE_MOTORISTA MT ON MT.ID_CTE_MOTORISTA =\n"
        "       (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM VELTA_FIS.CTE_MOTORISTA M2\n"
        "         WHERE M2.ID_CTE = CT.ID_CTE)\n"
        " WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI\n"
        "                      WHERE CI.CHAVE = CASE WHEN :manual = 1 THEN 25 ELSE 5 END)\n"
        " ORDER BY CT.NUMERO_DOCUMENTO";
    return sql;
}

// The vehicles of the road modal: another owner's with its own RNTRC.
constexpr const char* kSqlDacteTransportador =
    "SELECT /*9038*/ NVL(V.PROPRIETARIO_RNTRC, CT.MRODO_RNTRC) RNTRC, V.UF, V.PLACA,\n"
    "       CASE WHEN NVL(V.TIPO_CARROCERIA, '00') = '00' THEN 'Tração' ELSE 'Reboque' END TIPO\n"
    "  FROM VELTA_FIS.CTE_VEICULO V\n"
    "  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = V.ID_CTE\n"
    " WHERE V.ID_CTE = :ID_CTE\n"
    " ORDER BY V.ID_CTE_VEICULO";

constexpr const char* kSqlDocDacte =
    "SELECT /*9038*/ CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL\n"
    "            THEN 'CHAVE: ' || D.NFE_CHAVE_ACESSO || ' NF ' || SUBSTR(D.NFE_CHAVE_ACESSO, "
    "26, 9)\n"
    "       END DESC_DOC_NFE,\n"
    "       CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL THEN 'NFe' ELSE 'NF' END TP_DOC,\n"
    "       D.SERIE || '/' || D.NUMERO_DOCUMENTO DESC_NF, D.NFE_CHAVE_ACESSO,\n"
    "       NVL(CT.RETIRADA_CNPJ, NVL(CT.REMETENTE_CNPJ, CT.REMETENTE_CPF)) RETIRADA_CNPJ\n"
    "  FROM VELTA_FIS.CTE_DOCUMENTO D\n"
    "  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE\n"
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
    Q_DacteConferencia.SQL().SetText(SqlDacte());
    Q_DacteTransportador.SQL().SetText(kSqlDacteTransportador);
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

void RelatoriosConferencia::ppDetailBand4BeforePrint() {
    Q_DacteTransportador.Close();
    Q_DacteTransportador.ParamByName("ID_CTE").SetAsFloat(
        Q_DacteConferencia.FieldByName("ID_CTE").AsFloat());
    Q_DacteTransportador.Open();
}

namespace {

// A caption and its field on one line of a block: the caption at `left`,
// `rotulo` mm wide, the field after it up to `left + largura`.
void CampoRotulado(Band& band, const std::string& pipeline, const std::string& campo,
                   const std::string& rotulo, double left, double top, double larguraRotulo,
                   double largura, const char* formato = "") {
    // Bold 6-point capitals take about 1.6 mm each: the caption's box holds
    // the whole of it.
    std::size_t letras = 0;
    for (unsigned char ch : rotulo)
        letras += (ch & 0xC0) != 0x80;
    larguraRotulo = std::max(larguraRotulo, 1.6 * static_cast<double>(letras));
    RotuloConferencia(band, "lbl" + campo, rotulo, left, top, larguraRotulo, 6, true);
    DBText& t = band.Add<DBText>("DB_" + campo);
    t.DataPipeline = pipeline;
    t.DataField = campo;
    t.DisplayFormat = formato;
    t.Left = left + larguraRotulo, t.Top = top, t.Width = largura - larguraRotulo, t.Height = 4;
    t.Font.size = 7;
}

// A caption above its field (the DACTE's boxes of the identification rows).
void CaixaDacte(Band& band, const std::string& pipeline, const std::string& campo,
                const std::string& rotulo, double left, double top, double largura,
                const char* formato = "") {
    RotuloConferencia(band, "lbl" + campo, rotulo, left, top, largura, 6, true);
    if (campo.empty())
        return;
    DBText& t = band.Add<DBText>("DB_" + campo);
    t.DataPipeline = pipeline;
    t.DataField = campo;
    t.DisplayFormat = formato;
    t.Left = left, t.Top = top + 3, t.Width = largura, t.Height = 4;
    t.Font.size = 7;
}

// One party's block, 24 mm high: heading, name, address, city and CEP,
// CNPJ/CPF and state registration, state, country and phone.
void BlocoParte(Band& band, const std::string& pipeline, const std::string& parte,
                const std::string& titulo, double x, double y) {
    const std::string p = "P_" + parte + "_";
    RotuloConferencia(band, "lbl" + parte, titulo, x, y, 96, 7, true);
    CampoRotulado(band, pipeline, p + "RAZAO_SOCIAL", "NOME:", x, y + 4, 12, 96);
    CampoRotulado(band, pipeline, p + "ENDERECO", "ENDEREÇO:", x, y + 8, 14, 96);
    CampoRotulado(band, pipeline, p + "CIDADE", "MUNICÍPIO:", x, y + 12, 14, 66);
    CampoRotulado(band, pipeline, p + "CEP", "CEP:", x + 68, y + 12, 7, 28);
    CampoRotulado(band, pipeline, p + "DOCUMENTO", "CNPJ/CPF:", x, y + 16, 14, 44);
    CampoRotulado(band, pipeline, p + "IE", "INSCRIÇÃO ESTADUAL:", x + 44, y + 16, 30, 52);
    CampoRotulado(band, pipeline, p + "UF", "UF:", x, y + 20, 5, 14);
    CampoRotulado(band, pipeline, p + "PAIS", "PAÍS:", x + 16, y + 20, 8, 40);
    CampoRotulado(band, pipeline, p + "FONE", "FONE:", x + 58, y + 20, 9, 38);
}

}  // namespace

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
    const bool rct = manual == 1;

    Report r{rct ? "ppRCT" : "DacteConferencia"};
    PreparaPagina(r);
    DBPipeline ctes{"Q_DacteConferencia", Q_DacteConferencia};
    DBPipeline documentos{"Q_DocDacte", Q_DocDacte};
    DBPipeline servicos{"Q_ServicoDacte", Q_ServicoDacte};
    DBPipeline veiculos{"Q_DacteTransportador", Q_DacteTransportador};
    r.BindPipeline(ctes);
    r.BindPipeline(documentos);
    r.BindPipeline(servicos);
    r.BindPipeline(veiculos);
    r.DataPipeline = ctes.Name();
    const std::string c = ctes.Name();

    // Each run of the report (the preview may lay it out again) counts from 1.
    Band& inicio = r.AddBand(BandKind::Title, "ppInicio", 0);
    inicio.BeforePrint = [this](Band&) { paginaDacte = 0; };
    Group& grupo = r.AddGroup("GrupoCTe", "ID_CTE");
    grupo.NewPage = true;
    Band& h = *grupo.Header;
    h.Name = rct ? "ppHeaderBand7" : "ppHeaderBand1";
    h.Height = 168;
    Image& logo = Logotipo(h, rct ? "ppImage4" : "ppImageDacte");

    // The company and the document's title.
    CamposConferencia(h, c,
                      {{"EMITENTE_RAZAO_SOCIAL", 32, 0, 86}, {"EMITENTE_ENDERECO", 32, 4, 86}});
    CampoRotulado(h, c, "EMITENTE_CEP", "CEP:", 32, 8, 7, 30);
    CampoRotulado(h, c, "EMITENTE_FONE", "FONE:", 64, 8, 9, 54);
    CampoRotulado(h, c, "EMITENTE_CNPJ", "CNPJ:", 32, 12, 9, 40);
    CampoRotulado(h, c, "EMITENTE_INSCRICAO_ESTADUAL", "IE:", 74, 12, 5, 44);
    RotuloConferencia(h, "lblTitulo", rct ? "CT" : "DACTE", 122, 0, 74, 12, true);
    RotuloConferencia(h, "lblSubtitulo",
                      rct ? "Conhecimento Transporte "
                          : "Documento Auxiliar de Conhecimento Transporte Eletrônico",
                      122, 7, 74, 6);
    RotuloConferencia(h, "lblModalTitulo", "MODAL", 122, 11, 12, 6, true);
    RotuloConferencia(h, "lblModal", "RODOVIÁRIO", 134, 11, 40, 7, true);

    // Identification.
    CaixaDacte(h, c, "MODELO", "MODELO", 0, 20, 14);
    CaixaDacte(h, c, "SERIE", "SÉRIE", 16, 20, 12);
    CaixaDacte(h, c, "NUMERO_DOCUMENTO", "NÚMERO", 30, 20, 22);
    CaixaDacte(h, c, "", "FOLHA", 54, 20, 14);
    Label& pagina = RotuloConferencia(h, "ppLabelPagina", "", 54, 23, 14, 7);
    pagina.Height = 4;
    CaixaDacte(h, c, "DATA_EMISSAO", "DATA E HORA DE EMISSÃO", 70, 20, 40, "dd/mm/yyyy hh:nn:ss");
    if (!rct)
        CaixaDacte(h, c, "CHAVE_ACESSO", "CHAVE DE ACESSO", 112, 20, 84);
    CaixaDacte(h, c, "TIPO_CTE_DESCRICAO", "TIPO DO CT-E", 0, 28, 38);
    CaixaDacte(h, c, "TIPO_SERVICO_DESCRICAO", "TIPO DO SERVIÇO", 40, 28, 38);
    CaixaDacte(h, c, "TOMADOR_DESCRICAO", "TOMADOR DO SERVIÇO", 80, 28, 30);
    CaixaDacte(h, c, "FORMA_PAGAMENTO_DESCRICAO", "FORMA DE PAGAMENTO", 112, 28, 30);
    CaixaDacte(h, c, "PROTOCOLO", "PROTOCOLO DE AUTORIZAÇÃO", 144, 28, 52);
    CaixaDacte(h, c, "NATUREZA", "CFOP - NATUREZA DA PRESTAÇÃO", 0, 36, 140);
    CaixaDacte(h, c, "PROTOCOLO_CANCELAMENTO", "PROTOCOLO DE CANCELAMENTO", 144, 36, 52);
    CaixaDacte(h, c, "INICIO_PRESTACAO", "INÍCIO DA PRESTAÇÃO", 0, 44, 96);
    CaixaDacte(h, c, "FIM_PRESTACAO", "TÉRMINO DA PRESTAÇÃO", 100, 44, 96);

    // The parties.
    BlocoParte(h, c, "REMETENTE", "REMETENTE", 0, 52);
    BlocoParte(h, c, "DESTINATARIO", "DESTINATÁRIO", 100, 52);
    BlocoParte(h, c, "EXPEDIDOR", "EXPEDIDOR", 0, 77);
    BlocoParte(h, c, "RECEBEDOR", "RECEBEDOR", 100, 77);
    BlocoParte(h, c, "TOMADOR", "TOMADOR DO SERVIÇO", 0, 102);

    // The cargo and its insurance.
    RotuloConferencia(h, "lblCarga", "INFORMAÇÕES DA CARGA", 100, 102, 96, 7, true);
    CampoRotulado(h, c, "PRODUTO_PREDOMINANTE", "PRODUTO PREDOMINANTE:", 100, 106, 30, 96);
    CampoRotulado(h, c, "VALOR_TOTAL_CARGA", "VALOR TOTAL DA CARGA:", 100, 110, 30, 96);
    CampoRotulado(h, c, "QUANTIDADE_CARGA", "QUANTIDADE:", 100, 114, 16, 56, "0.0000");
    CampoRotulado(h, c, "UNIDADE_CARGA", "UNIDADE:", 158, 114, 12, 38);
    RotuloConferencia(h, "lblSeguro", "INFORMAÇÕES DO SEGURO", 0, 127, 96, 7, true);
    CampoRotulado(h, c, "SEGURO_RESPONSAVEL", "RESPONSÁVEL:", 0, 131, 18, 52);
    CampoRotulado(h, c, "NOME_SEGURADORA", "SEGURADORA:", 54, 131, 17, 86);
    CampoRotulado(h, c, "NUMERO_APOLICE", "APÓLICE:", 142, 131, 12, 54);
    CampoRotulado(h, c, "NUMERO_AVERBACAO", "Nº DA AVERBAÇÃO:", 0, 135, 23, 96);

    // The tax and the values.
    RotuloConferencia(h, "lblImposto", "INFORMAÇÕES RELATIVAS AO IMPOSTO", 0, 140, 96, 7, true);
    CampoRotulado(h, c, "CST_DESCRICAO", "SITUAÇÃO TRIBUTÁRIA:", 0, 144, 27, 196);
    CampoRotulado(h, c, "ICMS_BASE_CALCULO", "BASE DE CÁLCULO:", 0, 148, 22, 44);
    CampoRotulado(h, c, "ICMS_ALIQUOTA", "ALÍQ. ICMS:", 46, 148, 15, 32);
    CampoRotulado(h, c, "ICMS_VALOR", "VALOR ICMS:", 80, 148, 16, 40);
    CampoRotulado(h, c, "ICMS_ALIQUOTA_REDUCAO", "% RED. BC:", 122, 148, 14, 34);
    CampoRotulado(h, c, "ICMS_ST", "ICMS ST:", 158, 148, 12, 38, "#,0.00");
    CampoRotulado(h, c, "VALOR_PREST_SERVICO_TOTAL", "VALOR TOTAL DO SERVIÇO:", 0, 152, 32, 70);
    CampoRotulado(h, c, "VALOR_PRESTACAO_SERV_RECEBER", "VALOR A RECEBER:", 72, 152, 23, 70);
    RotuloConferencia(h, "lblObservacoes", "OBSERVAÇÕES", 0, 157, 96, 7, true);
    DBMemo& obs = h.Add<DBMemo>("DB_OBSERVACOES_GERAIS");
    obs.DataPipeline = c;
    obs.DataField = "OBSERVACOES_GERAIS";
    obs.Left = 0, obs.Top = 161, obs.Width = 196, obs.Height = 7;
    obs.Font.size = 7;
    obs.WordWrap = true;
    obs.Stretch = true;
    h.BeforePrint = [this, &pagina](Band&) {
        ppHeaderBand1BeforePrint();
        pagina.Caption = "1/" + std::to_string(paginaDacte);
    };

    // The value components.
    Band& componentesTitulo = r.AddBand(BandKind::Child, "ppServicosTitulo", 9);
    componentesTitulo.ParentBand = h.Name;
    RotuloConferencia(componentesTitulo, "lblComponentes", "COMPONENTES DO VALOR DA PRESTAÇÃO", 0,
                      1, 100, 7, true);
    RotuloConferencia(componentesTitulo, "lblComponenteNome", "NOME", 0, 5, 80, 6, true);
    RotuloConferencia(componentesTitulo, "lblComponenteValor", "VALOR", 82, 5, 30, 6, true);
    Band& componentes = r.AddBand(BandKind::Child, "ppServicos", 4);
    componentes.ParentBand = h.Name;
    componentes.DataPipeline = servicos.Name();
    CamposConferencia(componentes, servicos.Name(),
                      {{"DESCRICAO", 0, 0, 80}, {"VALOR", 82, 0, 30, "#,##0.00"}});

    // The documents; the detail band also reopens the vehicles.
    Band& d = r.AddBand(BandKind::Detail, rct ? "ppDetailBand15" : "ppDetailBand4", 10);
    RotuloConferencia(d, "lblDocumentos", "DOCUMENTOS ORIGINÁRIOS", 0, 1, 80, 7, true);
    RotuloConferencia(d, "lblTpDoc", "TP DOC.", 0, 5, 10, 6, true);
    RotuloConferencia(d, "lblCnpjEmitente", "CNPJ/CPF EMITENTE", 12, 5, 40, 6, true);
    RotuloConferencia(d, "lblSerieNumero", "SÉRIE/NRO. DOCUMENTO", 54, 5, 60, 6, true);
    d.BeforePrint = [this](Band&) { ppDetailBand4BeforePrint(); };
    Band& documento = r.AddBand(BandKind::Child, rct ? "ppDetailBand16" : "ppDetailBand6", 4);
    documento.ParentBand = d.Name;
    documento.DataPipeline = documentos.Name();
    CamposConferencia(documento, documentos.Name(),
                      {{"TP_DOC", 0, 0, 10},
                       {"DESC_DOC_NFE", 12, 0, 150},
                       {"RETIRADA_CNPJ", 12, 0, 40},
                       {"DESC_NF", 54, 0, 60}});
    // A document with an NF-e key shows the key; a paper one its issuer's
    // CNPJ, series and number.
    documento.BeforePrint = [this](Band& b) {
        const bool chave =
            !rtl::Trim(Q_DocDacte.FieldByName("NFE_CHAVE_ACESSO").AsString()).empty();
        b.Find("DB_DESC_DOC_NFE")->Visible = chave;
        b.Find("DB_DESC_NF")->Visible = !chave;
        b.Find("DB_RETIRADA_CNPJ")->Visible = !chave;
    };

    // The road block and its vehicles, the mark and the portal's notice.
    Band& rodape = *grupo.Footer;
    rodape.Name = "ppRodoviario";
    rodape.Height = 22;
    RotuloConferencia(rodape, "lblRodoviario", "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO", 0, 2, 120,
                      7, true);
    CampoRotulado(rodape, c, "MRODO_RNTRC", "RNTRC DA EMPRESA:", 0, 6, 24, 52);
    CampoRotulado(rodape, c, "MRODO_DATA_PREVISAO_ENTREGA", "PREVISÃO DE ENTREGA:", 54, 6, 28, 56,
                  "dd/mm/yyyy");
    CampoRotulado(rodape, c, "LOTACAO", "LOTAÇÃO:", 112, 6, 12, 28);
    CampoRotulado(rodape, c, "REGISTRO_CIOT", "CIOT:", 142, 6, 8, 54);
    CampoRotulado(rodape, c, "PEDAGIO_FORNECEDOR", "FORNECEDOR VALE-PEDÁGIO:", 0, 10, 33, 64);
    CampoRotulado(rodape, c, "PEDAGIO_COMPROVANTE", "Nº COMPROVANTE:", 66, 10, 22, 60);
    CampoRotulado(rodape, c, "PEDAGIO_PAGADOR", "CNPJ RESPONSÁVEL:", 128, 10, 25, 68);
    CampoRotulado(rodape, c, "MRODO_MOTORISTA_NOME", "MOTORISTA:", 0, 14, 15, 126);
    CampoRotulado(rodape, c, "MRODO_CPF", "CPF MOTORISTA:", 128, 14, 21, 68);
    RotuloConferencia(rodape, "lblVeiculoRntrc", "RNTRC", 0, 18, 30, 6, true);
    RotuloConferencia(rodape, "lblVeiculoUf", "UF", 32, 18, 10, 6, true);
    RotuloConferencia(rodape, "lblVeiculoPlaca", "PLACA", 44, 18, 20, 6, true);
    RotuloConferencia(rodape, "lblVeiculoTipo", "TIPO", 66, 18, 30, 6, true);
    Band& veiculo = r.AddBand(BandKind::Child, "ppVeiculos", 4);
    veiculo.ParentBand = rodape.Name;
    veiculo.DataPipeline = veiculos.Name();
    CamposConferencia(
        veiculo, veiculos.Name(),
        {{"RNTRC", 0, 0, 30}, {"UF", 32, 0, 10}, {"PLACA", 44, 0, 20}, {"TIPO", 66, 0, 30}});
    Band& marca = r.AddBand(BandKind::Child, "ppMarca", rct ? 22 : 30);
    marca.ParentBand = rodape.Name;
    RotuloConferencia(marca, "lblMarca1", "Documento", 70, 2, 60, 14, true).Alignment =
        Alignment::Center;
    RotuloConferencia(marca, "lblMarca2", "sem", 70, 9, 60, 14, true).Alignment = Alignment::Center;
    RotuloConferencia(marca, "lblMarca3", "Valor Fiscal", 70, 16, 60, 14, true).Alignment =
        Alignment::Center;
    if (!rct)
        RotuloConferencia(marca, "lblPortal",
                          "Consulta de autenticidade no portal nacional do CT-e "
                          "www.cte.fazenda.gov.br/portal",
                          0, 25, 196, 7)
            .Alignment = Alignment::Center;

    CarregarLogoRelatorio(logo);
    VisualizaRelatorio(r);
}
