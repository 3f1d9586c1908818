#include "edoc/kit/U_eDoc_Nativo_DocumentosRelatorios.h"

#include <initializer_list>
#include <string>
#include <tuple>

#include "framework/global/LogoRelatorio.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::report;

namespace {

struct Coluna {
    const char* campo;
    const char* titulo;
    double largura;
    const char* formato = "";
};

// A list of the query's rows under a title and the columns' captions,
// previewed on the screen.
void VisualizaLista(db::Query& q, const std::string& nome, const std::string& titulo,
                    std::initializer_list<Coluna> colunas, bool paisagem = false) {
    Report r{nome};
    DBPipeline dados("pp" + nome + "Dados", q);
    r.BindPipeline(dados);
    r.DataPipeline = dados.Name();
    r.PrinterSetup.SetPaper("A4");
    if (paisagem)
        r.PrinterSetup.Orientation = Orientation::Landscape;
    Band& cabecalho = r.AddBand(BandKind::PageHeader, "ppHeaderBand" + nome, 16);
    PlaceLabel(cabecalho, "lblTitulo" + nome, titulo, 0, 0, 180, 6, 12, true);
    Band& detalhe = r.AddBand(BandKind::Detail, "ppDetailBand" + nome, 5);
    double x = 0;
    for (const Coluna& c : colunas) {
        PlaceLabel(cabecalho, std::string("lbl") + c.campo, c.titulo, x, 10, c.largura, 4, 8, true);
        PlaceField(detalhe, std::string("db") + c.campo, "", c.campo, x, 0, c.largura, 4, 8,
                   c.formato);
        x += c.largura + 1;
    }
    r.DeviceType = "Screen";
    VisualizaRelatorio(r);
}

}  // namespace

