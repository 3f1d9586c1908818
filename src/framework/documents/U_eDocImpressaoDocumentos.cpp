/*
 * Lists the documents available for the CT-e picked in a console and prints or previews the kinds
 * the user ticks. The constructor builds one query whose TIPO column tells four kinds of row
 * apart; FormShow runs it and enables the matching check boxes, and B_VisualizaClick walks the
 * same rows to produce the output. Contract and declaration rows are filled here one at a time,
 * through the report engine or a word processor, while the other two kinds are handed to the
 * console that owns the window. The methods share the query's current row, so the row must not
 * move while a document is being built. The word processor, the printer name and the document
 * counter are also shared by the whole run.
 */
#include "framework/documents/U_eDocImpressaoDocumentos.h"

#include "framework/reports/ReportTemplate.h"
#include "framework/global/KeyLists.h"
#include "platform/office/Printers.h"
#include "platform/report/Report.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::Variant;

TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos = nullptr;

namespace {

constexpr const char* kAdvertencia = ".:: Advertência ::.";

// The subcontracted carrier of the CT-e's trip is one of the system's own
// companies.
constexpr const char* kSubcontratadoProprio =
    "EXISTS (SELECT 1 FROM VELTA_FIS.CTE_VIAGEM_PEDIDO VP2, VELTA_FIS.CTE_VIAGEM V2, "
    "VELTA_VEN.ENTIDADE T, VELTA_FIS.EMPRESA E WHERE VP2.ID_CTE = CTE.ID_CTE "
    "AND V2.ID_CTE_VIAGEM = VP2.ID_CTE_VIAGEM AND T.CODIGO_ENTIDADE = "
    "V2.SUBCONTRATADO_ID_ENTIDADE AND T.CPF_CNPJ = E.CGC)";

// Needs the alias CTE in the query that uses it. The selection lives in a table and not in the SQL
// text, so the query stays the same however many CT-e are picked.
constexpr const char* kSelecionados =
    "CTE.ID_CTE IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN "
    "WHERE CHAVE = 16)";

// Needs the aliases M, PASTA and GRUPO. It keeps a model only if its folder belongs to a document
// group of the connected database user, so someone without access gets no row and the matching
// check box stays disabled.
constexpr const char* kPastaDoUsuario =
    "PASTA.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND GRUPO.ID_GRUPO_DOCUMENTO = "
    "PASTA.ID_GRUPO_DOCUMENTO AND GRUPO.USUARIO = TRIM(USER)";

// Closes the column list of all four SELECTs. UNION ALL pairs columns by position, so a column
// added here reaches every branch, while one added to a single branch breaks the query.
constexpr const char* kColunasCte =
    "CTE.ID_CTE, CTE.SITUACAO, CTE.FORMA_EMISSAO, "
    "CTE.NUMERO_DOCUMENTO";

void Aviso(const std::string& texto) {
    MessageBox(texto, kAdvertencia, MB_OK | MB_ICONWARNING);
}

}  // namespace

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(Component* AOwner, std::string name)
    : TF_Print_Form5(AOwner, std::move(name)) {
    SetCaption("Impressão de Documentos");
    SetBounds(0, 0, 300, 170);
    const struct {
        CheckBox* caixa;
        const char* legenda;
    } caixas[] = {{&chkContrato, "Contrato Prestação Serviço"},
                  {&chkDeclaracao, "Declaração"},
                  {&chkCartaFrete, "Carta Frete"},
                  {&chkAbastecimento, "Abastecimento Viagem"}};
    // The boxes sit 25 apart, at 48, 73, 98 and 123, and take tab orders 0 to 3 in the order of
    // the table above.
    int topo = 48;
    int ordem = 0;
    for (const auto& c : caixas) {
        c.caixa->SetParent(this);
        c.caixa->SetCaption(c.legenda);
        c.caixa->SetBounds(16, topo, 250, 17);
        c.caixa->SetTabOrder(ordem++);
        topo += 25;
    }

    // Contract and declaration rows carry a real model; the freight letter and fuelling branches
    // put 0, an empty name and NULL in those places to keep the same column layout.
    const std::string modelo = std::string("M.ID_MODELO_DOCUMENTO, ");
    // CO needs a subcontracted trip whose carrier is not one of the system's own companies. DE
    // leaves out a CT-e that another one replaces and finds its model by company and payer:
    // TOMADOR_PAPEL 2 takes RECEBEDOR_ID_ENTIDADE, and a value outside 0 to 4 makes DECODE return
    // NULL, so no row matches. CA needs a freight letter and the same carrier rule. AB reduces the
    // trip orders to distinct CT-e and trip pairs, otherwise three orders of one CT-e on one trip
    // would repeat each fuelling row three times.
    for (const std::string& linha :
         {"SELECT " + modelo +
              "'CO' TIPO, M.NOME_ARQUIVO || '-' || CTE.ID_CTE NOME_ARQUIVO, "
              "M.MODELO, M.TIPO TIPO_DOCUMENTO, " +
              kColunasCte,
          std::string("FROM VELTA_FIS.CTE CTE, VELTA_VEN.PARAMETROS PAR, "
                      "VELTA.MODELO_DOCUMENTO M, VELTA.GRUPO_DOCUMENTO_PASTA PASTA, "
                      "VELTA.GRUPO_DOCUMENTO_USUARIO GRUPO"),
          std::string("WHERE ") + kSelecionados + " AND CTE.TIPO_CTE IN (0,3)",
          std::string("AND EXISTS (SELECT 1 FROM VELTA_FIS.CTE_VIAGEM_PEDIDO VP, "
                      "VELTA_FIS.CTE_VIAGEM V WHERE VP.ID_CTE = CTE.ID_CTE "
                      "AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM AND V.SUBCONTRATACAO = 1)"),
          std::string("AND NOT ") + kSubcontratadoProprio,
          std::string("AND PAR.CODIGO_EMPRESA = CTE.CODIGO_EMPRESA "
                      "AND M.ID_MODELO_DOCUMENTO = PAR.ID_MODELO_DOCUMENTO_CONTRATO"),
          std::string("AND ") + kPastaDoUsuario,
          std::string("UNION ALL"),
          "SELECT " + modelo +
              "'DE' TIPO, M.NOME_ARQUIVO || '-' || CTE.ID_CTE NOME_ARQUIVO, "
              "M.MODELO, M.TIPO TIPO_DOCUMENTO, " +
              kColunasCte,
          std::string("FROM VELTA_FIS.CTE CTE, VELTA_VEN.DOCUMENTOS_TRANSPORTADORA D, "
                      "VELTA.MODELO_DOCUMENTO M, VELTA.GRUPO_DOCUMENTO_PASTA PASTA, "
                      "VELTA.GRUPO_DOCUMENTO_USUARIO GRUPO"),
          std::string("WHERE ") + kSelecionados + " AND CTE.TIPO_CTE IN (0,3)",
          std::string("AND NOT EXISTS (SELECT 1 FROM VELTA_FIS.CTE S "
                      "WHERE S.ID_CTE_SUBSTITUIDO = CTE.ID_CTE)"),
          std::string("AND D.CODIGO_EMPRESA = CTE.CODIGO_EMPRESA AND D.ID_ENTIDADE = "
                      "DECODE(CTE.TOMADOR_PAPEL, 0, CTE.REMETENTE_ID_ENTIDADE, 1, "
                      "CTE.EXPEDIDOR_ID_ENTIDADE, 2, CTE.RECEBEDOR_ID_ENTIDADE, 3, "
                      "CTE.DESTINATARIO_ID_ENTIDADE, 4, CTE.TOMADOR_ID_ENTIDADE)"),
          std::string("AND M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO AND ") + kPastaDoUsuario,
          std::string("UNION ALL"),
          std::string("SELECT 0 ID_MODELO_DOCUMENTO, 'CA' TIPO, '' NOME_ARQUIVO, NULL MODELO, "
                      "NULL TIPO_DOCUMENTO, ") +
              kColunasCte,
          std::string("FROM VELTA_FIS.CTE CTE, VELTA_FIS.CTE_CARTA_FRETE CF"),
          std::string("WHERE ") + kSelecionados +
              " AND CF.ID_CTE = CTE.ID_CTE AND CTE.TIPO_CTE IN (0,3)",
          std::string("AND NOT ") + kSubcontratadoProprio,
          std::string("UNION ALL"),
          std::string("SELECT 0 ID_MODELO_DOCUMENTO, 'AB' TIPO, '' NOME_ARQUIVO, NULL MODELO, "
                      "NULL TIPO_DOCUMENTO, ") +
              kColunasCte,
          std::string("FROM VELTA_FIS.CTE CTE, (SELECT DISTINCT ID_CTE, ID_CTE_VIAGEM FROM "
                      "VELTA_FIS.CTE_VIAGEM_PEDIDO) VP, VELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A"),
          std::string("WHERE ") + kSelecionados +
              " AND VP.ID_CTE = CTE.ID_CTE AND A.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM",
          std::string("ORDER BY ID_CTE, TIPO")})
        ppQ_Reports.SQL().Add(linha);

    // Printing shares the preview handler, which tells the two apart by comparing Sender with the
    // address of this button.
    B_Imprime.OnClick = Bind(this, &TF_eDocImpressaoDocumentos::B_VisualizaClick);
}

