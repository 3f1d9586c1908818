// The item grid's company material: the field checks wired on every opening
// of the item dataset, the product change with units, factor, warehouse and
// direct application, the refresh of every row after an order change, the
// unit and warehouse checks of the save and the remittance note.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/LeiturasGrade.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// A row being appended counts as editable too, so Edita does not call Edit on it.
bool EmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

void Edita(db::Dataset& d) {
    if (!EmEdicao(d))
        d.Edit();
}

// Posts an edited row; a row being inserted is posted by whoever appends it.
void PostaEdicao(db::Dataset& d) {
    if (d.State() == db::DatasetState::Edit)
        d.Post();
}

// The code as a material number; a text that is not a number raises the
// run-time's conversion error.
void ConfereNumero(const std::string& codigo) {
    (void)rtl::StrToFloat(rtl::Trim(codigo));
}

}  // namespace

// Wires one field so that `valida` runs first and may refuse the value by throwing, and `muda`
// then derives the other fields. Either may be empty. A field the dataset does not have is skipped
// without an error.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NaMudanca(db::Dataset& d, const char* campo,
                                                         std::function<void(db::Field&)> valida,
                                                         std::function<void(db::Field&)> muda) {
    db::Field* f = d.FindField(campo);
    if (f == nullptr)
        return;
    // The closure outlives this call, so it holds copies of both functions.
    f->OnChange = [this, valida, muda](db::Field& campoAlterado) {
        // While restaurando_ is set the code itself is writing the field, and neither the check
        // nor the derivation may run again.
        if (restaurando_)
            return;
        if (valida) {
            try {
                valida(campoAlterado);
            } catch (...) {
                // Putting the former value back fires OnChange once more; without the flag the old
                // value would be validated in its turn. An error during the restore is swallowed
                // so that the refusal itself is what reaches the caller.
                restaurando_ = true;
                try {
                    campoAlterado.SetValue(campoAlterado.OldValue());
                } catch (...) {
                }
                restaurando_ = false;
                throw;
            }
        }
        if (muda)
            muda(campoAlterado);
    };
}

// Attended, this returns after the box is closed, so the caller still has to stop or clear the
// line itself. Unattended it does not return, and code after the call is not reached.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Recusa(const std::string& texto,
                                                      const std::string& titulo, int botoes) {
    // Unattended no window opens: on either form the box becomes an error.
    if (ImportacaoMultiCTe)
        throw rtl::Exception(texto);
    MessageBox(texto, titulo, botoes);
}

