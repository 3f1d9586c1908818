#include "edoc/kit/freight/U_eDoc_Nativo_CartaFrete.h"

#include <string>
#include <vector>

#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::report;

namespace {

constexpr const char* kPipeline = "ppBDECartaFrete";
// The three copies of a letter: the freight advance, the driver's and the
// road transport of goods; each its suffix, its title and its memo.
constexpr const char* kSufixos[] = {"", "1", "2"};
constexpr const char* kTitulos[] = {"ADIANTAMENTO DE FRETE", "MOTORISTA", "RODOVIARIO DE BENS"};
constexpr double kAlturaVia = 92;

// One column of the service taker: the party that `TOMADOR_PAPEL` names (0
// sender, 1 expeditor, 2 receiver, 3 recipient, 4 taker).
std::string Tomador(const std::string& alias, const char* rem, const char* exp, const char* rec,
                    const char* dest, const char* tom) {
    return "CASE CT.TOMADOR_PAPEL WHEN 0 THEN CT." + std::string(rem) + " WHEN 1 THEN CT." + exp +
           " WHEN 2 THEN CT." + rec + " WHEN 3 THEN CT." + dest + " WHEN 4 THEN CT." + tom +
           " END TOMADOR_" + alias + ",\n";
}

std::string Veiculos() {
    std::string s;
    for (int v = 1; v <= 4; ++v) {
        const std::string n = std::to_string(v), e = "V" + n + ".";
        s += "       " + e + "CODIGO_EQUIPAMENTO VEICULO_" + n + "_CODIGO, NVL(" + e +
             "MARCA, SUBSTR(" + e + "DESCRICAO, 1, 30)) VEICULO_" + n + "_MARCA, " + e +
             "PLACA VEICULO_" + n + "_PLACA, " + e + "CIDADE_PLACA VEICULO_" + n +
             "_CIDADE_PLACA, " + e + "UF_PLACA VEICULO_" + n + "_UF_PLACA" + (v < 4 ? ",\n" : "\n");
    }
    return s;
}

std::string JuncaoVeiculos() {
    std::string s;
    for (int v = 1; v <= 4; ++v) {
        const std::string n = std::to_string(v);
        s += "  LEFT JOIN VELTA_FRO.EQUIPAMENTO V" + n + " ON V" + n +
             ".CODIGO_EQUIPAMENTO = VG.CODIGO_VEICULO_" + n + "\n";
    }
    return s;
}

// The letters of the CT-e of key 1 that are also in key `chave`.
std::string SqlCartas(int chave) {
    return std::string(
               "SELECT /*PRG#9038*/ CF.SEQUENCIAL_CARTA_FRETE, CT.ID_CTE, CT.SERIE, "
               "CT.NUMERO_DOCUMENTO, CT.CHAVE_ACESSO,\n"
               "       LPAD(TO_CHAR(TO_NUMBER(CT.SERIE || CT.NUMERO_DOCUMENTO)), 13, '0') "
               "NUMERO_CARTA_FRETE,\n"
               "       CT.DATA_EMISSAO, VP.ID_CTE_VIAGEM, VP.REGISTRO_CIOT,\n"
               "       (SELECT MAX(FU.NOME) FROM VELTA_RH.FUNCIONARIO FU WHERE FU.USERNAME = "
               "USER) FUNCINARIO,\n"
               "       NVL(CF.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO,\n"
               "       NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0) VALOR_SEGURO,\n"
               "       NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) VALOR_PEDAGIO,\n"
               "       NVL(VP.VALOR_INSS_SUBCONTRATADO, 0) VALOR_INSS,\n"
               "       NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0) VALOR_SISTSENAT,\n"
               "       NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0) VALOR_IRRF,\n"
               "       CF.VALOR_SUBCONTRATACAO VALOR_COMBINADO, CF.QUANTIDADE_ENTREGUE,\n"
               "       CF.PERCENTUAL_TOLERANCIA, CF.TIPO_TOLERANCIA,\n"
               "       NVL(CF.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS,\n"
               "       NVL(VP.SUBCONTRATADO_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,\n"
               "       NVL(CF.TOTAL_SUBCONTRATACAO, 0) - NVL(VP.VALOR_INSS_SUBCONTRATADO, 0)\n"
               "         - NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0) - "
               "NVL(VP.SUBCONTRATADO_ADIANTAMENTO, 0)\n"
               "         - NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) - "
               "NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0)\n"
               "         - NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0) SALDO_RECEBER,\n"
               "       CT.EMITENTE_ID_ENTIDADE, CT.EMITENTE_RAZAO_SOCIAL, "
               "CT.EMITENTE_NOME_FANTASIA,\n"
               "       CT.EMITENTE_CNPJ,\n"
               "       CT.EMITENTE_INSCRICAO_ESTADUAL, CT.EMITENTE_LOGRADOURO, "
               "CT.EMITENTE_NUMERO,\n"
               "       CT.EMITENTE_LOGRADOURO || ' - ' || CT.EMITENTE_NUMERO "
               "EMITENTE_LOGRADOURO_COMPLETO,\n"
               "       CT.EMITENTE_CEP, CT.EMITENTE_CIDADE, CT.EMITENTE_UF,\n"
               "       CT.EMITENTE_CEP || ' - ' || CT.EMITENTE_CIDADE || ' - ' || CT.EMITENTE_UF "
               "EMITENTE_CEP_COMPLETO,\n       ") +
           Tomador("RAZAO_SOCIAL", "REMETENTE_RAZAO_SOCIAL", "EXPEDIDOR_RAZAO_SOCIAL",
                   "RECEBEDOR_RAZAO_SOCIAL", "DESTINATARIO_RAZAO_SOCIAL", "TOMADOR_RAZAO_SOCIAL") +
           "       " +
           Tomador("NOME_FANTASIA", "REMETENTE_NOME_FANTASIA", "EXPEDIDOR_RAZAO_SOCIAL",
                   "RECEBEDOR_RAZAO_SOCIAL", "DESTINATARIO_RAZAO_SOCIAL", "TOMADOR_NOME_FANTASIA") +
           "       " +
           Tomador("CNPJ", "REMETENTE_CNPJ", "EXPEDIDOR_CNPJ", "RECEBEDOR_CNPJ",
                   "DESTINATARIO_CNPJ", "TOMADOR_CNPJ") +
           "       " +
           Tomador("INSCRICAO_ESTADUAL", "REMETENTE_INSCRICAO_ESTADUAL",
                   "EXPEDIDOR_INSCRICAO_ESTADUAL", "RECEBEDOR_INSCRICAO_ESTADUAL",
                   "DESTINATARIO_INSCRI_ESTADUAL", "TOMADOR_INSCRICAO_ESTADUAL") +
           "       " +
           Tomador("LOGRADOURO", "REMETENTE_LOGRADOURO", "EXPEDIDOR_ENDERECO", "RECEBEDOR_ENDERECO",
                   "DESTINATARIO_LOGRADOURO", "TOMADOR_LOGRADOURO") +
           "       " +
           Tomador("NUMERO", "REMETENTE_NUMERO", "EXPEDIDOR_NUMERO", "RECEBEDOR_NUMERO",
                   "DESTINATARIO_NUMERO", "TOMADOR_NUMERO") +
           "       " +
           Tomador("CEP", "REMETENTE_CEP", "EXPEDIDOR_CEP", "RECEBEDOR_CEP", "DESTINATARIO_CEP",
                   "TOMADOR_CEP") +
           "       " +
           Tomador("CIDADE", "REMETENTE_CIDADE", "EXPEDIDOR_CIDADE", "RECEBEDOR_CIDADE",
                   "DESTINATARIO_CIDADE", "TOMADOR_CIDADE") +
           "       " +
           Tomador("UF", "REMETENTE_UF", "EXPEDIDOR_UF", "RECEBEDOR_UF", "DESTINATARIO_UF",
                   "TOMADOR_UF") +
           "       CASE CT.TOMADOR_PAPEL\n"
           "            WHEN 0 THEN CT.REMETENTE_LOGRADOURO || ' - ' || CT.REMETENTE_NUMERO\n"
           "            WHEN 1 THEN CT.EXPEDIDOR_ENDERECO || ' - ' || CT.EXPEDIDOR_NUMERO\n"
           "            WHEN 2 THEN CT.RECEBEDOR_ENDERECO || ' - ' || CT.RECEBEDOR_NUMERO\n"
           "            WHEN 3 THEN CT.DESTINATARIO_LOGRADOURO || ' - ' || "
           "CT.DESTINATARIO_NUMERO\n"
           "            WHEN 4 THEN CT.TOMADOR_LOGRADOURO || ' - ' || CT.TOMADOR_NUMERO\n"
           "       END TOMADOR_LOGRADOURO_COMPLETO,\n"
           "       NVL(M.NOME, FM.NOME) MOTORISTA_NOME, NVL(M.CPF, EM.CPF_CNPJ) MOTORISTA_CPF,\n"
           "       EM.RG_INSCRICAO MOTORISTA_RG, EM.TELEFONE MOTORISTA_FONE, EM.CIDADE "
           "MOTORISTA_CIDADE,\n"
           "       EM.UF MOTORISTA_UF, FM.CNH MOTORISTA_CNH, FM.VALIDADE_CNH "
           "MOTORISTA_VALIDADE_CNH,\n"
           "       FM.NUMERO_PIS MOTORISTA_PIS,\n"
           "       CT.SUBCONTRATADO_ID_ENTIDADE, SB.NOME SUBCONTRATADO_NOME,\n"
           "       SB.ENDERECO SUBCONTRATADO_ENDERECO, SB.CIDADE SUBCONTRATADO_CIDADE,\n"
           "       SB.UF SUBCONTRATADO_UF, SB.TELEFONE SUBCONTRATADO_FONE,\n"
           "       SB.CPF_CNPJ SUBCONTRATADO_CPF_CNPJ, SB.RG_INSCRICAO SUBCONTRATADO_INSCRICAO,\n"
           "       CT.EXPEDIDOR_RAZAO_SOCIAL || ' - ' || CT.EXPEDIDOR_ENDERECO EXPEDIDOR,\n"
           "       CT.RECEBEDOR_RAZAO_SOCIAL || ' - ' || CT.RECEBEDOR_ENDERECO RECEBEDOR,\n"
           "       CT.PRODUTO_PREDOMINANTE, CT.VALOR_TOTAL_CARGA,\n"
           "       CASE WHEN CG.ID_CTE_CARGA IS NOT NULL\n"
           "            THEN TRIM(TO_CHAR(CG.QUANTIDADE)) || ' ' || NVL(CG.TIPO_MEDIDA, "
           "TM.TIPO_MEDIDA) END\n"
           "         QUANTIDADE,\n"
           "       CT.VALOR_PRESTACAO_SERVICO_TOTAL,\n" +
           Veiculos() +
           "  FROM VELTA_FIS.CTE CT\n"
           "  JOIN VELTA_FIS.CTE_CARTA_FRETE CF ON CF.ID_CTE = CT.ID_CTE\n"
           "  JOIN VELTA_FIS.CTE_VIAGEM_PEDIDO VP\n"
           "    ON VP.ID_CTE_VIAGEM_PEDIDO = NVL(CT.ID_CTE_VIAGEM_PEDIDO,\n"
           "                                     (SELECT MIN(V2.ID_CTE_VIAGEM_PEDIDO)\n"
           "                                        FROM VELTA_FIS.CTE_VIAGEM_PEDIDO V2\n"
           "                                       WHERE V2.ID_CTE = CT.ID_CTE))\n"
           "  JOIN VELTA_FIS.CTE_VIAGEM VG ON VG.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
           "  LEFT JOIN VELTA_FIS.CTE_MOTORISTA M ON M.ID_CTE = CT.ID_CTE\n"
           "  LEFT JOIN VELTA_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = M.CODIGO_FUNCIONARIO\n"
           "  LEFT JOIN VELTA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = FM.ID_ENTIDADE\n"
           "  LEFT JOIN VELTA_FIS.CTE_CARGA CG ON CG.ID_CTE = CT.ID_CTE\n"
           "  LEFT JOIN VELTA_FIS.V_CTE_TIPO_MEDIDA TM\n"
           "    ON TM.CODIGO_UNIDADE_MEDIDA = CG.CODIGO_UNIDADE_MEDIDA\n"
           "  LEFT JOIN VELTA_VEN.ENTIDADE SB ON SB.ID_ENTIDADE = CT.SUBCONTRATADO_ID_ENTIDADE\n" +
           JuncaoVeiculos() +
           " WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)\n"
           "   AND CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = " +
           std::to_string(chave) +
           ")\n"
           "   AND NOT EXISTS (SELECT 1\n"
           "                     FROM VELTA_VEN.TRANSPORTADORA T\n"
           "                     JOIN VELTA_VEN.ENTIDADE TE ON TE.ID_ENTIDADE = T.ID_ENTIDADE\n"
           "                     JOIN VELTA_FIS.EMPRESA EP\n"
           "                       ON VELTA.SO_NUMERO(EP.CGC) = VELTA.SO_NUMERO(TE.CPF_CNPJ)\n"
           "                    WHERE TE.CODIGO_ENTIDADE = CT.SUBCONTRATADO_ID_ENTIDADE)\n"
           " ORDER BY CF.SEQUENCIAL_CARTA_FRETE, M.ID_CTE_MOTORISTA, CG.ID_CTE_CARGA";
}

Label& Rotulo(Band& band, const std::string& nome, const std::string& texto, double left,
              double top, double width, bool negrito = false) {
    return PlaceLabel(band, nome, texto, left, top, width, 4, 7, negrito);
}

DBText& Campo(Band& band, const std::string& campo, const std::string& sufixo, double left,
              double top, double width, const std::string& formato = {}) {
    return PlaceField(band, "DB_" + campo + sufixo, kPipeline, campo, left, top, width, 4, 7,
                      formato);
}

}  // namespace