// The report is linked to the pipelines of Consultas, so it goes first. Implicit destruction runs
// against declaration order and would take Consultas before CurrentReport. The global is cleared
// only if it points to this window, so closing one instance leaves a pointer to another intact.
TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() {
    CurrentReport.reset();
    Consultas.Destruir();
    if (F_eDocImpressaoDocumentos == this)
        F_eDocImpressaoDocumentos = nullptr;
}

// Gives null when the owner does not implement the interface, so callers must test the result.
IConsoleDocumentosCTe* TF_eDocImpressaoDocumentos::Console() const {
    return dynamic_cast<IConsoleDocumentosCTe*>(Owner());
}

void TF_eDocImpressaoDocumentos::FormShow(Component* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Closing first makes Open run the query again, so a window shown a second time reflects the
    // ids now under key 16.
    ppQ_Reports.Close();
    ppQ_Reports.Open();
    for (CheckBox* caixa : {&chkContrato, &chkDeclaracao, &chkCartaFrete, &chkAbastecimento}) {
        caixa->SetChecked(false);
        caixa->SetEnabled(false);
    }
    // Several rows of one kind just repeat the same setting. Rows CO, CO and AB leave the contract
    // and fuelling boxes enabled and ticked, and the other two disabled and clear.
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
        const std::string tipo = ppQ_Reports.FieldByName("TIPO").AsString();
        CheckBox* caixa = tipo == "CO"   ? &chkContrato
                          : tipo == "DE" ? &chkDeclaracao
                          : tipo == "CA" ? &chkCartaFrete
                          : tipo == "AB" ? &chkAbastecimento
                                         : nullptr;
        if (caixa) {
            caixa->SetEnabled(true);
            caixa->SetChecked(true);
        }
    }
    Software = TEditorTexto::DetectarEditorTexto();
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(Component* Sender) {
    const bool imprimir = Sender == &B_Imprime;
    if (!chkContrato.Checked() && !chkDeclaracao.Checked() && !chkCartaFrete.Checked() &&
        !chkAbastecimento.Checked()) {
        Aviso("É Necessário Informar um Tipo de Documento!");
        return;
    }
    // Checks every row, including those of unticked kinds, before anything is produced, so one
    // CT-e can stop the whole run. SITUACAO other than "A" stops it when FORMA_EMISSAO is 1; with
    // another FORMA_EMISSAO the row passes.
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next())
        if (ppQ_Reports.FieldByName("SITUACAO").AsString() != "A" &&
            ppQ_Reports.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
            Aviso("O CT-e " + ppQ_Reports.FieldByName("NUMERO_DOCUMENTO").AsString() +
                  " Não esta com situação Autorizada! Por favor Verifique.");
            return;
        }

    // A run with only the console's documents skips this block, so it starts no word processor and
    // leaves key 17 alone.
    if (chkContrato.Checked() || chkDeclaracao.Checked()) {
        cont = 0;
        // Read once per run, so every model document printed goes to the same printer.
        pDevice = velta::office::CurrentPrinter().Device();
        if (Software == kEditorWord)
            Editor.IniciarWord();
        else if (Software == kEditorOpenOffice)
            Editor.IniciarOpenOffice();
        for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
            const std::string tipo = ppQ_Reports.FieldByName("TIPO").AsString();
            if (!((tipo == "CO" && chkContrato.Checked()) ||
                  (tipo == "DE" && chkDeclaracao.Checked())))
                continue;
            std::string tipoDocumento;
            try {
                // Key 17 is emptied before each insert so that it holds the CT-e of the current
                // row alone; without that, the ids of earlier rows would pile up.
                LimpaClausulaIn(17);
                InsereClausulaIn(
                    17, Variant(static_cast<int>(ppQ_Reports.FieldByName("ID_CTE").AsInteger())));
                ++cont;
                tipoDocumento = ppQ_Reports.FieldByName("TIPO_DOCUMENTO").AsString();
            } catch (const velta::rtl::Exception&) {
                MessageBox("Problemas ao buscar o modelo. Verifique o cadastro de modelos!",
                           kAdvertencia, MB_OK | MB_ICONERROR);
                // Ends the whole run, so the remaining rows and the console's documents are not
                // produced.
                return;
            }
            // Frees the report and then its queries at the end of each pass, also when an
            // exception leaves the loop, so the next row starts with neither. A preview must
            // therefore be done with the report by the time it returns.
            struct Libera {
                TF_eDocImpressaoDocumentos& janela;
                ~Libera() {
                    janela.CurrentReport.reset();
                    janela.Consultas.Destruir();
                }
            } libera{*this};
            // Type "R" uses the report engine and works with no word processor installed; any
            // other type needs one.
            if (tipoDocumento == "R")
                DocumentoRelatorio(imprimir);
            else if (Software == kEditorNenhum)
                TEditorTexto::MensagemNenhumSoftware();
            else
                DocumentoEditor(imprimir, Sender);
        }
        // Word is shown once, after all rows have been merged. When printing, the editors are
        // closed only after the last document has been sent.
        if (!imprimir && Software == kEditorWord)
            Editor.MostrarWord();
        if (imprimir)
            Editor.FecharEditores();
    }

    if (IConsoleDocumentosCTe* console = Console()) {
        if (chkCartaFrete.Checked())
            console->imprimeCartaFrete(imprimir);
        if (chkAbastecimento.Checked())
            console->previewAbastecimentoViagem(imprimir);
    }
    MessageBox("Processo Concluído!", ".:: Aviso ::.", MB_OK | MB_ICONINFORMATION);
}

