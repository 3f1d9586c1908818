// The inbound-invoice header: the payment protocol of a closed invoice, one
// form per payable title (three to an A4 page, cut lines between them),
// with the supplier, the invoice and the payee's bank.

#include <memory>
#include <string>

#include "framework/reports/U_Preview.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::report;

namespace {

// The titles of the invoice, its own (unless bound through the due dates)
// and those bound to it through the due dates; advances left out.
const char* const kSqlProtocolo =
    "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR CHAVE, ET.CODIGO_ESPECIE,"
    " T.NUMERO_TITULO TITULO, T.DATA_VENCIMENTO, T.DATA_EMISSAO, T.CODIGO_EMPRESA,"
    " T.CODIGO_EMPRESA_LOCAL, T.CODIGO_BANCO, T.NUMERO_TITULO_BANCO,"
    " VELTA.FORMATA_CNPJ(NVL(F.CGC, E.CPF_CNPJ)) CNPJ_FORNECEDOR,"
    " F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"
    " NVL(F.NOME_FANTASIA, E.FANTASIA) FANTASIA_FORNECEDOR,"
    " E.ENDERECO || ', ' || E.NUMERO ENDERECO_FORNECEDOR1,"
    " 'CEP ' || E.CEP || ' - ' || E.BAIRRO || ' - ' || E.CIDADE || ' - ' || E.UF"
    " ENDERECO_FORNECEDOR2, ET.DESCRICAO ESPECIE, N.NOTA_ENTRADA,"
    " N.DATA_ENTRADA DATA_ENTRADA_NOTA,"
    " C.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || C.DESCRICAO CATEGORIA_NOTA,"
    " T.VALOR VALOR_TITULO, N.VALOR_TOTAL VALOR_NOTA, T.OBSERVACAO,"
    " FV.NOME_VENDEDOR NOME_VENDEDOR_FAV,"
    " CASE WHEN NVL(FV.CODIGO_BANCO, 0) = 0 THEN NULL"
    "      ELSE FV.CODIGO_BANCO || ' - ' || B.NOME END BANCO_FAV,"
    " FV.CODIGO_AGENCIA CODIGO_AGENCIA_FAV, FV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV,"
    " FV.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_FORNECEDOR_FAV,"
    " FV.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_FAV"
    " FROM VELTA_MAT.NOTA_ENTRADA N"
    " JOIN VELTA_FIN.TITULO_PAGAR T"
    "   ON (T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "       AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V"
    "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"
    "   OR EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V"
    "               WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "                 AND V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"
    " LEFT JOIN VELTA_FIN.ESPECIE_TITULO ET"
    "   ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
    " LEFT JOIN VELTA_MAT.FORNECEDOR FV"
    "   ON FV.CODIGO_FORNECEDOR = NVL(T.CODIGO_FAVORECIDO, T.CODIGO_FORNECEDOR)"
    " LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = FV.CODIGO_BANCO"
    " LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
    "   ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(T.ORIGEM, ' ') <> 'A'"
    " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR";

// The second section is for negative amounts, which print in parentheses instead of with a minus
// sign; zero uses the first section and prints with two decimals.
const char* const kValor = "#,0.00;(#,0.00)";

// One protocol form: 94.742 mm, so that three fill an A4 page.
std::unique_ptr<Report> MontaProtocolo(db::Dataset& dados, const std::string& formatoNota,
                                       const std::string& formatoTitulo) {
    auto r = std::make_unique<Report>("ppProtocolo");
    r->PrinterSetup.SetPaper("A4");
    // The margins belong to the three-form layout: 297 mm less 2 x 6.35 leaves 284.3, and 3 x
    // 94.742 takes 284.226. Less than 0.1 mm is spare, so a slightly higher band or margin pushes
    // the third form to the next page. Across, 210 less 12.7 leaves 197.3 for the 197 mm frame.
    r->PrinterSetup.MarginLeft = r->PrinterSetup.MarginTop = r->PrinterSetup.MarginRight =
        r->PrinterSetup.MarginBottom = 6.35;
    r->AddPipeline(std::make_unique<DBPipeline>("Q_Protocolo", dados));
    // Must repeat the name given to the pipeline just above, since the report refers to its data
    // by name.
    r->DataPipeline = "Q_Protocolo";
    r->DeviceType = "Screen";
    Band& d = r->AddBand(BandKind::Detail, "ppDetailBand1", 94.742);
    // The frame runs from 1 to 85 mm. Everything on the form except the cut line has to stay
    // inside it.
    Shape& moldura = d.Add<Shape>("ppShapeMoldura");
    moldura.Left = 0;
    moldura.Top = 1;
    moldura.Width = 197;
    moldura.Height = 84;
    PlaceLabel(d, "lblTitulo", "Protocolo de Pagamento", 60, 3, 80, 6, 12, true);
    const auto rotulo = [&d](const char* nome, const char* texto, double x, double y, double w) {
        PlaceLabel(d, nome, texto, x, y, w, 4, 8, true);
    };
    // Returns the placed element, so that a caller can align it or keep it for the visibility
    // rules set at the end. Without a format the value goes out with an empty one.
    const auto campo = [&d](const char* nome, const char* coluna, double x, double y, double w,
                            const std::string& formato = {}) {
        return &PlaceField(d, nome, "", coluna, x, y, w, 4, 8, formato);
    };
    rotulo("lblVencimento", "Vencimento:", 150, 11, 20);
    campo("dbVencimento", "DATA_VENCIMENTO", 171, 11, 24);
    rotulo("lblCnpj", "CNPJ:", 3, 11, 18);
    campo("dbCnpj", "CNPJ_FORNECEDOR", 22, 11, 60);
    rotulo("lblFornecedor", "Fornecedor:", 3, 16, 18);
    campo("dbFornecedor", "RAZAO_SOCIAL_FORNECEDOR", 22, 16, 120);
    campo("dbFantasia", "FANTASIA_FORNECEDOR", 22, 20.5, 120);
    campo("dbEndereco1", "ENDERECO_FORNECEDOR1", 22, 25, 120);
    campo("dbEndereco2", "ENDERECO_FORNECEDOR2", 22, 29.5, 172);
    rotulo("lblEmissao", "Emissão:", 150, 16, 20);
    campo("dbEmissao", "DATA_EMISSAO", 171, 16, 24);
    rotulo("lblEmpresa", "Empresa:", 3, 35, 18);
    campo("dbEmpresa", "CODIGO_EMPRESA", 22, 35, 15);
    rotulo("lblEmpresaLocal", "Empresa Local", 40, 35, 22);
    campo("dbEmpresaLocal", "CODIGO_EMPRESA_LOCAL", 63, 35, 15);
    rotulo("lblBanco", "Banco:", 80, 35, 12);
    campo("dbBanco", "CODIGO_BANCO", 93, 35, 15);
    rotulo("lblChave", "Chave:", 112, 35, 12);
    campo("dbChave", "CHAVE", 125, 35, 25);
    campo("dbEspecie", "CODIGO_ESPECIE", 3, 41, 15);
    // The format comes from the caller because it depends on the company's country, as does that
    // of the invoice number below.
    DBText* titulo = campo("dbTitulo", "TITULO", 19, 41, 60, formatoTitulo);
    (void)titulo;
    campo("dbValorTitulo", "VALOR_TITULO", 150, 41, 44, kValor)->Alignment = Alignment::Right;
    rotulo("lblNotaEntrada", "Nota Entrada:", 3, 47, 22);
    campo("dbNotaEntrada", "NOTA_ENTRADA", 26, 47, 40, formatoNota);
    rotulo("lblDataEntrada", "Data Entrada:", 70, 47, 22);
    campo("dbDataEntrada", "DATA_ENTRADA_NOTA", 93, 47, 24);
    rotulo("lblValorNota", "Valor Nota:", 130, 47, 19);
    campo("dbValorNota", "VALOR_NOTA", 150, 47, 44, kValor)->Alignment = Alignment::Right;
    rotulo("lblCategoria", "Categoria:", 3, 52, 22);
    campo("dbCategoria", "CATEGORIA_NOTA", 26, 52, 120);
    rotulo("lblNumeroBoleto", "Número Boleto:", 3, 57, 22);
    campo("dbNumeroBoleto", "NUMERO_TITULO_BANCO", 26, 57, 80);
    rotulo("lblObservacoes", "Observações", 3, 62, 30);
    // The notes take a fixed box from 66 to 74 mm, which ends above the signature lines at 78, and
    // reach 113 mm across, just short of the payee column that begins at 116.
    DBMemo& observacao = d.Add<DBMemo>("dbObservacao");
    observacao.DataField = "OBSERVACAO";
    observacao.Left = 3;
    observacao.Top = 66;
    observacao.Width = 110;
    observacao.Height = 8;
    observacao.Font.size = 7;
    // From here on the labels are kept as well as the fields, because the band's handler shows or
    // hides each label together with its value.
    Label& lblVendedor = PlaceLabel(d, "lblVendedor", "Vendedor:", 116, 57, 16, 4, 8, true);
    DBText* vendedor = campo("dbVendedor", "NOME_VENDEDOR_FAV", 133, 57, 62);
    Label& lblBancoFav = PlaceLabel(d, "lblBancoFav", "Banco:", 116, 62, 16, 4, 8, true);
    DBText* bancoFav = campo("dbBancoFav", "BANCO_FAV", 133, 62, 62);
    Label& lblAgencia = PlaceLabel(d, "lblAgencia", "Agência:", 116, 66.5, 16, 4, 8, true);
    DBText* agencia = campo("dbAgencia", "CODIGO_AGENCIA_FAV", 133, 66.5, 25);
    Label& lblDigAgencia = PlaceLabel(d, "lblDigitoAgencia", "Dígito:", 160, 66.5, 12, 4, 8, true);
    DBText* digAgencia = campo("dbDigitoAgencia", "DIGITO_AGENCIA_FAV", 173, 66.5, 10);
    Label& lblConta = PlaceLabel(d, "lblConta", "Conta:", 116, 71, 16, 4, 8, true);
    DBText* conta = campo("dbConta", "CONTA_CORRENTE_FORNECEDOR_FAV", 133, 71, 25);
    Label& lblDigConta = PlaceLabel(d, "lblDigitoConta", "Dígito:", 160, 71, 12, 4, 8, true);
    DBText* digConta = campo("dbDigitoConta", "DIGITO_CONTA_CORRENTE_FAV", 173, 71, 10);
    // Three signature places, each 50 mm wide: they cover 10 to 60, 75 to 125 and 140 to 190,
    // which leaves 15 mm between neighbours and stays within the frame. The caption is centred
    // under its line.
    for (auto [nome, texto, x] : {std::tuple{"lblAutorizacao", "Autorização", 10.0},
                                  std::tuple{"lblConferencia", "Conferência", 75.0},
                                  std::tuple{"lblRecepcao", "Recepção", 140.0}}) {
        Line& assinatura = d.Add<Line>(std::string(nome) + "Linha");
        assinatura.Left = x;
        assinatura.Top = 78;
        assinatura.Width = 50;
        assinatura.Height = 1;
        PlaceLabel(d, nome, texto, x, 79.5, 50, 4, 8, false).Alignment = Alignment::Center;
    }
    // Lies at 89 mm, between the bottom of the frame at 85 and the end of the band at 94.742, so
    // that cutting along it does not touch either form.
    Label& corte = PlaceLabel(d, "lblCorte", std::string(118, '-'), 0, 89, 197, 4, 8, false);
    // The cut line goes under the first two forms of a page; the payee's
    // seller and bank print when the payee has them.
    auto formas = std::make_shared<int>(0);
    // Each run starts counting from zero. Otherwise a second run of the same report, after four
    // forms for example, would begin at 4 and put the missing cut line on the wrong form.
    r->BeforePrint = [formas](Report&) { *formas = 0; };
    // The dataset is captured by reference and read at its current row for each form, so it must
    // outlive the report. The elements belong to the band and are reached through references and
    // pointers.
    d.BeforePrint = [&dados, formas, &corte, &lblVendedor, vendedor, &lblBancoFav, bancoFav,
                     &lblAgencia, agencia, &lblDigAgencia, digAgencia, &lblConta, conta,
                     &lblDigConta, digConta](Band&) {
        // Tested before the count goes up: forms 0 and 1 get the line, form 2 does not, form 3
        // starts a new page and gets it again. The rule looks only at the position, so the last
        // form of a page that is not full has its line too.
        corte.Visible = *formas % 3 != 2;
        ++*formas;
        // The same elements serve every form, so visibility is set both ways each time; setting
        // only the hidden case would keep them hidden for the titles that follow.
        const bool comVendedor = !dados.FieldByName("NOME_VENDEDOR_FAV").AsString().empty();
        lblVendedor.Visible = comVendedor;
        vendedor->Visible = comVendedor;
        // The query makes BANCO_FAV null when the payee's bank code is null or 0, and the branch
        // and account then disappear with the bank, even if they are filled in. The seller is
        // decided apart from this.
        const bool comBanco = !dados.FieldByName("BANCO_FAV").AsString().empty();
        for (Element* e : std::initializer_list<Element*>{&lblBancoFav, bancoFav, &lblAgencia,
                                                          agencia, &lblDigAgencia, digAgencia,
                                                          &lblConta, conta, &lblDigConta, digConta})
            e->Visible = comBanco;
    };
    return r;
}

}  // namespace