TCartaFrete::TCartaFrete() {
    Q_CartaFrete.SQL().SetText(SqlCartas(6));
    Q_CartaFreteImpressa.SQL().SetText(SqlCartas(5));
    Q_CartaFreteDocumentos.SQL().SetText(
        "SELECT /*PRG#9038*/ NVL(D.NUMERO_DOCUMENTO,\n"
        "           TO_CHAR(TO_NUMBER(SUBSTR(D.NFE_CHAVE_ACESSO, 26, 9)))) NUMERO\n"
        "  FROM VELTA_FIS.CTE_DOCUMENTO D\n"
        " WHERE D.ID_CTE = :ID_CTE\n"
        " ORDER BY D.ID_CTE_DOCUMENTO");
    ppBDECartaFrete_ = std::make_unique<DBPipeline>(kPipeline, fonte_);
    ppCartaFrete.BindPipeline(*ppBDECartaFrete_);
    ppCartaFrete.DataPipeline = kPipeline;
    Montar();
}

TCartaFrete::~TCartaFrete() = default;

void TCartaFrete::Montar() {
    Report& r = ppCartaFrete;
    r.PrinterSetup.SetPaper("A4");
    r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 8;
    // One letter a page, its three copies one under the other.
    Band& carta = r.AddBand(BandKind::Detail, "ppDetailBand7", 3 * kAlturaVia);
    carta.NewPage = true;
    for (int via = 0; via < 3; ++via)
        MontarVia(carta, via, via * kAlturaVia);
    // The texts and header of each letter first (they follow its CIOT and
    // carrier), then the logos of the copies whose header shows.
    carta.BeforePrint = [this](Band& b) {
        ppCartaFreteBeforePrint(ppCartaFrete);
        ppDetailBand7BeforePrint(b);
    };
}