// Works on the current row, which the caller has limited to CO and DE, so the model id is never
// the 0 of the other kinds. Exceptions are not caught here; the caller's guard still frees what
// was created.
void TF_eDocImpressaoDocumentos::DocumentoRelatorio(bool imprimir) {
    CurrentReport = std::make_unique<velta::report::Report>();
    Consultas.Criar(ppQ_Reports.FieldByName("ID_MODELO_DOCUMENTO").AsFloat(), true, false, true);
    Consultas.LigarPipelines(*CurrentReport);
    // The model is read again by id because the template loader also takes DESCRICAO, which the
    // list does not select.
    velta::db::Query modelo("Q_Modelo");
    modelo.SQL().Add(
        "SELECT DESCRICAO, MODELO FROM VELTA.MODELO_DOCUMENTO "
        "WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO");
    modelo.ParamByName("ID_MODELO_DOCUMENTO")
        .SetAsFloat(ppQ_Reports.FieldByName("ID_MODELO_DOCUMENTO").AsFloat());
    modelo.Open();
    CarregaTemplate(*CurrentReport, modelo.FieldByName("MODELO").AsString(),
                    modelo.FieldByName("DESCRICAO").AsString());
    if (imprimir) {
        CurrentReport->DeviceType = "Printer";
        CurrentReport->ShowPrintDialog = false;
        CurrentReport->PrinterName = pDevice;
        CurrentReport->Print();
    } else {
        CurrentReport->DeviceType = "Screen";
        Preview(this, *CurrentReport);
    }
}