// Runs the query for the current invoice, builds the report on it and shows it. The data comes
// from the tables, so changes to the record that have not been stored do not appear on the forms.
void TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick(ui::Component*) {
    db::Query q("Q_Protocolo");
    q.SQL().SetText(kSqlProtocolo);
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    // Also the case of an invoice whose only titles are advances, since the query leaves out those
    // of origin 'A'.
    if (q.IsEmpty()) {
        ui::MessageBox("Não existe Protocolo a ser impresso!", ".:: Atenção ::.",
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Numbers in the company's country format.
    std::string formatoNota, formatoTitulo = "#;0;";
    // The order of the tests matters: the list form may not exist, and its configuration is read
    // only when that query is open and has a row. If one of these fails, the general formats stay:
    // none for the invoice number and a plain integer for the title.
    if (F_Nota_Entrada_Novo != nullptr && F_Nota_Entrada_Novo->Q_ConfigVelta.Active() &&
        !F_Nota_Entrada_Novo->Q_ConfigVelta.IsEmpty() &&
        F_Nota_Entrada_Novo->Q_ConfigVelta.FieldByName("CODIGO_PAIS_EMPRESA").AsString() ==
            "5860") {
        // The two masks differ by the last group: the title number carries one more digit after
        // the invoice pattern.
        formatoNota = "000-###-#######;0;_";
        formatoTitulo = "000-###-#######-#;0;";
    }
    // The query was declared before the report and is therefore destroyed after it, which the
    // report needs because its handler reads the dataset. Both exist only until this click handler
    // returns.
    auto protocolo = MontaProtocolo(q, formatoNota, formatoTitulo);
    VisualizaRelatorio(*protocolo);
}
