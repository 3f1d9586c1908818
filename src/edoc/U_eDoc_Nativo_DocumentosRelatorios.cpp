/*
 * Shows database rows as A4 report previews on the screen. Two of the reports are plain tables and
 * share one routine, which lays out the columns they list from left to right. The pallet voucher
 * instead places each label and field by fixed coordinates in a single detail band. Every report
 * binds the caller's query through a local pipeline, fills its bands and only then opens the
 * preview, while report and pipeline still exist.
 */
#include "edoc/U_eDoc_Nativo_DocumentosRelatorios.h"

#include <initializer_list>
#include <string>
#include <tuple>

#include "framework/U_Preview.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta;
using namespace velta::report;

namespace {

// One table column: the query field it prints, its caption and its width. The format may be left
// out, as the plain text columns do. The struct keeps bare pointers, so the texts must outlive the
// layout; the lists below pass literals.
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
    // The title takes 0 to 6 of the 16 units and the captions 10 to 14, so 2 stay free above the
    // first row.
    Band& cabecalho = r.AddBand(BandKind::PageHeader, "ppHeaderBand" + nome, 16);
    PlaceLabel(cabecalho, "lblTitulo" + nome, titulo, 0, 0, 180, 6, 12, true);
    Band& detalhe = r.AddBand(BandKind::Detail, "ppDetailBand" + nome, 5);
    // Left edge of the next column, shared by caption and field so that they line up; one unit
    // separates columns. The voucher's widths 20, 24, 12, 24, 12 and 30 start at 0, 21, 46, 59, 84
    // and 97, and the last ends at 127.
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
    VisualizaLista(voucher, "Voucher", "VOUCHER DE DEVOLUÇÃO",
                   {{"ID_BOLETIM_OCORRENCIA_DEV", "Boletim", 20},
                    {"NUMERO_NOTA_ENTRADA", "NF Entrada", 24},
                    {"SERIE_NOTA_ENTRADA", "Série", 12},
                    {"NUMERO_NOTA_SAIDA", "NF Saída", 24},
                    {"SERIE_NOTA_SAIDA", "Série", 12},
                    {"VALOR_TOTAL", "Valor", 30, "#,##0.00"}});
}

// The ten widths add up to 250 and the nine gaps bring that to 259, wider than an upright A4
// sheet's 210 mm, hence landscape. A wider or additional column must still fit in 297 less the
// margins.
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

// Each query row prints one copy, named by its VIA field. Four bands of 70 take 280 of the sheet's
// 297 mm, so a taller band would push the fourth copy off the page.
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
    // The two declarations differ only in field and top. They cover 34 to 49 and 50 to 65, and the
    // user's line runs from 66 to 70, the band's end, so neither can grow without moving what
    // follows.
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