// Attaches the dataset handlers. The field checks are set in AfterOpen because they hang on the
// fields of the dataset just opened, so each opening wires them again. This has to run before the
// datasets are opened, otherwise the first opening goes unchecked.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaCampos() {
    RxMemoryData.AfterOpen = [this](db::Dataset& d) {
        // The check sets the direct application from the material record; the change handler then
        // reads the name, units, factor and warehouse, and may overwrite that flag from the
        // purchase orders.
        NaMudanca(
            d, "ProdutoPara", [this](db::Field& f) { ValidaProdutoPara(f); },
            [this](db::Field&) { rxmDataProdutoChange(); });
        NaMudanca(d, "UnidadeMaterial", [this](db::Field& f) { ValidaUnidadeMaterial(f); }, {});
        // The factor has no check of its own; a change to it recalculates the quantities and posts
        // the row.
        NaMudanca(d, "FatorConversao", {}, [this](db::Field& f) { FatorConversaoChange(f); });
        NaMudanca(d, "NotaRemessa", [this](db::Field& f) { ValidaNotaRemessa(f); }, {});
        NaMudanca(d, "CfopPara", [this](db::Field& f) { ValidaCfopPara(f); }, {});
        NaMudanca(
            d, "IcmsPara", [this](db::Field& f) { ValidaIcmsPara(f); },
            [this](db::Field& f) { IcmsParaChange(f); });
        NaMudanca(
            d, "IpiPara", [this](db::Field& f) { ValidaIpiPara(f); },
            [this](db::Field& f) { IpiParaChange(f); });
        NaMudanca(
            d, "CofinsPara", [this](db::Field& f) { ValidaCofinsPara(f); },
            [this](db::Field& f) { CofinsParaChange(f); });
        d.FieldByName("AliquotaIcms").SetDisplayFormat(",00.00");
        d.FieldByName("AliquotaIPI").SetDisplayFormat(",00.00");
        // The previous-version form shows these two rates with two decimals, the other with four.
        const char* formatoPisCofins = versaoAnterior_ ? ",00.00" : ",00.0000";
        d.FieldByName("AliquotaPis").SetDisplayFormat(formatoPisCofins);
        d.FieldByName("AliquotaCofins").SetDisplayFormat(formatoPisCofins);
        d.FieldByName("QuantidadeCompra").SetDisplayFormat("#,0.000");
        d.FieldByName("QuantidadeConvertida").SetDisplayFormat("#,0.000");
    };
    // The rates start at zero rather than null on a new row.
    RxMemoryData.OnNewRecord = [](db::Dataset& d) {
        for (const char* c :
             {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
            d.FieldByName(c).SetAsFloat(0);
    };
    RxMemoryData.AfterScroll = [this](db::Dataset&) { RxMemoryDataAfterScroll(); };
    RxMDistribuicaoCusto.AfterOpen = [this](db::Dataset& d) {
        NaMudanca(d, "CodigoContaContabil", {}, [this](db::Field& f) { ContaContabilChange(f); });
        NaMudanca(d, "CodigoObjetoCusto", {}, [this](db::Field& f) { ObjetoCustoChange(f); });
        d.FieldByName("Valor").SetDisplayFormat(",0.00");
    };
    RxMDistribuicaoCustoAux.AfterOpen = [this](db::Dataset& d) {
        NaMudanca(d, "CodigoObjetoCusto", {}, [this](db::Field& f) { ObjetoCustoChange(f); });
    };
    // Refuses a cost row that names an account but has no value. A row without an account may
    // still be posted with zero.
    RxMDistribuicaoCusto.BeforePost = [](db::Dataset& d) {
        if (NumeroDe(d.FieldByName("Valor")) == 0 &&
            NumeroDe(d.FieldByName("CodigoContaContabil")) > 0)
            throw rtl::Exception("É necessário informar o Valor! ");
    };
    // Both sides are compared as integers, so "007" matches "7". Text that is not an integer
    // counts as 0, and an empty filter therefore accepts the rows whose product is empty or not an
    // integer.
    RxMDistribuicaoCusto.OnFilterRecord = [this](db::Dataset& d, bool& aceita) {
        aceita = rtl::StrToIntDef(d.FieldByName("ProdutoPara").AsString(), 0) ==
                 rtl::StrToIntDef(produtoFiltrado_, 0);
    };
    RxMTitulos.AfterOpen = [this](db::Dataset& d) {
        NaMudanca(d, "Fornecedor", {}, [this](db::Field& f) { FornecedorTituloChange(f); });
        d.FieldByName("Valor").SetDisplayFormat("###,###,###,##0.00");
    };
    RxMTitulos.OnNewRecord = [](db::Dataset& d) {
        d.FieldByName("Adiantamento").SetAsInteger(0);
        d.FieldByName("Sequencial").SetAsInteger(0);
    };
    // Adding, changing and removing an order all end in the same update, so code that appends rows
    // here runs it once per Post.
    RxMemoryOrdemCompra.AfterPost = [this](db::Dataset&) { atualizaMemoOrdemCompra(); };
    RxMemoryOrdemCompra.AfterDelete = [this](db::Dataset&) { atualizaMemoOrdemCompra(); };
}

// Checks that the code is a number and sets up the direct application. It does not refuse an
// unknown material: that one simply counts as not direct here, and rxmDataProdutoChange clears it
// afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaProdutoPara(db::Field& f) {
    const std::string codigo = f.AsString();
    if (versaoAnterior_ || rtl::Trim(codigo).empty())
        return;
    // A text such as "12A" raises here, and NaMudanca then puts the former code back.
    ConfereNumero(codigo);
    db::Params p;
    p.CreateParam("CODIGO_MATERIAL").SetAsString(rtl::Trim(codigo));
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA FROM VELTA_MAT.MATERIAL"
        " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL",
        p);
    const int direta = r ? static_cast<int>(NumeroDe(r->Field("APLICACAO_DIRETA"))) : 0;
    f.DataSet().FieldByName("AplicacaoDireta").SetAsInteger(direta);
    // A material marked for direct application fixes the flag, so its cell is closed for editing;
    // with 0 the user may still choose.
    Coluna("AplicacaoDireta")->SetEditing(direta == 0);
    if (direta == 1) {
        // The cost rows are filtered to this material before the panel is shown, so it does not
        // open on the rows of another product.
        FiltraDistribuicao(rtl::Trim(codigo));
        GBDistribuicao.SetVisible(true);
    } else {
        GBDistribuicao.SetVisible(false);
    }
}

// Accepts a unit only when the line's material has a conversion registered for it. An empty unit
// passes, and the previous-version form makes no check at all.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaUnidadeMaterial(db::Field& f) {
    const std::string unidade = f.AsString();
    if (versaoAnterior_ || unidade.empty())
        return;
    const std::string produto = f.DataSet().FieldByName("ProdutoPara").AsString();
    // leituras_ is set only while AtualizaDadosMaterial goes through the grid. For a covered
    // material the lists already hold the answer, and a unit missing from them is refused without
    // asking the database again.
    if (const auto codigo = leituras_ ? leituras_->Cobre(produto) : std::nullopt) {
        if (leituras_->fatores.count({*codigo, unidade}) != 0)
            return;
        MessageBox("Unidade de Medida não cadastrada para este material!", "Atenção",
                   MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    db::Params p;
    p.CreateParam("CODIGO_MATERIAL").SetAsString(f.DataSet().FieldByName("ProdutoPara").AsString());
    p.CreateParam("UNIDADE").SetAsString(unidade);
    if (framework::FirstRow("SELECT /*PRG#1753*/ 1 FROM VELTA_MAT.CONVERSAO_UNIDADE"
                            " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"
                            "   AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE",
                            p))
        return;
    MessageBox("Unidade de Medida não cadastrada para este material!", "Atenção",
               MB_OK | MB_ICONINFORMATION);
    // The message was already shown, so the silent abort only stops the assignment; NaMudanca
    // catches it, restores the former unit and passes it on.
    rtl::Abort();
}

// Recalculates the quantities from the invoice quantity and the new factor. An empty factor leaves
// both as they were.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FatorConversaoChange(db::Field& f) {
    if (f.IsNull() || f.AsString().empty())
        return;
    db::Dataset& d = f.DataSet();
    Edita(d);
    const double quantidade = NumeroDe(d.FieldByName("ProdutoQtde"));
    d.FieldByName("QuantidadeCompra").SetAsFloat(quantidade);
    // Rounded to three decimals, as the grid shows it: 7 units with factor 0.3333 give 2.3331,
    // stored as 2.333.
    d.FieldByName("QuantidadeConvertida").SetAsFloat(rtl::RoundTo(quantidade * f.AsFloat(), -3));
    // Setting the factor can therefore leave the row posted. Callers that go on writing to the
    // same row must call Edita again first.
    PostaEdicao(d);
}