void TCartaFrete::MontarVia(Band& b, int via, double t) {
    const std::string s = kSufixos[via];
    // The copy's data rows: 6-point texts 3.5 mm apart.
    auto rotulo = [&b, &s](const std::string& nome, const std::string& texto, double left,
                           double top, double width) -> Label& {
        return PlaceLabel(b, nome + s, texto, left, top, width, 3.5, 6, true);
    };
    auto campo = [&b, &s](const std::string& nome, double left, double top, double width,
                          const std::string& formato = {}) -> DBText& {
        return PlaceField(b, "DB_" + nome + s, kPipeline, nome, left, top, width, 3.5, 6, formato);
    };
    AdicionarLogoRelatorio(b, "ppLogoEmpresa" + s, t, 30, 14);
    Campo(b, "EMITENTE_RAZAO_SOCIAL", s, 32, t, 110).Font.bold = true;
    Campo(b, "EMITENTE_NOME_FANTASIA", s, 32, t + 4, 110);
    Rotulo(b, "lblCNPJ" + s, "CNPJ", 32, t + 8, 10);
    Campo(b, "EMITENTE_CNPJ", s, 42, t + 8, 40);
    Rotulo(b, "lblInscricao" + s, "Inscr. Estadual", 84, t + 8, 22);
    Campo(b, "EMITENTE_INSCRICAO_ESTADUAL", s, 106, t + 8, 36);
    Rotulo(b, "lblEndereco" + s, "Endereço", 32, t + 12, 14);
    Campo(b, "EMITENTE_LOGRADOURO_COMPLETO", s, 46, t + 12, 96);
    Rotulo(b, "lblCEP" + s, "CEP", 32, t + 16, 10);
    Campo(b, "EMITENTE_CEP_COMPLETO", s, 42, t + 16, 100);
    Rotulo(b, "ppLblVia" + s, kTitulos[via], 144, t, 52, true);
    if (via == 0) {
        Rotulo(b, "pplblcontrato", "CARTA", 144, t + 4, 52, true);
        Rotulo(b, "ppLabel278", "", 144, t + 8, 52);
    }
    Rotulo(b, "lblNumero" + s, "Nº", 144, t + 16, 6, true);
    Campo(b, "NUMERO_CARTA_FRETE", s, 150, t + 16, 40).Font.bold = true;

    double y = t + 20.5;
    rotulo("lblCTe", "CT-e", 0, y, 10);
    campo("SERIE", 10, y, 8);
    campo("NUMERO_DOCUMENTO", 18, y, 22);
    rotulo("lblEmissao", "Emissão", 42, y, 12);
    campo("DATA_EMISSAO", 54, y, 22, "dd/mm/yyyy");
    rotulo("lblCiot", "CIOT", 78, y, 8);
    campo("REGISTRO_CIOT", 86, y, 30);
    rotulo("lblChave", "Chave", 118, y, 9);
    campo("CHAVE_ACESSO", 127, y, 70);

    // The paying party.
    y += 3.5;
    rotulo("lblTomador", "Tomador", 0, y, 18);
    campo("TOMADOR_RAZAO_SOCIAL", 18, y, 88);
    rotulo("lblTomadorFantasia", "Fantasia", 108, y, 14);
    campo("TOMADOR_NOME_FANTASIA", 122, y, 75);
    y += 3.5;
    rotulo("lblTomadorCnpj", "CNPJ", 18, y, 9);
    campo("TOMADOR_CNPJ", 27, y, 30);
    rotulo("lblTomadorIE", "IE", 58, y, 5);
    campo("TOMADOR_INSCRICAO_ESTADUAL", 63, y, 30);
    rotulo("lblTomadorCep", "CEP", 94, y, 7);
    campo("TOMADOR_CEP", 101, y, 16);
    campo("TOMADOR_CIDADE", 118, y, 60);
    campo("TOMADOR_UF", 180, y, 8);
    y += 3.5;
    rotulo("lblTomadorEndereco", "Endereço", 18, y, 15);
    campo("TOMADOR_LOGRADOURO_COMPLETO", 33, y, 164);

    // The subcontracted carrier.
    y += 3.5;
    rotulo("lblContratado", "Contratado", 0, y, 18);
    campo("SUBCONTRATADO_NOME", 18, y, 88);
    rotulo("lblContratadoDoc", "CPF/CNPJ", 108, y, 15);
    campo("SUBCONTRATADO_CPF_CNPJ", 123, y, 30);
    rotulo("lblContratadoRG", "RG/IE", 154, y, 10);
    campo("SUBCONTRATADO_INSCRICAO", 164, y, 33);
    y += 3.5;
    rotulo("lblContratadoEndereco", "Endereço", 18, y, 15);
    campo("SUBCONTRATADO_ENDERECO", 33, y, 73);
    campo("SUBCONTRATADO_CIDADE", 108, y, 44);
    campo("SUBCONTRATADO_UF", 153, y, 8);
    rotulo("lblContratadoFone", "Fone", 162, y, 8);
    campo("SUBCONTRATADO_FONE", 170, y, 27);

    // The first driver.
    y += 3.5;
    rotulo("lblMotorista", "Motorista", 0, y, 18);
    campo("MOTORISTA_NOME", 18, y, 72);
    rotulo("lblCPF", "CPF", 92, y, 7);
    campo("MOTORISTA_CPF", 99, y, 26);
    rotulo("lblMotoristaRG", "RG", 127, y, 5);
    campo("MOTORISTA_RG", 132, y, 28);
    rotulo("lblMotoristaFone", "Fone", 162, y, 8);
    campo("MOTORISTA_FONE", 170, y, 27);
    y += 3.5;
    rotulo("lblCNH", "CNH", 18, y, 7);
    campo("MOTORISTA_CNH", 25, y, 26);
    rotulo("lblValidadeCNH", "Validade", 52, y, 13);
    campo("MOTORISTA_VALIDADE_CNH", 65, y, 18, "dd/mm/yyyy");
    rotulo("lblPIS", "PIS", 84, y, 6);
    campo("MOTORISTA_PIS", 90, y, 26);
    campo("MOTORISTA_CIDADE", 118, y, 60);
    campo("MOTORISTA_UF", 180, y, 8);

    // Up to four vehicles: brand, plate, the plate's city and state.
    y += 3.5;
    rotulo("lblVeiculos", "Veículos", 0, y, 18);
    for (int v = 1; v <= 4; ++v) {
        const std::string n = "VEICULO_" + std::to_string(v) + "_";
        const double x = 18 + ((v - 1) % 2) * 90, linha = y + ((v - 1) / 2) * 3.5;
        campo(n + "MARCA", x, linha, 40);
        campo(n + "PLACA", x + 41, linha, 13);
        campo(n + "CIDADE_PLACA", x + 55, linha, 26);
        campo(n + "UF_PLACA", x + 82, linha, 6);
    }
    y += 7;
    rotulo("lblExpedidor", "Expedidor", 0, y, 18);
    campo("EXPEDIDOR", 18, y, 179);
    y += 3.5;
    rotulo("lblRecebedor", "Recebedor", 0, y, 18);
    campo("RECEBEDOR", 18, y, 179);
    y += 3.5;
    rotulo("lblProduto", "Produto", 0, y, 18);
    campo("PRODUTO_PREDOMINANTE", 18, y, 70);
    rotulo("lblQuantidade", "Qtde.", 90, y, 9);
    campo("QUANTIDADE", 99, y, 40);
    rotulo("lblValorCarga", "Valor da Carga", 140, y, 22);
    campo("VALOR_TOTAL_CARGA", 162, y, 35, ",0.00");
    y += 3.5;
    rotulo("lblNotas", "Notas", 0, y, 18);
    PlaceLabel(b, "lblNotaFiscal" + s, "", 18, y, 120, 3.5, 6, false);
    rotulo("lblValorServico", "Total do Serviço", 140, y, 24);
    campo("VALOR_PRESTACAO_SERVICO_TOTAL", 164, y, 33, ",0.00");

    // The two freight compositions: the driver's values and the arrival's
    // weight.
    y += 3.5;
    PlaceLabel(b, "lblComposicaoMotorista" + s,
               "C O M P O S I Ç Ã O   D O   D O   F R E T E   -   M O T O R I S T A", 0, y, 118,
               3.5, 5, true);
    PlaceLabel(b, "lblComposicaoPeso" + s,
               "C O M P O S I Ç Ã O   D O   D O   F R E T E   -   P E S O   C H E G A D A", 120, y,
               77, 3.5, 5, true);
    y += 3.5;
    struct Valor {
        const char* rotulo;
        const char* campo;
    };
    const Valor valores[] = {{"Valor Combinado", "VALOR_COMBINADO"},
                             {"Total", "TOTAL_SUBCONTRATACAO"},
                             {"INSS", "VALOR_INSS"},
                             {"SEST/SENAT", "VALOR_SISTSENAT"},
                             {"IRRF", "VALOR_IRRF"},
                             {"Pedágio", "VALOR_PEDAGIO"},
                             {"Seguro", "VALOR_SEGURO"},
                             {"Adiantamento", "SUBCONTRATADO_ADIANTAMENTO"},
                             {"Saldo a Receber", "SALDO_RECEBER"}};
    for (int i = 0; i < 9; ++i) {
        const double x = (i % 3) * 39.5, linha = y + (i / 3) * 3.5;
        rotulo(std::string("lbl") + valores[i].campo, valores[i].rotulo, x, linha, 22);
        campo(valores[i].campo, x + 22, linha, 17, ",0.00");
    }
    const Valor chegada[] = {{"Qtde. Entregue", "QUANTIDADE_ENTREGUE"},
                             {"Tolerância", "PERCENTUAL_TOLERANCIA"},
                             {"Outros Descontos", "OUTROS_DESCONTOS"}};
    for (int i = 0; i < 3; ++i) {
        const double linha = y + i * 3.5;
        rotulo(std::string("lbl") + chegada[i].campo, chegada[i].rotulo, 120, linha, 26);
        campo(chegada[i].campo, 146, linha, 24, i == 0 ? ",0.000" : ",0.00");
    }
    campo("TIPO_TOLERANCIA", 171, y + 3.5, 26);

    y += 10.5;
    Memo& memo = b.Add<Memo>("ppMemo" + std::to_string(via + 1));
    memo.Left = 0;
    memo.Top = y;
    memo.Width = 120;
    memo.Height = t + kAlturaVia - y;
    memo.Font.size = 6;
    memo.Font.bold = true;
    Rotulo(b, "lblFuncionario" + s, "Emitido por", 124, y, 18);
    Campo(b, "FUNCINARIO", s, 142, y, 55);
    Label& semValor =
        Rotulo(b, "pplblSemValor" + std::to_string(via + 1), "Sem Valor", 124, y + 4, 60, true);
    semValor.Font.size = 11;
    semValor.Height = t + kAlturaVia - y - 4;
    semValor.Visible = false;
}

