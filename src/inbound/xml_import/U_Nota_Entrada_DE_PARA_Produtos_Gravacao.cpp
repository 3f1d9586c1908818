// The legacy import's save ("Gravar"): the checks before any write, then
// the invoice header, the supplier's product codes, the items with their
// conversions and DE-PARA rows, the tax rows of the database, the delivered
// orders, the titles, the referenced documents and the whole XML text in one
// transaction (a savepoint of the caller's when one is open); after the
// commit the messages, the close and the items' average unit cost.

#include <map>
#include <string>
#include <utility>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CustoMedioUnitario.h"
#include "inbound/xml_import/ChaveAcessoGravacao.h"
#include "inbound/xml_import/GravacaoFinanceiroImportacao.h"
#include "inbound/xml_import/GravacaoImportacao.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/MapeamentosImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// A header amount held as text, exact; empty is 0.
rtl::Currency MoedaCabecalho(const std::string& texto) {
    return inbound::MoedaXml(texto);
}

// Text of nothing but blanks counts as empty and becomes a database null. Any other text is stored
// as it came, because the trim serves only the test.
rtl::Variant NuloSeVazio(const std::string& texto) {
    return rtl::Trim(texto).empty() ? rtl::Variant::Null() : rtl::Variant(texto);
}

// The result is always false, so a check can show its message, move the focus and refuse in one
// return statement. Callers pass a control only while the form is visible, and a null one leaves
// the focus alone.
bool Recusa(const std::string& texto, const std::string& titulo, WinControl* foco = nullptr) {
    MessageBox(texto, titulo, MB_OK | MB_ICONINFORMATION);
    if (foco != nullptr && foco->CanFocus())
        foco->SetFocus();
    return false;
}

// A number of the grid read as the save reads it: a value that is not there
// is the run-time's conversion error.
rtl::Currency ValorLido(const db::Field& f) {
    // The conversion of an empty string raises, so a null amount stops the save before any write
    // instead of counting as zero in the totals comparison.
    if (f.IsNull())
        return rtl::Currency::FromDouble(rtl::StrToFloat(""));
    return rtl::Currency::FromDouble(f.AsFloat());
}

}  // namespace

// Runs the checks in order and stops at the first that fails, so the user sees one message per
// attempt. Nothing is written to the database here, but the grid's cursor moves, a pending edit is
// posted, and ParteDaNota leaves the supplier or customer code that GravaCabecalho writes.
bool TF_Nota_Entrada_DE_PARA_Produtos::ValidaGravacao() {
    const rtl::TDateTime hoje = rtl::Date();
    if (edt_Data.EditValue().IsNullOrEmpty())
        return Recusa("Operação não realizada! Data Entrada deve ser informada",
                      ".:: Informação ::.", Visible() ? &edt_Data : nullptr);
    // hoje is midnight of today, so the time of day has to be dropped first. Without DateOf, an
    // entry dated today at 14:30 would compare as later than today and be refused.
    if (rtl::DateOf(edt_Data.Date()) > hoje)
        return Recusa("Operação não realizada! Data Entrada não pode ser superior a data atual.",
                      ".:: Informação ::.", Visible() ? &edt_Data : nullptr);
    // A missing emission date and a future one share a single message. The empty test comes first,
    // so the date is not read from an empty editor.
    if (edt_DataEmi.EditValue().IsNullOrEmpty() || rtl::DateOf(edt_DataEmi.Date()) > hoje)
        return Recusa(
            "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data "
            "Emissão não informada.",
            ".:: Informação ::.", Visible() ? &edt_DataEmi : nullptr);
    if (edt_CategoriaEntrada.Value() == 0)
        return Recusa("Operação não realizada! Categoria de Entrada deve ser informada.",
                      ".:: Informação ::.", Visible() ? &edt_CategoriaEntrada : nullptr);
    db::MemTable& t = RxMemoryData;
    // A row still being edited is posted so that its typed values take part in the checks below
    // and in the save.
    if (t.State() == db::DatasetState::Edit || t.State() == db::DatasetState::Insert)
        t.Post();
    // Each pair names a grid column that must be filled and the message shown when it is not. The
    // order of the list is the order in which problems are reported.
    static const std::pair<const char*, const char*> vazios[] = {
        {"ProdutoPara", "Existe campo Para do produto que deve ser informado."},
        {"CfopPara", "Existe campo Para do CFOP que deve ser informado."},
        {"IcmsPara", "Existe campo Para do ICMS que deve ser informado."},
        {"IpiPara", "Existe campo Para do IPI que deve ser informado."},
        {"CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado."}};
    // The outer loop goes by column, not by row: if row 1 lacks IpiPara and row 5 lacks
    // ProdutoPara, the product message comes first. The return leaves the cursor on the row that
    // failed.
    for (const auto& [campo, mensagem] : vazios) {
        for (t.First(); !t.Eof(); t.Next())
            if (rtl::Trim(t.FieldByName(campo).AsString()).empty())
                return Recusa(mensagem,
                              std::string(campo) == "ProdutoPara" ? "informação" : "Informação");
    }
    // An import without titles skips the comparison. With titles, the totals must be equal with no
    // tolerance: lines of 100.00 and 50.00 against a single title of 149.99 are refused.
    if (RxMTitulos.Active() && !RxMTitulos.IsEmpty()) {
        rtl::Currency linhas, titulos;
        for (t.First(); !t.Eof(); t.Next())
            linhas += ValorLido(t.FieldByName("ProdutoValor"));
        for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next())
            titulos += ValorLido(RxMTitulos.FieldByName("Valor"));
        if (linhas != titulos)
            return Recusa("Valor dos Títulos não confere com os itens da nota.", "Informação");
    }
    // Comes last because it queries the database and sets the party's code, which is of use only
    // once the other checks have passed.
    return ParteDaNota();
}