// Looks up the factor of a unit and writes it to the current row, which in turn recalculates the
// quantities through FatorConversaoChange. A unit without a conversion leaves the present factor
// untouched, so a second call with another unit can only replace the factor, not erase it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaFatorConversao(
    const std::string& CodigoMaterial, const std::string& UnidadeDANFE) {
    const std::string unidade = versaoAnterior_ ? UnidadeDANFE : rtl::UpperCase(UnidadeDANFE);
    if (const auto codigo = leituras_ ? leituras_->Cobre(CodigoMaterial) : std::nullopt) {
        const auto fator = leituras_->fatores.find({*codigo, unidade});
        if (fator == leituras_->fatores.end())
            return;
        Edita(RxMemoryData);
        RxMemoryData.FieldByName("FatorConversao").SetValue(fator->second);
        // The change handler has normally posted the row by now; PostaEdicao then does nothing,
        // since it acts only in the Edit state.
        PostaEdicao(RxMemoryData);
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO_MATERIAL").SetAsString(CodigoMaterial);
    p.CreateParam("UNIDADE").SetAsString(unidade);
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ FATOR_CONVERSAO FROM VELTA_MAT.V_CONVERSAO_UNIDADE"
        " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"
        "   AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE",
        p);
    if (!r)
        return;
    Edita(RxMemoryData);
    RxMemoryData.FieldByName("FatorConversao").SetValue(r->Field("FATOR_CONVERSAO"));
    PostaEdicao(RxMemoryData);
}

// Returns an extra condition that limits the materials to the items of the chosen occurrence
// report, or an empty text when none applies. The condition refers to alias M, so it fits only
// statements that name the material table so. The parameter is created only together with the text
// that uses it.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RestricaoBoletim(db::Params& p) const {
    if (solicita_boletim_ocorrencia != 1 || !RxMemoryBO.Active() || RxMemoryBO.IsEmpty() ||
        NumeroDe(RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV")) <= 0)
        return {};
    p.CreateParam("ID_BOLETIM_OCORRENCIA_DEV")
        .SetAsFloat(NumeroDe(RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV")));
    return "   AND M.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL"
           " FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B"
           " JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = B.SEQUENCIAL_PRODUTO"
           " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV)";
}

// Returns the name and units of a material in use, or nullopt when it is missing, not in situation
// 'D' or outside the occurrence report. `unidade` in the result is the requested unit when a
// conversion exists, and otherwise the stock unit: "CX" without a conversion on a material stocked
// in "UN" gives "UN".
std::optional<inbound::MaterialLido> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MaterialEmUso(
    const std::string& codigo, const std::string& unidade, bool comBoletim) const {
    // The grid's lists were read with the occurrence report condition applied, so they answer only
    // the calls that want it. With comBoletim false the query below runs even during a refresh, as
    // it does for the previous-version form.
    if (const auto numero = leituras_ && comBoletim ? leituras_->Cobre(codigo) : std::nullopt) {
        const auto m = leituras_->materiais.find(*numero);
        if (m == leituras_->materiais.end())
            return std::nullopt;
        // A copy, because two lines may hold the same material with different units, and the unit
        // chosen for one must not reach the other.
        inbound::MaterialLido lido = m->second;
        if (leituras_->fatores.count({*numero, unidade}) != 0)
            lido.unidade = unidade;
        else
            lido.unidade = lido.unidadeEstoque;
        return lido;
    }
    db::Params p;
    p.CreateParam("CODIGO_MATERIAL").SetAsString(codigo);
    p.CreateParam("UNIDADE").SetAsString(unidade);
    const std::string restricao = comBoletim ? RestricaoBoletim(p) : std::string();
    // MAX over no rows yields null rather than no row, and NVL then falls back to the stock unit,
    // the same choice the lists make above.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1753*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA,",
                  "       NVL((SELECT MAX(C.UNIDADE_MEDIDA_CONVERSAO)",
                  "              FROM VELTA_MAT.CONVERSAO_UNIDADE C",
                  "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
                  "               AND C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE),",
                  "           M.CODIGO_UNIDADE_MEDIDA) UNIDADE", "  FROM VELTA_MAT.V_MATERIAL M",
                  " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'", restricao}),
        p);
    if (!r)
        return std::nullopt;
    return inbound::MaterialLido{rtl::VarToStr(r->Field("NOME")),
                                 rtl::VarToStr(r->Field("CODIGO_UNIDADE_MEDIDA")),
                                 rtl::VarToStr(r->Field("UNIDADE"))};
}