void TF_eDocImpressaoDocumentos::DocumentoEditor(bool imprimir, Component* Sender) {
    const bool word = Software == kEditorWord;
    if (word ? !Editor.MSWord : !Editor.OpenOffice)
        return;  // the word processor could not be started: said on starting
    // The caller has already counted this row, so the first row of a run gets 0 and the third gets
    // 2. Rows sent to the report engine advance the count too.
    const int numero = cont - 1;
    try {
        Consultas.Criar(ppQ_Reports.FieldByName("ID_MODELO_DOCUMENTO").AsFloat(), false, false,
                        true);
        // The list appends the CT-e id to the model's file name: CONTRATO for CT-e 123 gives
        // CONTRATO-123, so two CT-e using one model get different names.
        const std::string caminho =
            Editor.CaminhoModelo(ppQ_Reports.FieldByName("NOME_ARQUIVO").AsString());
        // The model must be on disk before the merge, which receives only its path. The merge asks
        // for its queries by name through the callback, and they stay owned by Consultas.
        TEditorTexto::GravarModelo(caminho, ppQ_Reports.FieldByName("MODELO").AsString());
        Editor.MesclarUmDocumento(caminho, Software, numero, Sender == &B_Imprime,
                                  ppQ_Reports.FieldByName("ID_MODELO_DOCUMENTO").AsFloat(),
                                  [this](const std::string& nome) -> velta::db::Dataset* {
                                      return Consultas.Query(nome);
                                  });
    } catch (const ECampoMesclagem& e) {
        // A merge field error shows its own text with either editor. Returning gives up this
        // document only, and the caller goes on to the next row.
        Aviso(e.Message());
        return;
    } catch (const velta::rtl::Exception& e) {
        if (word)
            Aviso(e.Message());
        else
            MensagemFalhaModelo(Software);
        return;
    }
    // Reached only after a merge that succeeded, since both handlers above return.
    if (imprimir)
        Editor.ImprimirDocumento(Software, numero, pDevice, 1);
}

VELTA_REGISTER_FORM(TF_eDocImpressaoDocumentos)