namespace edoc_documentos {

void VisualizaVoucher(db::Query& voucher) {
    Report r{"ppVoucher"};
    DBPipeline dados("ppVoucherDados", voucher);
    r.BindPipeline(dados);
    r.DataPipeline = dados.Name();
    r.PrinterSetup.PaperWidth = 127;
    r.PrinterSetup.PaperHeight = 297;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 5;
    // One voucher a return occurrence: the company logo, the value, the
    // return's inbound note, the outbound note and the voucher's number.
    Band& b = r.AddBand(BandKind::Detail, "ppDetailBandVoucher", 62);
    Image& logo = AdicionarLogoRelatorio(b, "ppImage7", 0, 30, 18);
    PlaceLabel(b, "lblVoucher", "VOUCHER", 34, 2, 40, 7, 14, true);
    PlaceField(b, "dbValorTotal", "", "VALOR_TOTAL", 76, 2, 40, 7, 14, "#,##0.00").Font.bold = true;
    for (const auto& [nome, legenda, campo, topo] :
         {std::tuple{"NotaEntrada", "Número Nota Entrada:", "NUMERO_NOTA_ENTRADA", 24.0},
          std::tuple{"SerieEntrada", "Série:", "SERIE_NOTA_ENTRADA", 30.0},
          std::tuple{"Cupom", "Cupom:", "NUMERO_NOTA_SAIDA", 36.0},
          std::tuple{"SerieSaida", "Série:", "SERIE_NOTA_SAIDA", 42.0},
          std::tuple{"NumeroVoucher", "Número Voucher:", "SEQUENCIAL_NOTA_ENTRADA", 48.0}}) {
        PlaceLabel(b, std::string("lbl") + nome, legenda, 0, topo, 40, 5, 9, true);
        PlaceField(b, std::string("db") + nome, "", campo, 42, topo, 70, 5, 9);
    }
    Image* imagem = &logo;
    r.BeforePrint = [imagem](Report&) { CarregarLogoRelatorio(*imagem); };
    r.DeviceType = "Screen";
    VisualizaRelatorio(r);
}

void VisualizaCanhotosPendentes(db::Query& relatorio) {
    VisualizaLista(relatorio, "Relatorio", "NOTAS FISCAIS COM CANHOTOS PENDENTES",
                   {{"CNPJ_CLIENTE", "CNPJ", 32},
                    {"RAZAO_SOCIAL_CLIENTE", "Cliente", 60},
                    {"NOTA_SAIDA", "Nota", 18},
                    {"SERIE", "Série", 10},
                    {"DATA_EMISSAO", "Emissão", 20, "dd/mm/yyyy"},
                    {"VALOR_TOTAL", "Valor", 24, "#,##0.00"},
                    {"PLACA_VEICULO", "Placa", 18},
                    {"SEQUENCIAL_ROMANEIO", "Carga", 16},
                    {"CODIGO_REPRESENTANTE", "Repr.", 12},
                    {"RAZAO_SOCIAL", "Representante", 40}},
                   true);
}

void VisualizaValePallet(db::Query& vales) {
    Report r{"ValePallet"};
    DBPipeline dados("ppValePalletDados", vales);
    r.BindPipeline(dados);
    r.DataPipeline = dados.Name();
    r.PrinterSetup.SetPaper("A4");
    // One copy a quarter page: the copy, the parties, the pallets and the
    // two declarations.
    Band& b = r.AddBand(BandKind::Detail, "ppDetailBandValePallet", 70);
    PlaceLabel(b, "lblValePallet", "VALE PALETE", 0, 0, 60, 6, 12, true);
    PlaceField(b, "dbVia", "", "VIA", 120, 0, 60, 5, 9);
    PlaceField(b, "dbEmpresa", "", "EMPRESA", 0, 8, 120, 4, 8);
    PlaceField(b, "dbCidadeEmpresa", "", "CIDADE_EMPRESA", 122, 8, 58, 4, 8);
    PlaceField(b, "dbCliente", "", "NOME_CLIENTE", 0, 13, 100, 4, 8);
    PlaceField(b, "dbCnpjCliente", "", "CNPJ_CLIENTE", 102, 13, 40, 4, 8);
    PlaceField(b, "dbCidadeCliente", "", "CIDADE_CLIENTE", 0, 18, 80, 4, 8);
    PlaceField(b, "dbTelefoneCliente", "", "TELEFONE_CLIENTE", 82, 18, 40, 4, 8);
    PlaceField(b, "dbTransportadora", "", "TRANSPORTADORA", 0, 23, 100, 4, 8);
    PlaceLabel(b, "lblDocumento", "Nota:", 0, 28, 12, 4, 8, true);
    PlaceField(b, "dbDocumento", "", "NUMERO_DOCUMENTO", 13, 28, 25, 4, 8);
    PlaceLabel(b, "lblCarga", "Carga:", 40, 28, 12, 4, 8, true);
    PlaceField(b, "dbCarga", "", "SEQUENCIAL_ROMANEIO", 53, 28, 25, 4, 8);
    PlaceLabel(b, "lblEmbarque", "Embarque:", 80, 28, 18, 4, 8, true);
    PlaceField(b, "dbEmbarque", "", "DATA_EMBARQUE", 99, 28, 25, 4, 8);
    PlaceLabel(b, "lblPaletes", "Paletes:", 126, 28, 16, 4, 8, true);
    PlaceField(b, "dbPaletes", "", "QUANTIDADE_PALLET", 143, 28, 20, 4, 8);
    for (const auto& [nome, campo, topo] :
         {std::tuple{"dbTextoCliente", "TEXTO_CLIENTE", 34.0},
          std::tuple{"dbTextoFornecedor", "TEXTO_FORNECEDOR", 50.0}}) {
        DBMemo& m = b.Add<DBMemo>(nome);
        m.DataField = campo;
        m.Left = 0;
        m.Top = topo;
        m.Width = 180;
        m.Height = 15;
        m.Font.size = 7;
    }
    PlaceField(b, "dbUsuario", "", "USUARIO", 140, 66, 40, 4, 7);
    r.DeviceType = "Screen";
    VisualizaRelatorio(r);
}

}  // namespace edoc_documentos