// Fills the line from its new product: name and units first, then the factor, the warehouse and
// direct application, and the factor again. It writes to the current row of RxMemoryData, and the
// helpers it calls may post that row between the steps.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rxmDataProdutoChange() {
    db::MemTable& d = RxMemoryData;
    // The previous-version form takes the code and the unit as written and
    // names a material that is not in use.
    const std::string codigo = versaoAnterior_ ? d.FieldByName("ProdutoPara").AsString()
                                               : rtl::Trim(d.FieldByName("ProdutoPara").AsString());
    // An emptied code stops here, and the values derived from the former product stay in the row.
    if (codigo.empty())
        return;
    const std::string unidade = d.FieldByName("UnidadeMedida").AsString();
    const std::optional<inbound::MaterialLido> m =
        MaterialEmUso(codigo, versaoAnterior_ ? unidade : rtl::UpperCase(unidade), false);
    // Unattended the line is cleared without a box; the save names it.
    if (!m && versaoAnterior_ && !ImportacaoMultiCTe)
        MessageBox(Prefixo("Material não existe ou está bloqueado!"), "Material",
                   MB_OK | MB_ICONINFORMATION);
    Edita(d);
    if (!m) {
        // Clearing the code would otherwise call this method again through OnChange.
        restaurando_ = true;
        d.FieldByName("ProdutoPara").Clear();
        restaurando_ = false;
        d.FieldByName("DescricaoProdutoPara").Clear();
        return;
    }
    d.FieldByName("DescricaoProdutoPara").SetAsString(m->nome);
    d.FieldByName("UnidadeEstoque").SetAsString(m->unidadeEstoque);
    // This assignment runs ValidaUnidadeMaterial, which may abort and so end the whole change at
    // this point.
    d.FieldByName("UnidadeMaterial").SetAsString(m->unidade);
    if (!d.FieldByName("UnidadeMaterial").AsString().empty())
        AtualizaFatorConversao(codigo, d.FieldByName("UnidadeMaterial").AsString());
    // Refreshes ordemCompraDireta, on which the statement used by DerivaAlmoxarifado depends.
    verificaOrdemCompraDireta();
    // The factor lookup may have posted the row, and DerivaAlmoxarifado writes fields without
    // opening the edit itself.
    Edita(d);
    DerivaAlmoxarifado(false);
    PostaEdicao(d);
    // Now by the invoice's unit. If that unit has a conversion, its factor prevails; if not, the
    // lookup finds nothing and the factor set above for the material's unit stays.
    AtualizaFatorConversao(codigo, d.FieldByName("UnidadeMedida").AsString());
}

