// The stub list of the console's selected invoices (the receipts button
// prints it with the delivery receipts).

#include "edoc/kit/freight/U_eDoc_Nativo_Canhotos.h"

#include <string>

#include "edoc/common/ComprovantesConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Placement.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta;
using namespace velta::report;

namespace {

constexpr const char* kPipeline = "Q_Canhotos";

const char* const kSql =
    "SELECT /*PRG#9038*/ NF.ID_NOTA_FISCAL, VELTA.FORMATA_CNPJ(C.CGC) CNPJ_CLIENTE,\n"
    "       C.RAZAO_SOCIAL CLIENTE, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DATA_EMISSAO,\n"
    "       NF.VALOR_TOTAL, NS.PLACA_VEICULO, NS.SEQUENCIAL_ROMANEIO, NF.SITUACAO,\n"
    "       NF.CHAVE_ACESSO CODBARRA, EP.RAZAO_SOCIAL EMPRESA,\n"
    "       CASE WHEN NS.ORIGEM = 'A' THEN P.CODIGO_REPRESENTANTE END REPRESENTANTE,\n"
    "       CASE WHEN NS.ORIGEM = 'A' THEN P.NUMERO_PEDIDO END PEDIDO,\n"
    "       CASE WHEN NS.ORIGEM = 'A' THEN EC.DESCRICAO END ESPECIE_COBRANCA,\n"
    "       'SÉRIE : ' || NF.SERIE TEXTO_SERIE, 'No. ' || NF.NUMERO_DOCUMENTO TEXTO_NUMERO,\n"
    "       USER USUARIO\n"
    "  FROM VELTA_NFE.NOTA_FISCAL NF\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    " WHERE NF.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 13)\n"
    "   AND UPPER(NF.ESPECIE) = 'NFE'\n"
    " ORDER BY NS.SEQUENCIAL_ROMANEIO, NF.DATA_EMISSAO, NF.NUMERO_DOCUMENTO";

Label& Rotulo(Band& band, const std::string& nome, const std::string& texto, double left,
              double top, double width, bool negrito = false) {
    return PlaceLabel(band, nome, texto, left, top, width, 4, 7, negrito);
}

DBText& Campo(Band& band, const std::string& campo, double left, double top, double width,
              const std::string& formato = {}) {
    return PlaceField(band, "DB_" + campo, kPipeline, campo, left, top, width, 4, 7, formato);
}

}  // namespace

TRelacaoCanhotos::TRelacaoCanhotos() {
    Q_Canhotos.SQL().SetText(kSql);
    pipeline_ = std::make_unique<DBPipeline>(kPipeline, Q_Canhotos);
    ppCanhotos.BindPipeline(*pipeline_);
    ppCanhotos.DataPipeline = kPipeline;
    Montar();
}

TRelacaoCanhotos::~TRelacaoCanhotos() = default;

void TRelacaoCanhotos::Montar() {
    Report& r = ppCanhotos;
    r.PrinterSetup.SetPaper("A4");
    Band& titulo = r.AddBand(BandKind::PageHeader, "ppHeaderBand1", 16);
    Rotulo(titulo, "lblTitulo", "RELAÇÃO DE CANHOTOS", 0, 0, 120, true).Font.size = 12;
    Campo(titulo, "EMPRESA", 0, 6, 120);
    Rotulo(titulo, "lblUsuario", "Usuário:", 140, 6, 16, true);
    Campo(titulo, "USUARIO", 156, 6, 34);
    const struct {
        const char* nome;
        const char* texto;
        double x, w;
    } colunas[] = {{"lblRomaneio", "Romaneio", 0, 16}, {"lblNota", "Nota", 17, 34},
                   {"lblEmissao", "Emissão", 52, 16},  {"lblCliente", "Cliente", 69, 60},
                   {"lblValor", "Valor", 130, 20},     {"lblPlaca", "Placa", 151, 14},
                   {"lblPedido", "Pedido", 166, 12},   {"lblCobranca", "Cobrança", 179, 21}};
    for (const auto& c : colunas)
        Rotulo(titulo, c.nome, c.texto, c.x, 12, c.w, true);
    Band& linha = r.AddBand(BandKind::Detail, "ppDetailBand1", 9);
    Campo(linha, "SEQUENCIAL_ROMANEIO", 0, 0, 16);
    Campo(linha, "TEXTO_NUMERO", 17, 0, 17);
    Campo(linha, "TEXTO_SERIE", 34, 0, 17);
    Campo(linha, "DATA_EMISSAO", 52, 0, 16, "dd/mm/yyyy");
    Campo(linha, "CLIENTE", 69, 0, 60);
    Campo(linha, "CNPJ_CLIENTE", 69, 4, 60);
    Campo(linha, "VALOR_TOTAL", 130, 0, 20, ",0.00");
    Campo(linha, "PLACA_VEICULO", 151, 0, 14);
    Campo(linha, "PEDIDO", 166, 0, 12);
    Campo(linha, "ESPECIE_COBRANCA", 179, 0, 21);
    Campo(linha, "CODBARRA", 17, 4, 50).Font.size = 5;
}

// ---- the console's entries -----------------------------------------------------

TRelacaoCanhotos& TF_eDoc_Nativo::relacaoCanhotos() {
    if (!relacaoCanhotos_)
        relacaoCanhotos_ = std::make_shared<TRelacaoCanhotos>();
    return *relacaoCanhotos_;
}

void TF_eDoc_Nativo::imprimeRelacaoCanhotos(bool visualiza) {
    ImprimirRelacaoCanhotos(relacaoCanhotos(), Q_NFeSelecionada, visualiza);
}