namespace edoc_documentos {

// Four copies of the pallet voucher of each note of the invoice that left
// pallets with the client.
const char* SqlValePallet() {
    return "SELECT /*PRG# 9038*/ V.VIA, V.ORDEM, C.CGC CNPJ_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE,\n"
           "       C.CIDADE CIDADE_CLIENTE, C.TELEFONE TELEFONE_CLIENTE, N.SEQUENCIAL_ROMANEIO,\n"
           "       '123' CODBARRA, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA,\n"
           "       E.CIDADE CIDADE_EMPRESA, T.RAZAO_SOCIAL TRANSPORTADORA,\n"
           "       TO_CHAR(CP.DATA_EMBARQUE, 'DD/MM/YYYY') DATA_EMBARQUE, N.NOTA_SAIDA "
           "NUMERO_DOCUMENTO,\n"
           "       CP.QUANTIDADE_PALLET, USER USUARIO,\n"
           "       'Declaro que recebi do fornecedor ' ||\n"
           "       CASE WHEN INSTR(E.RAZAO_SOCIAL, ' ') > 0\n"
           "            THEN SUBSTR(E.RAZAO_SOCIAL, 1, INSTR(E.RAZAO_SOCIAL, ' ')) ELSE "
           "E.RAZAO_SOCIAL "
           "END ||\n"
           "       ' a quantidade de paletes aqui informada e que me comprometo a devolvê-los "
           "mediante a "
           "apresentação deste Vale Pelete assinado e carimbado por nós.** E que somente assinarei "
           "este documento no caso de receber e ficar em posse dos paletes aqui descarregados na "
           "data "
           "da descarga. Caso tenhamos Vale Palete próprio, este não perde a validade desde que "
           "assinado e carimbado por nós.' TEXTO_CLIENTE,\n"
           "       'É dever do transportador entregar este VALE PELETE devidamente assinado e "
           "carimbado "
           "pelo responsável do Recebimento do Cliente ficando este ciente que, caso os mesmo não "
           "devolva, devolva faltando assinatura, carimbo do cliente ou o vale próprio do cliente "
           "anexado a este, que a quantidade de paletes descritas aqui será cobrada a indenização "
           "no "
           "valor de Paletes Novos. O prazo máximo para Devolução do VALE PALETE é de 35 dias após "
           "o "
           "embarque.' TEXTO_FORNECEDOR\n"
           "  FROM VELTA_MAT.NOTA_SAIDA N\n"
           "  JOIN VELTA_VEN.CONTROLE_PALLET CP ON CP.SEQUENCIAL_NOTA_SAIDA = "
           "N.SEQUENCIAL_NOTA_SAIDA\n"
           "  CROSS JOIN (SELECT '1º Via: Cliente' VIA, 1 ORDEM FROM DUAL\n"
           "              UNION ALL SELECT '2º Via: Cliente', 2 FROM DUAL\n"
           "              UNION ALL SELECT '1º Via: Transportadora', 3 FROM DUAL\n"
           "              UNION ALL SELECT '2º Via: Transportadora', 4 FROM DUAL) V\n"
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
           "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
           "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T\n"
           "    ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
           " WHERE N.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL\n"
           "   AND NVL(N.SITUACAO, 'G') <> 'C'\n"
           " ORDER BY N.NOTA_SAIDA, V.ORDEM";
}

void VisualizaValePalletDaNota(db::Query& vales, const rtl::Variant& id_nota_fiscal) {
    try {
        vales.Close();
        vales.ParamByName("P_ID_NOTA_FISCAL").SetValue(id_nota_fiscal);
        vales.Open();
        if (!vales.IsEmpty())
            VisualizaValePallet(vales);
    } catch (const rtl::EAbort&) {
        vales.Close();
        throw;
    } catch (const std::exception&) {
        // The pallet voucher is an aid: its failure stops nothing.
    }
    vales.Close();
}

}  // namespace edoc_documentos