// Warehouse and direct application from the order list (direct orders: the
// order item; other orders: the purchase request) or from the material.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SqlAlmoxarifado(bool atualizacao,
                                                                      const std::string& materiais,
                                                                      db::Params& p) {
    // `materiais` brings its own operator, either "= :CODIGO_MATERIAL" or "IN (...)", and the
    // caller binds its codes. Every variant returns material, direct application, warehouse and
    // company in this order, because LeGrade reads the columns by position while
    // DerivaAlmoxarifado reads them by name.
    const std::vector<std::string> ordens = OrdensListadas();
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    if (!ordens.empty()) {
        // Binds the listed orders in `p` once. The text may appear twice in a statement, as in the
        // union below, because the same names serve both places.
        const std::string lista = inbound::FiltroOrdens("I", ordens, p);
        // The previous-version form: the material's own default warehouse
        // when it is the company's.
        if (ordemCompraDireta == 1 && versaoAnterior_)
            return SqlLines({"SELECT /*PRG#1753*/ I.CODIGO_MATERIAL,",
                             "       CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0",
                             "            ELSE NVL(M.APLICACAO_DIRETA, 0) END APLICACAO_DIRETA,",
                             "       M.CODIGO_ALMOXARIFADO, A.CODIGO_EMPRESA",
                             "  FROM VELTA_MAT.ITEM_COMPRA I",
                             "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
                             "  JOIN VELTA_MAT.V_ALMOXARIFADO A",
                             "    ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO",
                             "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                             " WHERE I.CODIGO_MATERIAL " + materiais, "   AND " + lista});
        // The order item decides first: 'A' is direct, 'E' is not, and any other value leaves it
        // to the material. On a refresh the order must belong to the form's company, and the outer
        // join keeps the item even when its warehouse row is not found. On a single product change
        // the inner join drops the item unless the material's default warehouse belongs to the
        // company.
        if (ordemCompraDireta == 1)
            return SqlLines(
                {"SELECT /*PRG#1753*/ I.CODIGO_MATERIAL,",
                 "       CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0",
                 "            ELSE NVL(M.APLICACAO_DIRETA, 0) END APLICACAO_DIRETA,",
                 "       NVL(I.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,",
                 "       A.CODIGO_EMPRESA", "  FROM VELTA_MAT.ITEM_COMPRA I",
                 "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
                 atualizacao ? "  JOIN VELTA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = "
                               "I.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = "
                               "I.NUMERO_ORDEM_COMPRA AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                             : "",
                 atualizacao ? "  LEFT JOIN VELTA_MAT.V_ALMOXARIFADO A"
                             : "  JOIN VELTA_MAT.ALMOXARIFADO A",
                 "    ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO",
                 atualizacao ? "" : "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                 " WHERE I.CODIGO_MATERIAL " + materiais, "   AND " + lista});
        // Here the purchase request decides: type 2 means direct application, and its warehouse
        // comes before the material's. The second half of the union covers the materials that are
        // on none of the listed orders, using their own settings. Its null company does not match
        // the form's, so a refresh in the current form leaves the warehouse of such lines alone.
        return SqlLines(
            {"SELECT /*PRG#1753*/ I.CODIGO_MATERIAL,",
             "       CASE WHEN S.TIPO = 2 THEN 1 ELSE 0 END APLICACAO_DIRETA,",
             "       NVL(S.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,",
             "       O.CODIGO_EMPRESA", "  FROM VELTA_MAT.ITEM_COMPRA I",
             "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
             "  LEFT JOIN VELTA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA",
             "   AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA",
             "  LEFT JOIN VELTA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = "
             "I.ID_ITEM_COMPRA",
             " WHERE I.CODIGO_MATERIAL " + materiais, "   AND " + lista, "UNION ALL",
             "SELECT M.CODIGO_MATERIAL, NVL(M.APLICACAO_DIRETA, 0), M.CODIGO_ALMOXARIFADO, NULL",
             "  FROM VELTA_MAT.MATERIAL M", " WHERE M.CODIGO_MATERIAL " + materiais,
             "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_COMPRA I",
             "                    WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
             "                      AND " + lista + ")"});
    }
    // With no orders listed, the material's own warehouse is used if it belongs to the company.
    // Otherwise the lowest code among the warehouses stocking the material that are the company's
    // or have no company is taken, and failing that the material's own. If the default is 12 in
    // another company and the material is stocked in the company's 7 and 9, the result is 7.
    return SqlLines(
        {"SELECT /*PRG#1753*/ X.CODIGO_MATERIAL, X.APLICACAO_DIRETA, X.CODIGO_ALMOXARIFADO,",
         "       A.CODIGO_EMPRESA",
         "  FROM (SELECT M.CODIGO_MATERIAL, NVL(M.APLICACAO_DIRETA, 0) APLICACAO_DIRETA,",
         "               CASE WHEN EXISTS (SELECT 1 FROM VELTA_MAT.V_ALMOXARIFADO VA",
         "                                  WHERE VA.CODIGO_ALMOXARIFADO = "
         "M.CODIGO_ALMOXARIFADO",
         "                                    AND VA.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
         "                    THEN M.CODIGO_ALMOXARIFADO",
         "                    ELSE NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO)",
         "                                FROM VELTA_MAT.ESTOQUE E",
         "                                JOIN VELTA_MAT.V_ALMOXARIFADO VA",
         "                                  ON VA.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO",
         "                               WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
         "                                 AND NVL(VA.CODIGO_EMPRESA, :CODIGO_EMPRESA) =",
         "                                     :CODIGO_EMPRESA),",
         "                             M.CODIGO_ALMOXARIFADO) END CODIGO_ALMOXARIFADO",
         "          FROM VELTA_MAT.MATERIAL M",
         "         WHERE M.CODIGO_MATERIAL " + materiais + ") X",
         "  LEFT JOIN VELTA_MAT.V_ALMOXARIFADO A",
         "    ON A.CODIGO_ALMOXARIFADO = X.CODIGO_ALMOXARIFADO"});
}

// The current row's warehouse and direct application; on the refresh of every
// row the warehouse changes only when it belongs to the form's company.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DerivaAlmoxarifado(bool atualizacao) {
    // The row must already be in edit, since the fields are written directly. Both callers use
    // Edita just before.
    db::MemTable& d = RxMemoryData;
    const std::string codigo = rtl::Trim(d.FieldByName("ProdutoPara").AsString());
    inbound::AlmoxarifadoLido lido;
    bool achou = false;
    // The lists were read with the refresh variant of the statement, so a single product change
    // cannot use them. A covered material that has no row in them is taken as not found, without
    // another query.
    if (const auto numero = leituras_ && atualizacao ? leituras_->Cobre(codigo) : std::nullopt) {
        const auto a = leituras_->almoxarifados.find(*numero);
        achou = a != leituras_->almoxarifados.end();
        if (achou)
            lido = a->second;
    } else {
        db::Params p;
        p.CreateParam("CODIGO_MATERIAL").SetAsString(codigo);
        const std::optional<framework::Row> r =
            framework::FirstRow(SqlAlmoxarifado(atualizacao, "= :CODIGO_MATERIAL", p), p);
        achou = r.has_value();
        if (achou)
            lido =
                inbound::AlmoxarifadoLido{r->Field("CODIGO_ALMOXARIFADO"),
                                          r->Field("APLICACAO_DIRETA"), r->Field("CODIGO_EMPRESA")};
    }
    // When nothing is found both values become 0, so a product change resets the warehouse instead
    // of keeping that of the former product.
    const double almoxarifado = achou ? NumeroDe(lido.almoxarifado) : 0;
    const int direta = achou ? static_cast<int>(NumeroDe(lido.direta)) : 0;
    // If the form's company is 1 and the warehouse found belongs to 3, a refresh in the current
    // form keeps the line's warehouse, yet the direct application below is still written.
    const bool daEmpresa = achou && NumeroDe(lido.empresa) == CodigoEmpresa;
    // The previous-version form always takes the warehouse found and leaves
    // the cell's editability alone.
    if (!atualizacao || daEmpresa || versaoAnterior_)
        d.FieldByName("CodigoAlmoxarifado").SetAsFloat(almoxarifado);
    d.FieldByName("AplicacaoDireta").SetAsInteger(direta);
    if (!versaoAnterior_)
        Coluna("AplicacaoDireta")->SetEditing(direta == 0);
}

// Refreshes each line that has a product, in three passes: collect the lines, read their materials
// in batches, then update the lines from those lists. A material no longer in use clears its line,
// or ends the whole refresh when unattended.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaDadosMaterial() {
    db::MemTable& d = RxMemoryData;
    if (!d.Active() || d.IsEmpty() || d.FieldByName("ProdutoPara").AsString().empty())
        return;
    // Remembers the user's row, since the loops below move the cursor.
    const db::Bookmark atual = d.GetBookmark();
    // The grid is not repainted row by row while every line is refreshed.
    struct Pausa {
        // Done through a destructor so that the grid is released even when an exception leaves the
        // loop.
        db::Dataset& d;
        explicit Pausa(db::Dataset& ds) : d(ds) { d.DisableControls(); }
        ~Pausa() { d.EnableControls(); }
    } pausa{d};
    std::vector<db::Bookmark> linhas;
    std::vector<std::string> codigos;
    // The lines are gathered as bookmarks beforehand because the update edits and posts rows, and
    // may clear the very field that selects them.
    for (d.First(); !d.Eof(); d.Next())
        if (!d.FieldByName("ProdutoPara").AsString().empty()) {
            linhas.push_back(d.GetBookmark());
            codigos.push_back(rtl::Trim(d.FieldByName("ProdutoPara").AsString()));
        }
    // The grid's materials are read once; each line looks its own up.
    inbound::LeiturasGrade leituras;
    LeGrade(leituras, codigos);
    // Publishes the lists through leituras_ for the length of the loop and withdraws them on every
    // way out. It is declared after `leituras`, so it is destroyed first and the member does not
    // point at a dead object. Outside the refresh the member has to be null, or later edits would
    // be answered from old data.
    struct Leituras {
        inbound::LeiturasGrade*& em;
        Leituras(inbound::LeiturasGrade*& membro, inbound::LeiturasGrade& l) : em(membro) {
            em = &l;
        }
        ~Leituras() { em = nullptr; }
    } emUso{leituras_, leituras};
    for (const db::Bookmark& b : linhas) {
        d.GotoBookmark(b);
        const std::string codigo = rtl::Trim(d.FieldByName("ProdutoPara").AsString());
        const std::optional<inbound::MaterialLido> m =
            MaterialEmUso(codigo, d.FieldByName("UnidadeMedida").AsString(), !versaoAnterior_);
        if (!m) {
            // Unattended this throws, so the line is not cleared and the lines after it are not
            // refreshed.
            Recusa(versaoAnterior_ ? Prefixo("Material não existe ou está bloqueado!")
                                   : std::string("Material não existe ou está bloqueado!"),
                   "Material", MB_OK | MB_ICONINFORMATION);
            d.Edit();
            // With the flag set, the clearing does not start the product check and derivation for
            // a line that is being emptied.
            restaurando_ = true;
            d.FieldByName("ProdutoPara").Clear();
            restaurando_ = false;
            d.FieldByName("DescricaoProdutoPara").Clear();
            d.Post();
            continue;
        }
        d.Edit();
        d.FieldByName("DescricaoProdutoPara").SetAsString(m->nome);
        d.FieldByName("UnidadeEstoque").SetAsString(m->unidadeEstoque);
        d.FieldByName("UnidadeMaterial").SetAsString(m->unidade);
        if (!d.FieldByName("UnidadeMaterial").AsString().empty())
            AtualizaFatorConversao(codigo, d.FieldByName("UnidadeMaterial").AsString());
        verificaOrdemCompraDireta();
        // Reopens the row if the factor change posted it, as DerivaAlmoxarifado and the Post below
        // need it in edit.
        Edita(d);
        DerivaAlmoxarifado(true);
        d.Post();
        // AtualizaFatorConversao works on the current row, so the cursor is set back to this line
        // after the post, and again after the lookup, which may post as well.
        d.GotoBookmark(b);
        AtualizaFatorConversao(codigo, d.FieldByName("UnidadeMedida").AsString());
        d.GotoBookmark(b);
        // The previous-version form: only with purchase orders listed.
        if (NumeroDe(d.FieldByName("AplicacaoDireta")) == 1 &&
            (!versaoAnterior_ || !RxMemoryOrdemCompra.IsEmpty()))
            rateiaCustoOrdemCompra(codigo);
    }
    // If the starting row can no longer be found, the cursor simply stays where the loop left it.
    if (d.BookmarkValid(atual))
        d.GotoBookmark(atual);
}

// Checks that a unit exists at all, independently of any material. Both forms leave by an
// exception when it does not: the current one with the message in it, the previous-version one
// with a box followed by a silent abort.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaUnidadeMedida(
    const std::string& unidade_medida) {
    db::Params p;
    p.CreateParam("UNIDADE").SetAsString(versaoAnterior_ ? unidade_medida
                                                         : rtl::UpperCase(unidade_medida));
    if (framework::FirstRow("SELECT /*PRG#1753*/ 1 FROM VELTA_MAT.UNIDADE_MEDIDA"
                            " WHERE CODIGO_UNIDADE_MEDIDA = :UNIDADE",
                            p))
        return;
    if (!versaoAnterior_)
        throw rtl::Exception("Unidade de Medida informada não existe! Por Favor verifique!");
    Recusa(Prefixo("Unidade de Medida informada não existe! Por Favor verifique!"), "Nota Entrada",
           MB_OK | MB_ICONINFORMATION);
    // Reached only when attended, since Recusa throws otherwise; it keeps the caller from going on
    // after the box.
    rtl::Abort();
}

// A material is allowed in a warehouse when a stock row exists for the pair, whatever its
// quantity. The false result is seen only when attended; unattended the refusal arrives as an
// exception.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::VerificaAlmoxarifadoMaterial(double almoxarifado,
                                                                            double material) {
    db::Params p;
    p.CreateParam("CODIGO_ALMOXARIFADO").SetAsFloat(almoxarifado);
    p.CreateParam("CODIGO_MATERIAL").SetAsFloat(material);
    if (framework::FirstRow("SELECT /*PRG#1753*/ 1 FROM VELTA_MAT.ESTOQUE"
                            " WHERE CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"
                            "   AND CODIGO_MATERIAL = :CODIGO_MATERIAL",
                            p))
        return true;
    Recusa("ATENÇÃO: O almoxarifado " + inbound::NumeroTexto(almoxarifado) +
               " não está permitido para o material/produto " + inbound::NumeroTexto(material) +
               "!\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
           "Atenção", MB_OK | MB_ICONINFORMATION);
    return false;
}