void TCartaFrete::exibirSemValor(bool visivel) {
    for (const char* nome : {"pplblSemValor1", "pplblSemValor2", "pplblSemValor3"})
        ppCartaFrete.FindElement(nome)->Visible = visivel;
}

bool TCartaFrete::SemValorVisivel() const {
    return ppCartaFrete.FindElement("pplblSemValor1")->Visible;
}

bool TCartaFrete::imprimir(db::DataSource& origem, bool p_imprimir) {
    fonte_.SetDataSet(origem.DataSet());
    if (!p_imprimir) {
        ppCartaFrete.DeviceType = "Screen";
        VisualizaRelatorio(ppCartaFrete);
        return false;
    }
    ppCartaFrete.DeviceType = "Printer";
    ppCartaFrete.ShowPrintDialog = false;
    ppCartaFrete.Print();
    return true;
}

// ---- report handlers --------------------------------------------------------

void TCartaFrete::ppDetailBand7BeforePrint(Band& Sender) {
    (void)Sender;
    auto& primeiro = ppCartaFrete.ElementNamed<Image>("ppLogoEmpresa");
    if (!primeiro.Visible || primeiro.Tag != 0)
        return;
    for (const char* nome : {"ppLogoEmpresa", "ppLogoEmpresa1", "ppLogoEmpresa2"})
        CarregarLogoRelatorio(ppCartaFrete.ElementNamed<Image>(nome));
}