// Finds who the invoice belongs to from the issuer's entity: a customer when the entry category is
// a return, a supplier otherwise. The answer stays in codFornec or clienteNota_, so this must run
// before GravaCabecalho and MantemProdutosFornecedor.
bool TF_Nota_Entrada_DE_PARA_Produtos::ParteDaNota() {
    db::Params p;
    p.CreateParam("ENTIDADE").SetAsFloat(IdEntidadeEmitente);
    // A category dataset that is closed or empty is treated as not being a return, so the supplier
    // path is taken.
    const bool devolucao = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                           NumeroDe(q_CategoriaEntrada.FieldByName("DEVOLUCAO")) == 1;
    // Zero means that the party is a supplier. The reset keeps a customer found by an earlier
    // attempt on this form from being written on the next invoice.
    clienteNota_ = 0;
    if (!devolucao) {
        // MIN without grouping returns a row even when nothing matches, with a null in it, so the
        // null is what tells that there is no supplier. If the entity has suppliers 12 and 40, the
        // result is 12.
        const auto f = framework::FirstRow(
            "SELECT MIN(CODIGO_FORNECEDOR) CODIGO FROM VELTA_MAT.FORNECEDOR"
            " WHERE ID_ENTIDADE = :ENTIDADE",
            p);
        if (!f || f->Field("CODIGO").IsNullOrEmpty()) {
            codFornec = 0;
            return Recusa(
                "Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.",
                "Informação");
        }
        codFornec = codigo_fornecedor = f->Field("CODIGO").AsFloat();
    } else {
        const auto c = framework::FirstRow(
            "SELECT MIN(CODIGO_CLIENTE) CODIGO FROM VELTA_FIN.CLIENTE WHERE ID_ENTIDADE = "
            ":ENTIDADE",
            p);
        if (!c || c->Field("CODIGO").IsNullOrEmpty())
            return Recusa(
                "Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.",
                "Informação");
        // A non-zero code here is what later makes GravaCabecalho fill CODIGO_CLIENTE and leave
        // CODIGO_FORNECEDOR null.
        clienteNota_ = c->Field("CODIGO").AsFloat();
    }
    // The check is made on the entity, so it covers both the supplier and the customer path.
    if (EntidadeAtiva(IdEntidadeEmitente) == 0) {
        MessageDlg(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
            "Cadastro de Entidades! ",
            MsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

// Validates, writes everything under one savepoint, and only then shows messages, computes costs
// and closes. A refusal or an exception leaves the form open with its data, so the user can
// correct it and save again.
void TF_Nota_Entrada_DE_PARA_Produtos::B_GravaClick(Component*) {
    // Cleared for each save, because atualizaDadosCustoMedioUnitario does nothing unless the flag
    // has been set again by the time it runs.
    geraCustoMedio = false;
    // The chosen category is copied to the value that GravaCabecalho reads. A zero is not copied,
    // and ValidaGravacao then refuses the save because of it.
    if (edt_CategoriaEntrada.Value() != 0)
        SetSeqCategoriaEntrada(rtl::Variant(edt_CategoriaEntrada.Value()));
    if (!ValidaGravacao())
        rtl::Abort();
    // The walks over the grid from here on follow the company's product code, which puts lines of
    // the same product next to each other.
    RxMemoryData.SetIndexFieldNames("ProdutoPara");

    // Declared outside the block because the cost step needs the invoice number after the
    // savepoint has ended.
    double sequencial = 0;
    bool aplicacaoDireta = false;
    {
        // Keep is the last statement of the block, so an exception in any step skips it and the
        // writes stand or fall together. A new step that belongs to the invoice has to go before
        // Keep.
        db::Database::Savepoint gravacao(framework::DataBase());
        // The access key is checked before a number is drawn or a row inserted. The "NFe" prefix
        // is removed just as GravaCabecalho does, so the key checked has the same form as the key
        // stored.
        inbound::ConfereChaveNaGravacao(
            framework::DataBase(), Origem != nullptr ? Origem->codEmpresa : 0,
            rtl::StringReplace(ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll));
        // A database sequence does not go back on a rollback, so a save that fails after this
        // point leaves a gap in the invoice numbers.
        sequencial = ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA");
        // The header goes first because the later steps refer to its number, and gravaArquivoXml
        // updates this very row.
        GravaCabecalho(sequencial);
        verificaOrdemCompraDireta();
        MantemProdutosFornecedor();
        AgrupaItens();
        GravaMapeamentos();
        GravaItens(sequencial);
        db::Params p;
        p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
        // The procedure receives only the invoice number, so the header and the items must already
        // be in the database when it is called.
        framework::Execute(
            "BEGIN VELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM("
            ":SEQUENCIAL_NOTA_ENTRADA); END;",
            p);
        if (!OrdensMemo().empty())
            GravaOrdensEntregues(sequencial);
        GravaTitulos(sequencial);
        gravaDocumentosReferenciados(sequencial);
        gravaArquivoXml(sequencial);
        // One item marked as direct application is enough for the reminder. It is only noted here,
        // and the message waits until the savepoint has ended.
        for (RxMemoryDataAux.First(); !RxMemoryDataAux.Eof(); RxMemoryDataAux.Next())
            if (NumeroDe(RxMemoryDataAux.FieldByName("AplicacaoDireta")) == 1)
                aplicacaoDireta = true;
        gravacao.Keep();
    }
    // The dialogs come after the block so that this save's own savepoint is not held open while
    // the user reads them.
    MessageBox("Dados Importados com sucesso.", "Informação", MB_OK | MB_ICONINFORMATION);
    if (aplicacaoDireta)
        MessageBox(std::string("No documento importado existem itens de aplicação direta.") + '\r' +
                       "Antes de fechar esta nota de entrada deverá ser informado a "
                       "distribuição de custos do item.",
                   "Importação XML", MB_OK | MB_ICONINFORMATION);
    // The key is cleared only after the writes were kept, so a failed save leaves it in place.
    if (Origem != nullptr)
        Origem->ChaveAcesso.clear();
    // Runs outside the savepoint above, so an error in the cost calculation does not make this
    // method undo the invoice. Such an error does skip the close of the form.
    atualizaDadosCustoMedioUnitario(sequencial);
    if (Visible())
        Close();
}

// Binds the header's values by name and inserts the row with a single statement. Columns that the
// import does not fill get fixed values in the SQL text.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaCabecalho(double sequencial) {
    // A CT-e carries its amount as a service rather than as products, which changes the two totals
    // and the freight type below.
    const bool cte = TipoDocumentoImportacao == "CTe";
    db::Params p;
    const auto v = [&p](const char* nome, const rtl::Variant& valor) {
        p.CreateParam(nome).SetValue(valor);
    };
    const auto n = [&p](const char* nome, double numero) {
        p.CreateParam(nome).SetAsFloat(numero);
    };
    const auto m = [&p](const char* nome, rtl::Currency moeda) {
        p.CreateParam(nome).SetAsFloat(moeda.ToDouble());
    };
    n("SEQUENCIAL_NOTA_ENTRADA", sequencial);
    // Just one of the two party columns is filled. With clienteNota_ at 0 the supplier is written
    // and the customer is null; with any other value it is the reverse.
    v("CODIGO_FORNECEDOR", clienteNota_ == 0 ? rtl::Variant(codFornec) : rtl::Variant::Null());
    v("CODIGO_CLIENTE", clienteNota_ != 0 ? rtl::Variant(clienteNota_) : rtl::Variant::Null());
    n("CODIGO_EMPRESA", Origem != nullptr ? Origem->codEmpresa : 0);
    v("NOTA_ENTRADA", rtl::Variant(NumeroNota));
    v("SERIE", rtl::Variant(Serie));
    // Accepts the model number or the name: "55" and "NFe" give NFe, "57" and "CTe" give CTe. Any
    // other text, such as "1", gives NF.
    v("ESPECIE", rtl::Variant(Especie == "55" || Especie == "NFe"   ? std::string("NFe")
                              : Especie == "57" || Especie == "CTe" ? std::string("CTe")
                                                                    : std::string("NF")));
    p.CreateParam("DATA_EMISSAO").SetAsDateTime(rtl::DateOf(edt_DataEmi.Date()));
    // The entry date keeps its time of day, while the emission and book dates are cut to midnight.
    // An entry on the 10th at 14:30 is stored with 14:30 here and as the plain 10th in DATA_LIVRO.
    p.CreateParam("DATA_ENTRADA").SetAsDateTime(edt_Data.Date());
    p.CreateParam("DATA_LIVRO").SetAsDateTime(rtl::DateOf(edt_Data.Date()));
    m("DESPESAS_ACESSORIAS", MoedaCabecalho(DespesasAcessorias));
    m("VALOR_TOTAL", MoedaCabecalho(ValorTotal));
    m("DESCONTOS", MoedaCabecalho(Descontos));
    // The products total and the service value exclude each other: a CT-e writes 0 here and its
    // amount in VALOR_SERVICO, any other document the opposite.
    m("TOTAL_PRODUTOS", cte ? rtl::Currency() : MoedaCabecalho(TotalProdutos));
    m("VALOR_SERVICO", cte ? MoedaCabecalho(valorServico) : rtl::Currency());
    n("SENHA", ProximoValorSequencia("VELTA_MAT.SQ_SENHA_NOTA"));
    m("VALOR_IPI", MoedaCabecalho(ValorIPI));
    m("FRETE", MoedaCabecalho(ValorFrete));
    v("SEQUENCIAL_CATEGORIA_ENTRADA", SeqCategoriaEntrada());
    v("USUARIO", rtl::Variant(UsuarioBanco()));
    // "C" is written for a CT-e or for freight mode "0". Every other mode, an empty one included,
    // becomes "F".
    v("TIPO_FRETE", rtl::Variant(std::string(cte || ModalidadeFrete == "0" ? "C" : "F")));
    n("PESO_BRUTO", inbound::NumeroXml(PesoBruto));
    n("PESO_LIQUIDO", inbound::NumeroXml(PesoLiquido));
    v("ESPECIE_VOLUMES", rtl::Variant(EspVol));
    m("SUBSTITUICAO_ICMS", MoedaCabecalho(SubstituicaoICMS));
    v("UF", rtl::Variant(UF));
    v("PLACA_VEICULO", NuloSeVazio(PlacaTransporte));
    v("UF_PLACA", NuloSeVazio(UFTransportadora));
    v("CHAVE_ACESSO_NFE",
      rtl::Variant(rtl::StringReplace(ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll)));
    // Supplies the four parameters not bound above: the two document model codes,
    // CODIGO_TIPO_LIGACAO and CODIGO_GRUPO_TENSAO. Without this call the insert would have
    // placeholders with no value.
    inbound::ParametrosModeloDocumento(p, Especie, Q_ParametrosMateriais);
    // Columns and values match by position, so a new column needs its value at the same place.
    // Among the literals, 'N' is CONFERIDA, the nine zeros after it run from BASE_ICMS to
    // OUTRAS_IPI, 'A' is SITUACAO, 'M' is ORIGEM, and the 1 after NULL is IMPORTADA.
    framework::Execute(
        SqlLines({
            "BEGIN",
            "  INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA,",
            "  CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,",
            "  DATA_EMISSAO, DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, DESCONTOS,",
            "  TOTAL_PRODUTOS, VALOR_SERVICO, SENHA, CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS,",
            "  VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, ISENTOS_IPI,",
            "  OUTRAS_IPI, VALOR_IPI, FRETE, SITUACAO, VALOR_TRANSFERIDO,",
            "  SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO, TIPO_FRETE, PESO_BRUTO, PESO_LIQUIDO,",
            "  ESPECIE_VOLUMES, SUBSTITUICAO_ICMS, DATA_LIVRO, ORIGEM, UF, COMPLEMENTO,",
            "  IMPRESSAO_BASE_ICMS, PLACA_VEICULO, CODIGO_INDICE, NECESSITA_AJUSTE_MANUAL,",
            "  CHAVE_ACESSO_NFE, UF_PLACA, ACERTO_PESSOA_JURIDICA, VALOR_IMPOSTO_IMPORTACAO,",
            "  ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO_DOCUMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO,",
            "  IMPORTADA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO)",
            "  VALUES (:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CLIENTE,",
            "  :CODIGO_EMPRESA, :NOTA_ENTRADA, :SERIE, :ESPECIE, :DATA_EMISSAO, :DATA_ENTRADA,",
            "  :DESPESAS_ACESSORIAS, :VALOR_TOTAL, :DESCONTOS, :TOTAL_PRODUTOS, :VALOR_SERVICO,",
            "  :SENHA, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, :VALOR_IPI, :FRETE, 'A', 0,",
            "  :SEQUENCIAL_CATEGORIA_ENTRADA, :USUARIO, :TIPO_FRETE, :PESO_BRUTO, :PESO_LIQUIDO,",
            "  :ESPECIE_VOLUMES, :SUBSTITUICAO_ICMS, :DATA_LIVRO, 'M', :UF, 0, 0,",
            "  :PLACA_VEICULO, 1, 0, :CHAVE_ACESSO_NFE, :UF_PLACA, 0, 0,",
            "  :ID_MODELO_DOCUMENTO_EFD, :CODIGO_MODELO_DOCUMENTO, NULL, 1,",
            "  :CODIGO_TIPO_LIGACAO, :CODIGO_GRUPO_TENSAO);",
            "END;",
        }),
        p);
}

// Sets ordemCompraDireta from the purchase orders listed on the form. The first row that the query
// returns decides, and no orders or no row found leaves it false.
void TF_Nota_Entrada_DE_PARA_Produtos::verificaOrdemCompraDireta() {
    ordemCompraDireta = false;
    const std::vector<std::string> ordens = OrdensMemo();
    if (ordens.empty())
        return;
    db::Params p;
    // The call both returns the condition and adds its parameters to p, so it must come before the
    // query runs. The alias passed has to be the one used in the FROM clause.
    const std::string filtro = inbound::FiltroOrdens("O", ordens, p);
    const auto r =
        framework::FirstRow("SELECT O.DIRETA FROM VELTA_MAT.ORDEM_COMPRA O WHERE" + filtro, p);
    ordemCompraDireta = r && NumeroDe(r->Field("DIRETA")) == 1;
}

// Keeps the link between the company's product and the supplier's code for it, line by line. An
// equal link is left alone, a different code is updated, and a missing link is inserted. If two
// lines give the same product with codes A1 and then A2, the link ends with A2.
void TF_Nota_Entrada_DE_PARA_Produtos::MantemProdutosFornecedor() {
    db::MemTable& t = RxMemoryData;
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string material = t.FieldByName("ProdutoPara").AsString();
        const std::string codigo = t.FieldByName("ProdutoDe").AsString();
        // A line without the issuer's code (a CT-e's) has nothing to link.
        if (rtl::Trim(codigo).empty())
            continue;
        db::Params p;
        p.CreateParam("MATERIAL").SetAsString(material);
        p.CreateParam("FORNECEDOR").SetAsFloat(codFornec);
        p.CreateParam("CODIGO").SetAsString(codigo);
        p.CreateParam("DESCRICAO").SetAsString(t.FieldByName("DescricaoProdutoPara").AsString());
        // The link of the supplier found by the issuer's entity, its code
        // kept as the document gives it.
        const auto vinculo = framework::FirstRow(
            SqlLines({"SELECT MF.SEQUENCIAL_MATERIAL_FORNECEDOR, MF.CODIGO_MATERIAL_FORNECEDOR",
                      "  FROM VELTA_MAT.MATERIAL_FORNECEDOR MF",
                      "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
                      " WHERE MF.CODIGO_MATERIAL = :MATERIAL",
                      "   AND MF.CODIGO_FORNECEDOR = :FORNECEDOR",
                      " ORDER BY MF.SEQUENCIAL_MATERIAL_FORNECEDOR"}),
            p);
        if (vinculo) {
            // The comparison avoids an update that would change nothing, the usual case for a
            // supplier whose products were imported before.
            if (rtl::VarToStr(vinculo->Field("CODIGO_MATERIAL_FORNECEDOR")) == codigo)
                continue;
            p.CreateParam("SEQUENCIAL").SetValue(vinculo->Field("SEQUENCIAL_MATERIAL_FORNECEDOR"));
            framework::Execute(
                "UPDATE VELTA_MAT.MATERIAL_FORNECEDOR"
                "   SET CODIGO_MATERIAL_FORNECEDOR = :CODIGO"
                " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL",
                p);
            continue;
        }
        // The row is built by selecting from the product itself, which supplies the unit of
        // measure. A product code that does not exist would insert no row and raise no error.
        framework::Execute(
            SqlLines({"INSERT INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR,",
                      "  CODIGO_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA,",
                      "  CODIGO_MATERIAL_FORNECEDOR)",
                      "SELECT VELTA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :FORNECEDOR,",
                      "  M.CODIGO_MATERIAL, :DESCRICAO, M.CODIGO_UNIDADE_MEDIDA, :CODIGO",
                      "  FROM VELTA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :MATERIAL"}),
            p);
    }
}

// Stores the choices made in the grid, the unit factors and the from/to pairs of each tax code,
// under the entry category. Invoices often repeat the same codes on many lines, so two maps
// remember what was already written.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaMapeamentos() {
    const double categoria = edt_CategoriaEntrada.Value();
    // What each store already holds from this save: a pair (or a factor)
    // written again would change nothing.
    std::map<std::pair<int, std::string>, std::string> pares;
    std::map<std::pair<std::string, std::string>, double> fatores;
    // The table is part of the key because the same code can occur in more than one of them. If
    // three lines map 5102 to 1102, only the first writes; a fourth mapping 5102 to 1403 writes
    // again, and 1403 is what remains.
    const auto par = [&](inbound::DePara tabela, const std::string& de, const std::string& para) {
        auto [i, novo] = pares.try_emplace({static_cast<int>(tabela), de}, para);
        if (!novo && i->second == para)
            return;
        i->second = para;
        inbound::MantemDePara(tabela, categoria, de, para);
    };
    db::MemTable& t = RxMemoryData;
    for (t.First(); !t.Eof(); t.Next()) {
        const auto texto = [&t](const char* campo) { return t.FieldByName(campo).AsString(); };
        const double fator = NumeroDe(t.FieldByName("FatorConversao"));
        // The factor belongs to a product and a unit together, so one product bought in two units
        // keeps two factors. A repeated line writes only when its factor differs from the last one
        // stored.
        auto [f, novo] = fatores.try_emplace({texto("ProdutoPara"), texto("UnidadeMedida")}, fator);
        if (novo || f->second != fator) {
            f->second = fator;
            inbound::MantemConversaoUnidade(texto("ProdutoPara"), texto("UnidadeMedida"), fator);
        }
        par(inbound::DePara::NaturezaOperacao, texto("CfopDe"), texto("CfopPara"));
        // A line without an ICMS code is stored under "000", so it shares its pair with lines that
        // carry "000" themselves.
        par(inbound::DePara::SituacaoIcms, texto("IcmsDe").empty() ? "000" : texto("IcmsDe"),
            texto("IcmsPara"));
        // An absent IPI code is stored under "049". Codes that are present go through
        // CodigoTresDigitos on both sides, unlike the ICMS codes, which are stored as they stand.
        par(inbound::DePara::SituacaoIpi,
            texto("IpiDe").empty() ? "049" : inbound::CodigoTresDigitos(texto("IpiDe")),
            inbound::CodigoTresDigitos(texto("IpiPara")));
        // PIS/COFINS has no default code, so a line without one stores no pair.
        if (!texto("CofinsDe").empty())
            par(inbound::DePara::SituacaoPisCofins, texto("CofinsDe"), texto("CofinsPara"));
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::GravaOrdensEntregues(double sequencial) {
    inbound::GravaOrdensEntregues(sequencial, OrdensMemo(), rtl::DateOf(edt_Data.Date()));
}

// Inserts one row for each document that the imported one refers to, when the entry category asks
// for it. A document with an access key is looked up among the electronic invoices, and one of
// model 1 or 4 without a key among the producer invoices.
void TF_Nota_Entrada_DE_PARA_Produtos::gravaDocumentosReferenciados(double sequencial) {
    if (!q_CategoriaEntrada.Active() || q_CategoriaEntrada.IsEmpty() ||
        NumeroDe(q_CategoriaEntrada.FieldByName("RELACIONAR_DOCUMENTOS")) != 1)
        return;
    const double empresa = Origem != nullptr ? Origem->codEmpresa : 0;
    db::MemTable& d = RxMemoryDocRelacionados;
    for (d.First(); !d.Eof(); d.Next()) {
        db::Params p;
        const auto v = [&p](const char* nome, const rtl::Variant& valor) {
            p.CreateParam(nome).SetValue(valor);
        };
        v("ID", rtl::Variant(ProximoValorSequencia("velta_mat.sq_nota_entrada_documentos")));
        v("NOTA", rtl::Variant(sequencial));
        // Only the branch that applies fills these, and the rest are bound without a value. A
        // document with no key and another model is still inserted, with just its own ID and the
        // invoice number.
        rtl::Variant modelo, tipo, entrada, saida, chave, produtor, serie, numero, emissao;
        const std::string chaveAcesso = d.FieldByName("chaveacesso").AsString();
        const std::string mod = d.FieldByName("Mod").AsString();
        if (!chaveAcesso.empty()) {
            db::Params pc;
            pc.CreateParam("CHAVE").SetAsString(chaveAcesso);
            pc.CreateParam("EMPRESA").SetAsFloat(empresa);
            db::Query q("Q_DocumentoReferenciado");
            q.SQL().SetText(
                "SELECT TIPO_DOCUMENTO, SEQUENCIAL_NOTA FROM VELTA_NFE.NOTA_FISCAL"
                " WHERE CHAVE_ACESSO = :CHAVE AND CODIGO_EMPRESA = :EMPRESA");
            q.ParamByName("CHAVE").SetAsString(chaveAcesso);
            q.ParamByName("EMPRESA").SetAsFloat(empresa);
            q.Open();
            // "I" stands when the query finds no invoice with this key for the company; in that
            // case the model and the key are left unset too.
            tipo = rtl::Variant(std::string("I"));
            for (; !q.Eof(); q.Next()) {
                modelo = rtl::Variant(std::string("NFE"));
                chave = rtl::Variant(chaveAcesso);
                // Type 1 fills the outgoing relation and marks the row "S"; any other type fills
                // the incoming one and marks it "E". Each pass clears the opposite side, so if
                // several rows come back the last decides and the two are never both set.
                if (NumeroDe(q.FieldByName("TIPO_DOCUMENTO")) != 1) {
                    tipo = rtl::Variant(std::string("E"));
                    entrada = q.FieldByName("SEQUENCIAL_NOTA").Value();
                    saida = rtl::Variant::Null();
                } else {
                    tipo = rtl::Variant(std::string("S"));
                    saida = q.FieldByName("SEQUENCIAL_NOTA").Value();
                    entrada = rtl::Variant::Null();
                }
            }
        } else if (mod == "1" || mod == "01" || mod == "4" || mod == "04") {
            modelo = rtl::Variant(std::string(mod == "1" || mod == "01" ? "NF" : "NFP"));
            // The number is passed through a numeric form because the query compares it with
            // TO_CHAR of the stored number.
            const std::string nota = inbound::NumeroTexto(NumeroDe(d.FieldByName("Nota")));
            const std::string valor = d.FieldByName("Valor").AsString();
            db::Params pp;
            // The date is compared as text in the form DD/MM/YYYY, so the grid's field has to hold
            // it in that form to match.
            pp.CreateParam("EMISSAO").SetAsString(d.FieldByName("DataEmissao").AsString());
            pp.CreateParam("ESPECIE").SetAsString(d.FieldByName("especie").AsString());
            pp.CreateParam("NUMERO").SetAsString(nota);
            pp.CreateParam("SERIE").SetAsString(d.FieldByName("serie").AsString());
            // A value given as the text "0" turns the amount comparison off, and the invoice is
            // then matched by date, species, number and series alone. Any other text must equal
            // VALOR_TOTAL.
            pp.CreateParam("COM_VALOR").SetAsInteger(valor != "0" ? 1 : 0);
            pp.CreateParam("VALOR").SetAsFloat(valor != "0" ? inbound::MoedaXml(valor).ToDouble()
                                                            : 0.0);
            const auto r = framework::FirstRow(
                SqlLines(
                    {"SELECT MAX(ID_NOTA_FISCAL_PRODUTOR) ID",
                     "  FROM VELTA_PEC.NOTA_FISCAL_PRODUTOR",
                     " WHERE TO_CHAR(TRUNC(DATA_EMISSAO), 'DD/MM/YYYY') = :EMISSAO",
                     "   AND ESPECIE = :ESPECIE AND TO_CHAR(NUMERO_NOTA_FISCAL_PRODUTOR) = :NUMERO",
                     "   AND SERIE = :SERIE AND CHAVE_ACESSO IS NULL",
                     "   AND (:COM_VALOR = 0 OR VALOR_TOTAL = :VALOR)"}),
                pp);
            // MAX returns a row even without a match, so the null test tells whether the producer
            // invoice exists; of several matches the highest ID is used. When found, the ID alone
            // identifies it as "R". Otherwise "I" is stored with the series, number and date from
            // the document.
            if (r && !r->Field("ID").IsNullOrEmpty()) {
                produtor = r->Field("ID");
                tipo = rtl::Variant(std::string("R"));
            } else {
                tipo = rtl::Variant(std::string("I"));
                serie = rtl::Variant(d.FieldByName("serie").AsString());
                numero = rtl::Variant(nota);
                emissao = rtl::Variant(d.FieldByName("DataEmissao").AsString());
            }
        }
        v("MODELO", modelo);
        v("TIPO", tipo);
        v("ENTRADA", entrada);
        v("SAIDA", saida);
        v("CHAVE", chave);
        v("PRODUTOR", produtor);
        v("SERIE", serie);
        v("NUMERO", numero);
        v("EMISSAO", emissao);
        framework::Execute(
            SqlLines({"INSERT INTO VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS,",
                      "  SEQUENCIAL_NOTA_ENTRADA, MODELO, TIPO, NOTA_ENTRADA_RELACIONADA,",
                      "  NOTA_SAIDA_RELACIONADA, CHAVE_ACESSO, ID_NOTA_FISCAL_PRODUTOR, SERIE,",
                      "  NUMERO_DOCUMENTO, DATA_EMISSAO)",
                      "VALUES (:ID, :NOTA, :MODELO, :TIPO, :ENTRADA, :SAIDA, :CHAVE, :PRODUTOR,",
                      "  :SERIE, :NUMERO, :EMISSAO)"}),
            p);
    }
}

// Adds the XML to the header row that GravaCabecalho inserted. The text is bound as a memo since a
// whole document can be too long for an ordinary string parameter. An update that matches no row
// raises no error, so the order of the calls matters.
void TF_Nota_Entrada_DE_PARA_Produtos::gravaArquivoXml(double sequencial) {
    db::Params p;
    p.CreateParam("ARQUIVO_XML").SetAsMemo(XMLDocument1.Texto());
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
    framework::Execute(
        SqlLines({"BEGIN", "  UPDATE VELTA_MAT.NOTA_ENTRADA", "     SET ARQUIVO_XML = :ARQUIVO_XML",
                  "   WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA;", "END;"}),
        p);
}

void TF_Nota_Entrada_DE_PARA_Produtos::atualizaDadosCustoMedioUnitario(double sequencial) {
    if (!geraCustoMedio)
        return;
    // The invoice row and its items as the header's item dataset holds them.
    db::Query nota("Q_NotaCustoMedio");
    // The outer joins keep the invoice's row when it has no supplier, as in a return from a
    // customer. The supplier's nature and ENQUADRAMENTO are then 0, and the state comes from the
    // invoice itself. ENQUADRAMENTO is 2 only for an entity with SIMPLES_NACIONAL equal to 1.
    nota.SQL().SetText(SqlLines({
        "SELECT N.*, E.UF UF_EMPRESA, NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,",
        "       CASE WHEN NVL(EN.SIMPLES_NACIONAL, 0) = 1 THEN 2 ELSE 0 END ENQUADRAMENTO,",
        "       NVL(EN.UF, N.UF) UF_CLIENTE_FORNECEDOR",
        "  FROM VELTA_MAT.NOTA_ENTRADA N",
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        "  LEFT JOIN VELTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE",
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    }));
    nota.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
    nota.Open();
    // The items with the invoice's totals the cost copies onto them; the
    // cost's columns are written back by key.
    db::Query itens("Q_ItensCustoMedio");
    // The invoice's totals come under names ending in _NOTA, so they are not taken for the item's
    // own amounts.
    itens.SQL().SetText(SqlLines({
        "SELECT I.*, N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA,",
        "       N.DESCONTOS DESCONTOS_NOTA, N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA,",
        "       N.FRETE FRETE_NOTA",
        "  FROM VELTA_MAT.ITEM_ENTRADA I",
        "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
    }));
    db::UpdateSQL gravaCusto("Upd_ItensCustoMedio");
    gravaCusto.ModifySQL().SetText(SqlGravaCustoMedioUnitario());
    // The items come from a join, so the posts below are written through this object's update
    // statement and not through the query itself.
    itens.SetUpdateObject(&gravaCusto);
    itens.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
    itens.Open();
    // Every item's cost or none (a savepoint of a caller's transaction).
    db::Database::Savepoint custos(framework::DataBase());
    // Built once for all the items from the invoice's row, so nota must already be open and has to
    // stay alive until the loop ends.
    CustoMedioNotaImportada custo(nota);
    for (; !itens.Eof(); itens.Next()) {
        itens.Edit();
        custo.Calcula(itens);
        itens.Post();
    }
    // Reached only when every item was calculated and posted; an exception in the loop leaves
    // before it.
    custos.Keep();
}