// Resolves the typed note number to the outgoing note's sequence and stores it in the row. An
// emptied number clears the sequence too, so no link to the former note remains.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaNotaRemessa(db::Field& f) {
    db::Dataset& d = f.DataSet();
    if (f.IsNull()) {
        d.FieldByName("SequencialNotaSaida").Clear();
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(codigo_fornecedor);
    p.CreateParam("CODIGO_MATERIAL").SetAsString(d.FieldByName("ProdutoPara").AsString());
    p.CreateParam("NOTA_SAIDA").SetAsFloat(f.AsFloat());
    // The note has to be a storage remittance to the client that shares its entity with the
    // supplier, and must contain a product of the line's material. The number alone is not enough,
    // so the product should be filled in before the note.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1753*/ S.SEQUENCIAL_NOTA_SAIDA", "  FROM VELTA_MAT.NOTA_SAIDA S",
                  "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
                  "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO",
                  "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE",
                  "  JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE",
                  " WHERE S.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1",
                  "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                  "   AND S.NOTA_SAIDA = :NOTA_SAIDA",
                  "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
                  "                 JOIN VELTA_VEN.PRODUTO P",
                  "                   ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                  "                WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
                  "                  AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)"}),
        p);
    if (r) {
        d.FieldByName("SequencialNotaSaida").SetValue(r->Field("SEQUENCIAL_NOTA_SAIDA"));
        return;
    }
    d.FieldByName("SequencialNotaSaida").Clear();
    MessageBox("Nota Remessa inválido ou não localizada.", "Nota Remessa",
               MB_OK | MB_ICONINFORMATION);
    // NaMudanca catches this and puts the former note number back into the field.
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ProdutoParaButtonClick() {
    // An empty answer means nothing was chosen, and the line is left as it is.
    const std::string codigo = RetornaPesquisa(0);
    if (codigo.empty())
        return;
    db::MemTable& d = RxMemoryData;
    Edita(d);
    // This assignment already runs the product check and rxmDataProdutoChange, which may post the
    // row; hence the second Edita before the direct application is written.
    d.FieldByName("ProdutoPara").SetAsString(codigo);
    Edita(d);
    db::Params p;
    p.CreateParam("CODIGO_MATERIAL").SetAsString(codigo);
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA FROM VELTA_MAT.MATERIAL"
        " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL",
        p);
    int direta = r ? static_cast<int>(NumeroDe(r->Field("APLICACAO_DIRETA"))) : 0;
    if (!versaoAnterior_)
        Coluna("AplicacaoDireta")->SetEditing(direta == 0);
    bool comOrdens = RxMemoryOrdemCompra.Active() && !RxMemoryOrdemCompra.IsEmpty();
    // A material that is not direct by its own record still becomes so when one of the listed
    // orders belongs to a process with a type 2 request for it.
    if (direta == 0 && comOrdens) {
        db::Params q;
        q.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
        q.CreateParam("CODIGO_MATERIAL").SetAsString(codigo);
        // The filter is written for alias O here, as this statement tests the orders themselves
        // and not their items.
        const std::string lista = inbound::FiltroOrdens("O", OrdensListadas(), q);
        if (framework::FirstRow(
                SqlLines({"SELECT /*PRG#1753*/ 1 FROM VELTA_MAT.ORDEM_COMPRA O",
                          "  JOIN VELTA_MAT.SOLICITACAO_COMPRA S",
                          "    ON S.ANO_PROCESSO = O.ANO_PROCESSO",
                          "   AND S.NUMERO_PROCESSO = O.NUMERO_PROCESSO",
                          " WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                          "   AND S.TIPO = 2 AND S.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                          "   AND " + lista}),
                q))
            direta = 1;
    }
    d.FieldByName("AplicacaoDireta").SetAsInteger(direta);
    // The previous-version form takes the list's orders as its rows first.
    if (direta == 1 && versaoAnterior_ && !comOrdens && RxMemoryOrdemCompra.Active()) {
        for (const std::string& ordem : OrdensListadas()) {
            RxMemoryOrdemCompra.Append();
            RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(ordem);
            RxMemoryOrdemCompra.Post();
        }
        // The flag was taken before the rows were added, so it is raised by hand for the
        // apportionment below to run.
        comOrdens = true;
    }
    if (direta == 1 && comOrdens)
        rateiaCustoOrdemCompra(codigo);
    if (direta == 1) {
        FiltraDistribuicao(codigo);
        GBDistribuicao.SetVisible(true);
    } else {
        GBDistribuicao.SetVisible(false);
    }
}