void TCartaFrete::ppCartaFreteBeforePrint(Report& Sender) {
    (void)Sender;
    Pipeline& dados = *ppBDECartaFrete_;
    Memo* memos[] = {&ppCartaFrete.ElementNamed<Memo>("ppMemo1"),
                     &ppCartaFrete.ElementNamed<Memo>("ppMemo2"),
                     &ppCartaFrete.ElementNamed<Memo>("ppMemo3")};
    for (Memo* m : memos)
        m->Lines.clear();
    // Each letter starts from the header as designed; its carrier's rule may
    // take it off again below.
    mostrarCabecalho(true);
    auto& contrato = ppCartaFrete.ElementNamed<Label>("pplblcontrato");
    contrato.Visible = true;
    auto& subtitulo = ppCartaFrete.ElementNamed<Label>("ppLabel278");
    const std::string ciot = rtl::Trim(rtl::VarToStr(dados.Value("REGISTRO_CIOT")));
    if (!ciot.empty()) {
        for (Memo* m : memos)
            m->Lines = {"A T E N Ç Ã O", "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS",
                        "REGISTRO NO CIOT: " + ciot};
        contrato.Caption = "CONTRATO DE TRANSPORTES";
        subtitulo.Caption = "RODOVIÁRIO DE BENS";
    } else {
        memos[2]->Lines = {"A T E N Ç Ã O", "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS",
                           "EM ATÉ 10 DIAS DA EMISSÃO"};
        memos[0]->Lines = {"A T E N Ç Ã O", "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,",
                           "PLACA E DADOS DO MOTORISTA"};
        memos[1]->Lines = {"A T E N Ç Ã O", "NÃO VALE PARA RECEBIMENTO DE FRETE"};
        contrato.Caption = "CARTA FRETE";
        subtitulo.Caption.clear();
    }
    // The documents the letter's CT-e carries.
    Q_CartaFreteDocumentos.Close();
    Q_CartaFreteDocumentos.ParamByName("ID_CTE").SetValue(dados.Value("ID_CTE"));
    Q_CartaFreteDocumentos.Open();
    std::string notas;
    for (Q_CartaFreteDocumentos.First(); !Q_CartaFreteDocumentos.Eof();
         Q_CartaFreteDocumentos.Next())
        notas +=
            (notas.empty() ? "" : ",") + Q_CartaFreteDocumentos.FieldByName("NUMERO").AsString();
    Q_CartaFreteDocumentos.Close();
    for (const char* s : kSufixos)
        ppCartaFrete.ElementNamed<Label>(std::string("lblNotaFiscal") + s).Caption = notas;
    verificarCabecalhoCartaFrete();
}

