/*
 * Supplies the query and the layout of a delivery order printed per load. SqlOrdemCarregamento
 * yields one flat row set in which company, client, carrier and driver data repeat on every item
 * row. CriaOrdemCarregamento binds fields to those columns by name, so an alias changed in the
 * query must change in the layout as well. The group header and footer print the repeated data
 * once per load, and the detail band prints the items between them.
 */
#include "billing/console/RP_Ordem_Carregamento.h"

#include "framework/reports/U_Relatorio_Default.h"
#include "framework/global/LogoRelatorio.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta::report;

namespace {

// Names the element after both column and band, which lets RAZAO_SOCIAL_EMPRESA appear in the
// group header and again in the footer under different names. A column placed twice in one band
// would repeat the name. The 4.5 height fits the 5 mm row step used by the layout, and the
// returned reference lets the caller adjust the field further, as the bold company name does.
DBText& Campo(Band& band, const std::string& campo, double left, double top, double width,
              const std::string& formato = {}, double tamanho = 8) {
    DBText& t = band.Add<DBText>("DB_" + campo + "_" + band.Name);
    t.DataField = campo;
    t.DisplayFormat = formato;
    t.Left = left;
    t.Top = top;
    t.Width = width;
    t.Height = 4.5;
    t.Font.size = tamanho;
    return t;
}

void Traco(Band& band, const std::string& nome, double left, double top, double width) {
    Line& l = band.Add<Line>(nome);
    l.Left = left;
    l.Top = top;
    l.Width = width;
    l.Height = 1;
}

}  // namespace

// The notes to print come from VELTA.CLAUSULA_IN under CHAVE 0, so their ids must be there before
// the query is opened. Load, company and items are inner joins: a note lacking one of them yields
// no row. Product, order item, client, carrier and driver are outer joins, and their absence only
// leaves columns empty. The load number leads the ORDER BY because the report breaks its group on
// it.
std::string SqlOrdemCarregamento() {
    // For method 'E' the converted quantity divides by the box quantity, with null or zero taken
    // as 1 to avoid dividing by zero: 120 at 12 per box gives 10. Other methods multiply, giving
    // 1440, and only null counts as 1. The driver's name comes from the employee record first and
    // from the load when there is none. DATA_EXTENSO spells the date in Portuguese, so 5 March
    // 2024 reads "05 de março de 2024" after the city, with December as the DECODE default.
    return "SELECT /*PRG# 4405*/\n"
           "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CNPJ_EMPRESA,\n"
           "       E.INSCRICAO_ESTADUAL INSCRICAO_EMPRESA, E.TELEFONE FONE_EMPRESA, E.FAX "
           "FAX_EMPRESA,\n"
           "       E.ENDERECO || ' ' || E.NUMERO ENDERECO_EMPRESA, E.CEP CEP_EMPRESA,\n"
           "       E.CIDADE CIDADE_EMPRESA, E.UF UF_EMPRESA,\n"
           "       R.SEQUENCIAL_ROMANEIO, R.DATA_SAIDA DATA_SAIDA_ROMANEIO, R.PLACA_VEICULO,\n"
           "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.TELEFONE FONE_CLIENTE, C.CGC "
           "CNPJ_CLIENTE,\n"
           "       C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,\n"
           "       C.ENDERECO ENDERECO_PROPRIEDADE, C.CEP CEP_PROPRIEDADE,\n"
           "       C.CIDADE CIDADE_PROPRIEDADE, C.UF UF_PROPRIEDADE, NULL ITINERARIO,\n"
           "       T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
           "       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA,\n"
           "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA,\n"
           "       R.CODIGO_MOTORISTA, NVL(F.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA,\n"
           "       VE.CPF_CNPJ CPF_MOTORISTA,\n"
           "       N.NOTA_SAIDA, PR.DESCRICAO DESCRICAO_PRODUTO, I.UNIDADE DESCRICAO_UNIDADE,\n"
           "       I.QUANTIDADE,\n"
           "       CASE WHEN PR.METODO_CONVERSAO_UNIDADE = 'E'\n"
           "            THEN I.QUANTIDADE / DECODE(NVL(PR.QUANTIDADE_CAIXA, 0), 0, 1, "
           "PR.QUANTIDADE_CAIXA)\n"
           "            ELSE I.QUANTIDADE * NVL(PR.QUANTIDADE_CAIXA, 1) END "
           "QUANTIDADE_CONVERTIDA,\n"
           "       PR.EMBALAGEM,\n"
           "       SUBSTR(VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(IP.SEQUENCIAL_ITEM_PEDIDO, "
           "PR.CODIGO_MATERIAL), 1, 50)\n"
           "         VOLUMES,\n"
           "       RTRIM(E.CIDADE) || ', ' || TO_CHAR(R.DATA_SAIDA, 'DD') || ' de ' ||\n"
           "       DECODE(TO_CHAR(R.DATA_SAIDA, 'MM'), '01', 'janeiro', '02', 'fevereiro', '03', "
           "'março',\n"
           "              '04', 'abril', '05', 'maio', '06', 'junho', '07', 'julho', '08', "
           "'agosto',\n"
           "              '09', 'setembro', '10', 'outubro', '11', 'novembro', 'dezembro') ||\n"
           "       ' de ' || TO_CHAR(R.DATA_SAIDA, 'YYYY') DATA_EXTENSO\n"
           "  FROM VELTA_MAT.NOTA_SAIDA N\n"
           "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
           "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
           "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = "
           "N.SEQUENCIAL_NOTA_SAIDA\n"
           "  LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
           "        AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
           "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
           "N.SEQUENCIAL_TRANSPORTADORA\n"
           "  LEFT JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
           "  LEFT JOIN VELTA_VEN.V_ENTIDADE VE ON VE.ID_ENTIDADE = F.ID_ENTIDADE\n"
           " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = "
           "0)\n"
           " ORDER BY R.SEQUENCIAL_ROMANEIO, N.NOTA_SAIDA, PR.DESCRICAO\n";
}

