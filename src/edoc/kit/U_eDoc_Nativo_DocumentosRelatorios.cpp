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
    // One copy a quarter page: the voucher's heading, number and barcode,
    // the parties, the pallets, the term of responsibility to the client
    // and to the carrier, and the receipt's signature and date lines.
    Band& b = r.AddBand(BandKind::Detail, "ppDetailBandValePallet", 70);
    PlaceLabel(b, "lblValePallet", "Vale Palete PBR", 0, 0, 60, 6, 12, true);
    PlaceField(b, "dbVia", "", "VIA", 120, 0, 60, 5, 9).Font.bold = true;
    // Caption and value pairs: (name, caption, field, left, top, caption
    // width, value width).
    for (const auto& [nome, legenda, campo, x, y, wl, wv] :
         {std::tuple{"Documento", "Nº Documento:", "NUMERO_VALE", 0.0, 7.0, 24.0, 24.0},
          std::tuple{"NotaFiscal", "Nota Fiscal: ", "NUMERO_DOCUMENTO", 50.0, 7.0, 22.0, 30.0},
          std::tuple{"Romaneio", "Romaneio:", "SEQUENCIAL_ROMANEIO", 0.0, 12.0, 24.0, 24.0},
          std::tuple{"Embarque", "Data de Embarque:", "DATA_EMBARQUE", 50.0, 12.0, 30.0, 22.0},
          std::tuple{"Empresa", "Empresa:", "EMPRESA", 0.0, 18.0, 16.0, 100.0},
          std::tuple{"CidadeEmpresa", "Cidade:", "CIDADE_EMPRESA", 120.0, 18.0, 14.0, 46.0},
          std::tuple{"Cliente", "Cliente:", "NOME_CLIENTE", 0.0, 23.0, 16.0, 100.0},
          std::tuple{"CidadeCliente", "Cidade:", "CIDADE_CLIENTE", 120.0, 23.0, 14.0, 46.0},
          std::tuple{"Transportador", "Transportador:", "TRANSPORTADORA", 0.0, 28.0, 25.0, 93.0},
          std::tuple{"Paletes", "Quantidade Pallet: ", "QUANTIDADE_PALLET", 120.0, 28.0, 32.0,
                     28.0}}) {
        PlaceLabel(b, std::string("lbl") + nome, legenda, x, y, wl, 4, 8, true);
        PlaceField(b, std::string("db") + nome, "", campo, x + wl + 1, y, wv, 4, 8);
    }
    // The voucher's number as a Code 128 barcode, read back at the return.
    DBBarcode& barras = b.Add<DBBarcode>("dbCodBarra");
    barras.Type = BarcodeElement::Symbology::Code128;
    barras.DataField = "CODBARRA";
    barras.Left = 110;
    barras.Top = 6;
    barras.Width = 70;
    barras.Height = 10;
    Label& termo = PlaceLabel(b, "lblTermo", "TERMO DE RESPOMSABILIDADE", 0, 33, 180, 5, 9, true);
    termo.Alignment = Alignment::Center;
    PlaceLabel(b, "lblAoCliente", "Ao Cliente", 0, 38, 88, 4, 8, true);
    PlaceLabel(b, "lblAoTransportador", "Ao Transportador", 92, 38, 88, 4, 8, true);
    for (const auto& [nome, campo, x] :
         {std::tuple{"dbTextoCliente", "TEXTO_CLIENTE", 0.0},
          std::tuple{"dbTextoFornecedor", "TEXTO_FORNECEDOR", 92.0}}) {
        DBMemo& m = b.Add<DBMemo>(nome);
        m.DataField = campo;
        m.Left = x;
        m.Top = 42;
        m.Width = 88;
        m.Height = 16;
        m.Font.size = 6;
    }
    // The receipt: caption, then the line to write on.
    for (const auto& [nome, legenda, x, y, wl, fim] :
         {std::tuple{"Assinatura", "Assinatura:", 0.0, 59.0, 20.0, 88.0},
          std::tuple{"DataRecebimento", "Data do Recebimento:", 92.0, 59.0, 34.0, 180.0},
          std::tuple{"Responsavel", "Responsável Recebimento", 0.0, 64.0, 40.0, 88.0}}) {
        PlaceLabel(b, std::string("lbl") + nome, legenda, x, y, wl, 4, 8, true);
        Line& linha = b.Add<Line>(std::string("ln") + nome);
        linha.Edge = Line::Position::Bottom;
        linha.Left = x + wl + 1;
        linha.Top = y;
        linha.Width = fim - (x + wl + 1);
        linha.Height = 4;
    }
    PlaceField(b, "dbUsuario", "", "USUARIO", 140, 64, 40, 4, 7);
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
           "       CP.ID_CONTROLE_PALLET NUMERO_VALE, '' || CP.ID_CONTROLE_PALLET CODBARRA,\n"
           "       E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA,\n"
           "       E.CIDADE CIDADE_EMPRESA, T.RAZAO_SOCIAL TRANSPORTADORA,\n"
           "       TO_CHAR(CP.DATA_EMBARQUE, 'DD/MM/YYYY') DATA_EMBARQUE, N.NOTA_SAIDA "
           "NUMERO_DOCUMENTO,\n"
           "       CP.QUANTIDADE_PALLET, USER USUARIO,\n"
           "       'Declaro que recebi do fornecedor ' ||\n"
           "       CASE WHEN INSTR(E.RAZAO_SOCIAL, ' ') > 0\n"
           "            THEN SUBSTR(E.RAZAO_SOCIAL, 1, INSTR(E.RAZAO_SOCIAL, ' ')) ELSE '' END ||\n"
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