void TCartaFrete::verificarCabecalhoCartaFrete() {
    db::Query q;
    q.SQL().SetText(
        "SELECT p.retirar_cabecalho_carta_frete FROM velta_ven.Parametros p\n"
        "WHERE p.sequencial_transportadora = :sequencial_transportadora\n"
        "AND p.retirar_cabecalho_carta_frete = 1");
    q.ParamByName("sequencial_transportadora")
        .SetValue(ppBDECartaFrete_->Value("EMITENTE_ID_ENTIDADE"));
    q.Open();
    if (!q.IsEmpty() && q.FieldByName("RETIRAR_CABECALHO_CARTA_FRETE").AsInteger() == 1)
        exibirCabecalhoCartaFrete();
}

namespace {

// The issuer's header of each copy: logo, name, CNPJ, registration, address,
// postal code and the copy's title.
constexpr const char* kCabecalho[] = {"ppLogoEmpresa",
                                      "DB_EMITENTE_RAZAO_SOCIAL",
                                      "DB_EMITENTE_NOME_FANTASIA",
                                      "lblCNPJ",
                                      "DB_EMITENTE_CNPJ",
                                      "lblInscricao",
                                      "DB_EMITENTE_INSCRICAO_ESTADUAL",
                                      "lblEndereco",
                                      "DB_EMITENTE_LOGRADOURO_COMPLETO",
                                      "lblCEP",
                                      "DB_EMITENTE_CEP_COMPLETO",
                                      "ppLblVia"};

}  // namespace

void TCartaFrete::mostrarCabecalho(bool visivel) {
    for (const char* s : kSufixos)
        for (const char* nome : kCabecalho)
            ppCartaFrete.FindElement(std::string(nome) + s)->Visible = visivel;
}

void TCartaFrete::exibirCabecalhoCartaFrete() {
    mostrarCabecalho(!rtl::Trim(rtl::VarToStr(ppBDECartaFrete_->Value("REGISTRO_CIOT"))).empty());
    ppCartaFrete.FindElement("pplblcontrato")->Visible = false;
}