// Expects a dataset with the columns of SqlOrdemCarregamento. Only the structure is built here;
// the caller receives the report ready to be printed or shown.
std::shared_ptr<Report> CriaOrdemCarregamento(velta::db::Dataset& dados) {
    auto rp = std::make_shared<Report>("RP_Ordem_Carregamento");
    rp->PrinterSetup.SetPaper("A4");
    // A4 is 210 mm wide, so two side margins of 6.35 leave 197.3, which is why the full-width
    // rules measure 197 and the elements stop at or before that.
    rp->PrinterSetup.MarginTop = rp->PrinterSetup.MarginLeft = rp->PrinterSetup.MarginRight = 6.35;
    rp->PrinterSetup.MarginBottom = 19.05;
    rp->DeviceType = "Screen";
    rp->AddPipeline(std::make_unique<DBPipeline>("Q_Ordem_Carregamento", dados));
    // Must equal the name given to the pipeline just above, since the report refers to it by name.
    rp->DataPipeline = "Q_Ordem_Carregamento";

    Band& cab = rp->AddBand(BandKind::PageHeader, "Cabecalho", 24);
    Image& logo = AdicionarLogoRelatorio(cab, "ppImage1", 0, 35, 22);
    RotuloMm(cab, "lblTitulo", "Ordem de Entrega", 70, 0, 60, true, 14);
    Traco(cab, "linhaCabecalho", 0, 23, 197);

    // A new group starts whenever the load number changes from one row to the next, so rows of one
    // load must arrive together; the query's ordering provides that.
    Group& grupo = rp->AddGroup("GrupoRomaneio", "SEQUENCIAL_ROMANEIO");
    grupo.NewPage = true;
    Band& g = *grupo.Header;
    // Room for the column titles, whose row starts at 67. A row added below them needs a greater
    // height.
    g.Height = 72;
    // Each load starts a page: its number, date and issuer head the page.
    RotuloMm(g, "lblNumero", "Nº", 150, 0, 8, true);
    // Shows thousands separators and no decimals; the second section of the format serves negative
    // numbers.
    Campo(g, "SEQUENCIAL_ROMANEIO", 158, 0, 38, "#,0;-#,0");
    RotuloMm(g, "lblData", "Data", 150, 6, 10, true);
    Campo(g, "DATA_SAIDA_ROMANEIO", 162, 6, 34, "dd/mm/yyyy");
    Campo(g, "RAZAO_SOCIAL_EMPRESA", 40, 10, 110).Font.bold = true;
    RotuloMm(g, "lblCnpjEmpresa", "CNPJ:", 40, 15, 12);
    Campo(g, "CNPJ_EMPRESA", 52, 15, 40);
    RotuloMm(g, "lblInscEmpresa", "Insc.Est.:", 95, 15, 16);
    Campo(g, "INSCRICAO_EMPRESA", 111, 15, 35);
    RotuloMm(g, "lblFoneEmpresa", "Fone:", 150, 15, 10);
    Campo(g, "FONE_EMPRESA", 160, 15, 36);
    RotuloMm(g, "lblFaxEmpresa", "Fax:", 150, 20, 10);
    Campo(g, "FAX_EMPRESA", 160, 20, 36);
    RotuloMm(g, "lblEndEmpresa", "End.:", 40, 20, 10);
    Campo(g, "ENDERECO_EMPRESA", 50, 20, 96);
    RotuloMm(g, "lblCepEmpresa", "Cep:", 40, 25, 10);
    Campo(g, "CEP_EMPRESA", 50, 25, 25);
    RotuloMm(g, "lblCidadeEmpresa", "Cidade:", 78, 25, 14);
    Campo(g, "CIDADE_EMPRESA", 92, 25, 50);
    RotuloMm(g, "lblUfEmpresa", "UF:", 150, 25, 8);
    Campo(g, "UF_EMPRESA", 158, 25, 10);
    Traco(g, "linhaEmitente", 0, 31, 197);
    RotuloMm(g, "lblCliente", "Cliente:", 0, 32, 16, true);
    Campo(g, "RAZAO_SOCIAL_CLIENTE", 16, 32, 120);
    RotuloMm(g, "lblFoneCliente", "Fone:", 140, 32, 10, true);
    Campo(g, "FONE_CLIENTE", 150, 32, 46);
    RotuloMm(g, "lblEndCliente", "Endereço:", 0, 37, 16, true);
    // The PROPRIEDADE columns are aliases of the client's own address, postcode, city and state in
    // the query.
    Campo(g, "ENDERECO_PROPRIEDADE", 16, 37, 80);
    RotuloMm(g, "lblCepCliente", "Cep:", 98, 37, 8, true);
    Campo(g, "CEP_PROPRIEDADE", 106, 37, 20);
    RotuloMm(g, "lblCidadeCliente", "Cidade:", 128, 37, 12, true);
    Campo(g, "CIDADE_PROPRIEDADE", 140, 37, 44);
    RotuloMm(g, "lblUfCliente", "UF:", 185, 37, 6, true);
    Campo(g, "UF_PROPRIEDADE", 191, 37, 6);
    RotuloMm(g, "lblCnpjCliente", "CNPJ:", 0, 42, 16, true);
    Campo(g, "CNPJ_CLIENTE", 16, 42, 50);
    RotuloMm(g, "lblInscCliente", "Insc.Est.:", 70, 42, 16, true);
    Campo(g, "INSCRICAO_CLIENTE", 86, 42, 50);
    RotuloMm(g, "lblTransportador", "Transportador:", 0, 47, 24, true);
    Campo(g, "RAZAO_SOCIAL_TRANSPORTADORA", 24, 47, 80);
    RotuloMm(g, "lblEndTransp", "Endereço:", 106, 47, 16, true);
    Campo(g, "ENDERECO_TRANSPORTADORA", 122, 47, 75);
    RotuloMm(g, "lblCidadeTransp", "Cidade:", 0, 52, 16, true);
    Campo(g, "CIDADE_TRANSPORTADORA", 16, 52, 60);
    RotuloMm(g, "lblUfTransp", "UF:", 78, 52, 6, true);
    Campo(g, "UF_TRANSPORTADORA", 84, 52, 10);
    RotuloMm(g, "lblMotorista", "Motorista:", 0, 57, 16, true);
    Campo(g, "NOME_MOTORISTA", 16, 57, 70);
    RotuloMm(g, "lblCpf", "CPF:", 88, 57, 8, true);
    Campo(g, "CPF_MOTORISTA", 96, 57, 35);
    RotuloMm(g, "lblPlaca", "Placa:", 134, 57, 10, true);
    Campo(g, "PLACA_VEICULO", 144, 57, 25);
    RotuloMm(g, "lblItinerario", "Itinerário:", 0, 62, 16, true);
    Campo(g, "ITINERARIO", 16, 62, 180);
    // The titles share their left positions with the detail fields (0, 22, 114, 134 and 158), so a
    // column has to be moved in both bands.
    RotuloMm(g, "colNota", "Nota", 0, 67, 20, true);
    RotuloMm(g, "colProduto", "Produto", 22, 67, 90, true);
    RotuloMm(g, "colUnidade", "Unidade", 114, 67, 18, true);
    RotuloMm(g, "colQuantidade", "Quantidade", 134, 67, 22, true);
    RotuloMm(g, "colVolumes", "Volumes", 158, 67, 38, true);

    Band& det = rp->AddBand(BandKind::Detail, "Detalhe", 5);
    // The note number is printed on each item row because one load can cover several notes.
    Campo(det, "NOTA_SAIDA", 0, 0, 20);
    Campo(det, "DESCRICAO_PRODUTO", 22, 0, 90);
    Campo(det, "DESCRICAO_UNIDADE", 114, 0, 18);
    // The format hides decimals, so a fractional quantity is not shown in full.
    Campo(det, "QUANTIDADE", 134, 0, 22, "#,0;-#,0");
    Campo(det, "VOLUMES", 158, 0, 38);

    Band& rod = *grupo.Footer;
    // The lowest fields start at 37 and are 4.5 high, ending at 41.5, just inside the band.
    rod.Height = 42;
    Label& declaro = RotuloMm(rod, "lblDeclaro",
                              "Declaro para os devidos fins, que retirei os produtos acima "
                              "discriminados em perfeito estado e condições de uso.",
                              0, 4, 196);
    // The sentence may need more than one line at this width; the next element starts at 14, ten
    // millimetres below its top.
    declaro.WordWrap = true;
    Traco(rod, "linhaEntrega", 0, 18, 80);
    RotuloMm(rod, "lblResponsavel", "Responsável pela Entrega", 0, 19, 80);
    Campo(rod, "DATA_EXTENSO", 110, 14, 86);
    // Two signature blocks, the company at the left and the client from 106 on. Each has its rule
    // at 32, the name at 33 and the CNPJ at 37, so the parts of a block move together.
    Traco(rod, "linhaEmpresa", 0, 32, 90);
    Campo(rod, "RAZAO_SOCIAL_EMPRESA", 0, 33, 90);
    Campo(rod, "CNPJ_EMPRESA", 0, 37, 90);
    Traco(rod, "linhaCliente", 106, 32, 90);
    Campo(rod, "RAZAO_SOCIAL_CLIENTE", 106, 33, 90);
    Campo(rod, "CNPJ_CLIENTE", 106, 37, 90);

    // The logo once per report: a failure to load is ignored.
    Image* imagem = &logo;
    // The callback holds a plain pointer to the image and not the shared_ptr: a report whose own
    // callback captured rp would keep itself alive. Loading waits until printing starts, so
    // creating the report does not load the logo.
    rp->BeforePrint = [imagem](Report&) { CarregarLogoRelatorio(*imagem); };
    return rp;
}