// The typed code is taken into the line first and checked with every other
// line by the refresh, so a material that is not in use is named before its
// line is cleared.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ProdutoParaDigitado(const std::string& texto) {
    const std::string codigo = rtl::Trim(texto);
    // Tested before the row is touched, so a text that is not a number raises with the line
    // unchanged.
    if (!codigo.empty())
        ConfereNumero(codigo);
    db::MemTable& d = RxMemoryData;
    Edita(d);
    // The flag keeps the OnChange chain from clearing an unknown material before the refresh can
    // name it. The catch lowers it again, because a flag left set would silence every field check
    // from then on.
    restaurando_ = true;
    try {
        d.FieldByName("ProdutoPara").SetAsString(codigo);
    } catch (...) {
        restaurando_ = false;
        throw;
    }
    restaurando_ = false;
    // An emptied code needs no refresh: the description goes and the row is posted.
    if (codigo.empty()) {
        d.FieldByName("DescricaoProdutoPara").Clear();
        d.Post();
        return;
    }
    // Called by hand because the flag suppressed it above; it needs the row still in edit to write
    // the direct application.
    ValidaProdutoPara(d.FieldByName("ProdutoPara"));
    // The code has to be stored before the refresh, which moves through all the rows and edits
    // them itself.
    d.Post();
    AtualizaDadosMaterial();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::UnidadeMaterialButtonClick() {
    const std::string unidade = RetornaPesquisa(7);
    if (unidade.empty())
        return;
    db::MemTable& d = RxMemoryData;
    Edita(d);
    // Runs ValidaUnidadeMaterial; if the unit is refused, the abort leaves this method before the
    // factor is looked up.
    d.FieldByName("UnidadeMaterial").SetAsString(unidade);
    const std::string produto = d.FieldByName("ProdutoPara").AsString();
    if (!produto.empty())
        AtualizaFatorConversao(produto, unidade);
    // The factor change may already have posted the row, but without a conversion for the unit it
    // is still open. Unlike PostaEdicao, this also posts a row being inserted.
    if (EmEdicao(d))
        d.Post();
}

// Takes the chosen warehouse into the line and leaves the row in edit, so it is posted later. The
// choice is not tested against the material here; VerificaAlmoxarifadoMaterial makes that test.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CodigoAlmoxarifadoButtonClick() {
    const std::string almoxarifado = RetornaPesquisa(5);
    if (almoxarifado.empty())
        return;
    Edita(RxMemoryData);
    RxMemoryData.FieldByName("CodigoAlmoxarifado").SetAsFloat(rtl::StrToFloat(almoxarifado));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NotaRemessaButtonClick() {
    const std::string nota = RetornaPesquisa(10);
    if (nota.empty())
        return;
    Edita(RxMemoryData);
    // Runs ValidaNotaRemessa, which fills in the sequence of the note. A refusal aborts here, so
    // the Post below is reached only with an accepted note.
    RxMemoryData.FieldByName("NotaRemessa").SetAsFloat(rtl::StrToFloat(nota));
    if (EmEdicao(RxMemoryData))
        RxMemoryData.Post();
}
