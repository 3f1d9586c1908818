// The legacy import's mapping by entry category: the category field, the
// one fill of the grid from the supplier-item links, the CT-e import
// parameters and the category's DE-PARA tables, the own material of a line
// (name, unit, warehouse, direct use, conversion) and the checks of the
// PARA codes.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/LeiturasLegado.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::MoedaXml;
using inbound::NumeroXml;
using inbound::TNoXml;

namespace {

// No row and a null column both come back as "", which callers read as "no mapping".
std::string PrimeiroTexto(const std::string& sql, const db::Params& p, const char* campo) {
    const auto r = framework::FirstRow(sql, p);
    return r ? rtl::VarToStr(r->Field(campo)) : std::string();
}

// The two names have to match the :DE and :CATEGORIA markers written in the mapping queries.
db::Params ParamsDePara(const std::string& de, const rtl::Variant& categoria) {
    db::Params p;
    p.CreateParam("DE").SetAsString(de);
    p.CreateParam("CATEGORIA").SetValue(categoria);
    return p;
}

// The value of a map, "" when it has none.
std::string Achado(const std::map<std::string, std::string>& m, const std::string& chave) {
    const auto i = m.find(chave);
    return i == m.end() ? std::string() : i->second;
}

// Runs the query and calls `linha` for each of its rows.
void Percorre(const std::string& sql, const db::Params& p,
              const std::function<void(const db::Query&)>& linha) {
    db::Query q("Q_LeituraLegado");
    q.SQL().SetText(sql);
    // The callers share one parameter set, so only those whose marker occurs in this text are
    // bound. The test is a plain substring search: a name that is the beginning of another marker
    // would match too, so new names must not overlap that way.
    for (int i = 0; i < p.Count(); ++i)
        if (sql.find(":" + p[i].name) != std::string::npos)
            q.ParamByName(p[i].name).SetValue(p[i].value);
    q.Open();
    for (; !q.Eof(); q.Next())
        linha(q);
}

// Insert counts as editing too. The fill asks this repeatedly because writing ProdutoPara can post
// the row through its change handler, after which a further write needs Edit.
bool EmEdicaoLinha(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

}  // namespace

// Attaches a two-step handler to one column of the lines: valida may refuse the new value by
// throwing, and muda reacts only to a value that passed. Either can be empty. A column the table
// does not have is skipped.
void TF_Nota_Entrada_DE_PARA_Produtos::NaMudanca(const char* campo,
                                                 std::function<void(db::Field&)> valida,
                                                 std::function<void(db::Field&)> muda) {
    db::Field* f = RxMemoryData.FindField(campo);
    if (f == nullptr)
        return;
    // Both functions are captured by value, since the handler outlives this call.
    f->OnChange = [this, valida, muda](db::Field& alterado) {
        // Set while code puts a value back or writes one that must not be checked; neither step
        // runs then.
        if (restaurando_)
            return;
        if (valida) {
            try {
                valida(alterado);
            } catch (...) {
                // Writing the old value would fire this same handler again, so the flag is raised
                // around it.
                restaurando_ = true;
                try {
                    // A failure to restore is swallowed so that the caller receives the refusal
                    // itself: the throw below rethrows the outer exception.
                    alterado.SetValue(alterado.OldValue());
                } catch (...) {
                }
                restaurando_ = false;
                throw;
            }
        }
        if (muda)
            muda(alterado);
    };
}

// Installs the events that make columns depend on one another. They are attached in AfterOpen and
// so renewed at each opening of the tables, which FormShow closes and opens for every document.
void TF_Nota_Entrada_DE_PARA_Produtos::LigaCampos() {
    RxMemoryData.AfterOpen = [this](db::Dataset& d) {
        // A new own code pulls in the material's name, unit, warehouse and factor. That method
        // posts the row, which whoever sets ProdutoPara has to allow for.
        NaMudanca("ProdutoPara", {}, [this](db::Field&) { atualizaDadosMaterial(); });
        // Derives the converted quantity, rounded to three decimals: factor 0.3333 with quantity
        // 10 gives 3.333. ProdutoQtde has to be in the row before the factor arrives, and changing
        // the quantity later does not recalculate it here.
        NaMudanca("FatorConversao", {}, [](db::Field& f) {
            if (f.IsNull())
                return;
            db::Dataset& t = f.DataSet();
            t.FieldByName("QuantidadeConvertida")
                .SetAsFloat(rtl::RoundTo(f.AsFloat() * t.FieldByName("ProdutoQtde").AsFloat(), -3));
        });
        // After the check, an accepted CFOP brings its default IPI code into IpiPara, which in
        // turn passes its own check. An empty default leaves IpiPara alone.
        NaMudanca(
            "CfopPara", [this](db::Field& f) { ValidaCfopPara(f); },
            [this](db::Field& f) {
                if (!Confere || f.AsString().empty())
                    return;
                // During the fill the default comes from the map already read; a code absent from
                // it or one without a default gives "" and changes nothing.
                if (leituras_ != nullptr) {
                    const std::string cst = Achado(leituras_->naturezas, f.AsString());
                    if (!cst.empty())
                        f.DataSet().FieldByName("IpiPara").SetAsString(cst);
                    return;
                }
                db::Params p;
                p.CreateParam("CFOP").SetAsString(f.AsString());
                const auto r = framework::FirstRow(
                    SqlLines({"SELECT CST_PADRAO_IPI", "  FROM VELTA_MAT.NATUREZA_OPERACAO",
                              " WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"}),
                    p);
                if (r && !r->Field("CST_PADRAO_IPI").IsNullOrEmpty())
                    f.DataSet().FieldByName("IpiPara").SetAsString(
                        rtl::VarToStr(r->Field("CST_PADRAO_IPI")));
            });
        NaMudanca("IcmsPara", [this](db::Field& f) { ValidaIcmsPara(f); }, {});
        NaMudanca("IpiPara", [this](db::Field& f) { ValidaIpiPara(f); }, {});
        NaMudanca("CofinsPara", [this](db::Field& f) { ValidaCofinsPara(f); }, {});
        d.FieldByName("ProdutoQtde").SetDisplayFormat("#,###,##0.00");
        d.FieldByName("ProdutoUnitario").SetDisplayFormat("###,###,###,##0.00");
        d.FieldByName("ProdutoValor").SetDisplayFormat("###,###,###,##0.00");
        d.FieldByName("QuantidadeConvertida").SetDisplayFormat("#,0.000");
    };
    // The supplier of a title follows the pattern of NaMudanca: FornecedorTituloChange may throw
    // to refuse, and the old code is then put back under restaurando_ before the exception goes
    // on.
    RxMTitulos.AfterOpen = [this](db::Dataset& d) {
        d.FieldByName("Valor").SetDisplayFormat("###,###,###,##0.00");
        if (db::Field* f = d.FindField("Fornecedor"))
            f->OnChange = [this](db::Field& campo) {
                if (restaurando_)
                    return;
                try {
                    FornecedorTituloChange(campo);
                } catch (...) {
                    restaurando_ = true;
                    try {
                        campo.SetValue(campo.OldValue());
                    } catch (...) {
                    }
                    restaurando_ = false;
                    throw;
                }
            };
    };
}

// ---- Entry category ------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::b_PesquisaClick(Component*) {
    // The search form is shared through a global pointer and created at its first use.
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = ui::App().CreateForm<TF_PesquisaGlobal5>();
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        SqlLines({"SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\",",
                  "       DESCRICAO \"Descrição\"", "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA",
                  " ORDER BY DESCRICAO"}),
        1, 2, 3, pgStyle::pgWordSearch, "", db::Params());
    // Nothing was chosen: the category already on the screen stays.
    if (escolhido.IsNullOrEmpty())
        return;
    edt_CategoriaEntrada.SetText(rtl::VarToStr(escolhido));
    // Setting the text in code does not leave the field, so the exit handler is called by hand to
    // load the category.
    edt_CategoriaEntradaExit(&edt_CategoriaEntrada);
}

// Shows the category's name, fills the grid the first time a valid category is given and then has
// the automatic titles generated. Text that is no number, zero and negative numbers count as no
// category: the label is cleared and nothing else happens.
void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaExit(Component*) {
    const std::string texto = rtl::Trim(edt_CategoriaEntrada.Text());
    double categoria = 0;
    if (!rtl::TryStrToFloat(texto, categoria))
        categoria = 0;
    lblCategoria.SetCaption(categoria > 0
                                ? rtl::VarToStr(RetornaValorCampo(
                                      "VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                                      "SEQUENCIAL_CATEGORIA_ENTRADA", "", rtl::Variant(categoria)))
                                : std::string());
    if (categoria <= 0)
        return;
    // old_Categoria still at 0 means that the grid has not been filled. Once it is set, another
    // category typed here changes the label and goes on to the titles, but the lines are not
    // filled a second time.
    if (old_Categoria == 0) {
        q_CategoriaEntrada.Close();
        q_CategoriaEntrada.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(categoria);
        q_CategoriaEntrada.Open();
        // Returns with old_Categoria still 0, so the user can type another code and get the fill
        // then. The focus is moved only on a visible screen, as the import can also run
        // unattended.
        if (q_CategoriaEntrada.IsEmpty()) {
            MessageBox("Categoria de entrada não cadastrada", ".:: Informação ::.",
                       MB_OK | MB_ICONINFORMATION);
            if (Visible() && edt_CategoriaEntrada.CanFocus())
                edt_CategoriaEntrada.SetFocus();
            return;
        }
        // Stored before the fill, because the mapping queries take the category from
        // SeqCategoriaEntrada.
        SetSeqCategoriaEntrada(rtl::Variant(categoria));
        old_Categoria = categoria;
        try {
            // An abort inside leaves the lines posted so far in the grid; the half-filled one is
            // cancelled and those after it are not added.
            buscaDeParaCategoria();
        } catch (const rtl::EAbort&) {
            // A mapped value its check refused: the fill stops at that line.
            if (EmEdicaoLinha(RxMemoryData))
                RxMemoryData.Cancel();
        }
    }
    geraTitulosAutomaticos();
}

// ---- The fill ------------------------------------------------------------

std::string TF_Nota_Entrada_DE_PARA_Produtos::DeParaCfop(const std::string& cfop) {
    // During the fill the answer comes from the map LeLeituras built; at other times the table is
    // asked. Both ways give "" for a CFOP the category does not map, and the two have to stay
    // equivalent.
    if (leituras_ != nullptr)
        return Achado(leituras_->cfop, cfop);
    return PrimeiroTexto(SqlLines({"SELECT CODIGO_NATUREZA_OPERACAO_PARA",
                                   "  FROM VELTA_MAT.DEPARA_NATUREZA_OPERACAO",
                                   " WHERE CODIGO_NATUREZA_OPERACAO_DE = :DE",
                                   "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"}),
                         ParamsDePara(cfop, SeqCategoriaEntrada()),
                         "CODIGO_NATUREZA_OPERACAO_PARA");
}

std::string TF_Nota_Entrada_DE_PARA_Produtos::DeParaIcms(const std::string& cst) {
    if (leituras_ != nullptr)
        return Achado(leituras_->icms, cst);
    return PrimeiroTexto(
        SqlLines({"SELECT CODIGO_ST_PARA", "  FROM VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                  " WHERE CODIGO_ST_DE = :DE", "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"}),
        ParamsDePara(cst, SeqCategoriaEntrada()), "CODIGO_ST_PARA");
}

std::string TF_Nota_Entrada_DE_PARA_Produtos::DeParaIpi(const std::string& cst) {
    // The code passes through CodigoTresDigitos in both ways, so that the map and the table are
    // searched with the same form of key. The other mappings use the document's code unchanged.
    if (leituras_ != nullptr)
        return Achado(leituras_->ipi, inbound::CodigoTresDigitos(cst));
    return PrimeiroTexto(SqlLines({"SELECT CODIGO_SITUACAO_IPI_PARA",
                                   "  FROM VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                                   " WHERE CODIGO_SITUACAO_IPI_DE = :DE",
                                   "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"}),
                         ParamsDePara(inbound::CodigoTresDigitos(cst), SeqCategoriaEntrada()),
                         "CODIGO_SITUACAO_IPI_PARA");
}

std::string TF_Nota_Entrada_DE_PARA_Produtos::DeParaPisCofins(const std::string& cst) {
    if (leituras_ != nullptr)
        return Achado(leituras_->pisCofins, cst);
    return PrimeiroTexto(
        SqlLines({"SELECT CODIGO_ST_PIS_COFINS_PARA", "  FROM VELTA_MAT.DEPARA_ST_PIS_COFINS",
                  " WHERE CODIGO_ST_PIS_COFINS_DE = :DE",
                  "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"}),
        ParamsDePara(cst, SeqCategoriaEntrada()), "CODIGO_ST_PIS_COFINS_PARA");
}

// An empty text means that the document does not state the amount. The column is then left
// untouched, so a new row keeps it blank instead of showing zero.
void TF_Nota_Entrada_DE_PARA_Produtos::CopiaValor(const char* campo, const std::string& texto) {
    if (!texto.empty())
        RxMemoryData.FieldByName(campo).SetAsFloat(MoedaXml(texto).ToDouble());
}

// Fills the grid for the chosen category. The tables are read once into a local object, and the
// lookups and checks called from the fill find it through leituras_ instead of querying for each
// line.
void TF_Nota_Entrada_DE_PARA_Produtos::buscaDeParaCategoria() {
    inbound::LeiturasLegado leituras;
    // Has to run while leituras_ is still null: LeLeituras calls TipoNaturezaEntrada, which would
    // otherwise answer with the still empty tipoNatureza of this very object.
    LeLeituras(leituras);
    // The lines are ordered once, after the fill.
    const std::string ordem = RxMemoryData.IndexFieldNames();
    // With the index on ProdutoPara active, assigning that code could move the row while it is
    // still being filled.
    RxMemoryData.SetIndexFieldNames("");
    leituras_ = &leituras;
    // Undoes the two changes on leaving by whatever way, including the abort of a refused code. It
    // is declared after leituras and so destroyed before it, which keeps leituras_ from pointing
    // to a dead object.
    struct Fim {
        TF_Nota_Entrada_DE_PARA_Produtos& f;
        std::string ordem;
        ~Fim() {
            // Cleared first, so that the pointer is gone even if setting the index fails. That
            // failure is swallowed because an exception leaving a destructor would end the
            // program.
            f.leituras_ = nullptr;
            try {
                f.RxMemoryData.SetIndexFieldNames(ordem);
            } catch (...) {
            }
        }
    } fim{*this, ordem};
    if (TipoDocumentoImportacao == "CTe")
        PreencheCTe();
    else
        PreencheNFe();
}

// Reads in a handful of queries what the lines will need: the category's mappings, the issuer's
// item links, the valid codes, the company's warehouses, and the materials with their factors. The
// conditions repeat those of the single lookups elsewhere, so a change to one side has to be made
// on the other.
void TF_Nota_Entrada_DE_PARA_Produtos::LeLeituras(inbound::LeiturasLegado& l) {
    db::Params p;
    p.CreateParam("CATEGORIA").SetValue(SeqCategoriaEntrada());
    p.CreateParam("CGC").SetAsString(CNPJEmitente);
    p.CreateParam("EMPRESA").SetAsFloat(Origem != nullptr ? Origem->codEmpresa : 0);
    // Needed before the query on NATUREZA_OPERACAO below, which filters by it through :TIPO.
    l.tipoNatureza = TipoNaturezaEntrada();
    p.CreateParam("TIPO").SetAsString(l.tipoNatureza);
    // Reads one DE-PARA table into a map. Table and column names are joined into the text, so they
    // must be literals, as in the calls below; the category goes in as a parameter.
    const auto par = [&](std::map<std::string, std::string>& m, const char* tabela, const char* de,
                         const char* para) {
        Percorre(std::string("SELECT ") + de + " DE, " + para + " PARA FROM VELTA_MAT." + tabela +
                     " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
                 p, [&m](const db::Query& q) {
                     // emplace keeps the entry already there, so for a repeated DE code the first
                     // row read counts.
                     m.emplace(q.FieldByName("DE").AsString(), q.FieldByName("PARA").AsString());
                 });
    };
    par(l.cfop, "DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
        "CODIGO_NATUREZA_OPERACAO_PARA");
    par(l.icms, "DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA");
    par(l.ipi, "DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE",
        "CODIGO_SITUACAO_IPI_PARA");
    par(l.pisCofins, "DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE",
        "CODIGO_ST_PIS_COFINS_PARA");
    // One CGC may belong to several supplier codes, so the links of all of them are accepted.
    const std::string fornecedores =
        "(SELECT CODIGO_FORNECEDOR FROM VELTA_MAT.FORNECEDOR WHERE CGC = :CGC)";
    Percorre(
        "SELECT MF.CODIGO_MATERIAL_FORNECEDOR CODIGO, MF.CODIGO_MATERIAL"
        "  FROM VELTA_MAT.MATERIAL_FORNECEDOR MF"
        "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"
        " WHERE MF.CODIGO_FORNECEDOR IN " +
            fornecedores + " ORDER BY MF.SEQUENCIAL_MATERIAL_FORNECEDOR",
        p, [&l](const db::Query& q) {
            // The rows come ordered by sequence and emplace does not overwrite, so the oldest
            // sequence wins when an item code is linked twice. The single lookup in PreencheNFe
            // gets the same result from its ORDER BY and first row.
            l.vinculos.emplace(q.FieldByName("CODIGO").AsString(),
                               q.FieldByName("CODIGO_MATERIAL").AsString());
        });
    Percorre(
        "SELECT CODIGO_NATUREZA_OPERACAO, CST_PADRAO_IPI FROM VELTA_MAT.NATUREZA_OPERACAO"
        " WHERE OPERACAO = 'E' AND TIPO_NATUREZA = :TIPO",
        p, [&l](const db::Query& q) {
            // This map serves two purposes: its keys are the CFOPs that ValidaCfopPara accepts,
            // its values the default IPI codes. A nature without a default therefore still has to
            // be entered, with "".
            l.naturezas.emplace(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(),
                                q.FieldByName("CST_PADRAO_IPI").AsString());
        });
    Percorre("SELECT CODIGO_SITUACAO_TRIBUTARIA C FROM VELTA_FIS.SITUACAO_TRIBUTARIA", p,
             [&l](const db::Query& q) { l.situacoesIcms.insert(q.FieldByName("C").AsString()); });
    Percorre(
        "SELECT CODIGO_SITUACAO_IPI C FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI"
        " WHERE OPERACAO = 'E'",
        p, [&l](const db::Query& q) { l.situacoesIpi.insert(q.FieldByName("C").AsString()); });
    Percorre(
        "SELECT CODIGO_SITUACAO_PIS_COFINS C FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
        " WHERE OPERACAO = 'E'",
        p,
        [&l](const db::Query& q) { l.situacoesPisCofins.insert(q.FieldByName("C").AsString()); });
    Percorre(
        "SELECT CODIGO_ALMOXARIFADO FROM VELTA_MAT.V_ALMOXARIFADO"
        " WHERE CODIGO_EMPRESA = :EMPRESA",
        p, [&l](const db::Query& q) {
            // Lets atualizaDadosMaterial tell whether a material's default warehouse belongs to
            // the importing company.
            l.almoxarifadosEmpresa.insert(q.FieldByName("CODIGO_ALMOXARIFADO").AsFloat());
        });
    // Limits the next two reads to the materials this fill can reach: those linked to the issuer
    // and those named by the category's CT-e parameters.
    const std::string usados =
        "(SELECT MF.CODIGO_MATERIAL FROM VELTA_MAT.MATERIAL_FORNECEDOR MF"
        "  WHERE MF.CODIGO_FORNECEDOR IN " +
        fornecedores +
        " UNION SELECT P.CODIGO_MATERIAL FROM VELTA_MAT.PARAMETRO_IMPORT_XML_CTE P"
        "  WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA)";
    // Only materials in situation 'D' are read. One in another situation is missing from the map,
    // so atualizaDadosMaterial goes on to its own query, finds no row there either and warns the
    // user. ESTOQUE is the lowest warehouse that has a stock record of the material and belongs to
    // the company or to none.
    Percorre(SqlLines({"SELECT V.CODIGO_MATERIAL, V.NOME, V.CODIGO_UNIDADE_MEDIDA,",
                       "       V.APLICACAO_DIRETA, V.CODIGO_ALMOXARIFADO,",
                       "       (SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM VELTA_MAT.ESTOQUE E",
                       "          JOIN VELTA_MAT.V_ALMOXARIFADO A",
                       "            ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO",
                       "         WHERE E.CODIGO_MATERIAL = V.CODIGO_MATERIAL",
                       "           AND (A.CODIGO_EMPRESA = :EMPRESA OR A.CODIGO_EMPRESA IS NULL))",
                       "         ESTOQUE", "  FROM VELTA_MAT.V_MATERIAL V",
                       " WHERE V.SITUACAO = 'D' AND V.CODIGO_MATERIAL IN " + usados}),
             p, [&l](const db::Query& q) {
                 inbound::MaterialLegado m;
                 m.nome = q.FieldByName("NOME").AsString();
                 m.unidade = q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString();
                 m.aplicacaoDireta = inbound::NumeroDe(q.FieldByName("APLICACAO_DIRETA"));
                 m.almoxarifado = inbound::NumeroDe(q.FieldByName("CODIGO_ALMOXARIFADO"));
                 // Left unset when no such warehouse exists, to keep "none" apart from a warehouse
                 // number.
                 if (!q.FieldByName("ESTOQUE").IsNull())
                     m.almoxarifadoEstoque = q.FieldByName("ESTOQUE").AsFloat();
                 l.materiais.emplace(q.FieldByName("CODIGO_MATERIAL").AsString(), m);
             });
    Percorre(
        "SELECT CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO"
        "  FROM VELTA_MAT.V_CONVERSAO_UNIDADE WHERE FATOR_CONVERSAO IS NOT NULL"
        "   AND CODIGO_MATERIAL IN " +
            usados,
        p, [&l](const db::Query& q) {
            // The key is the material together with the unit it is converted from, because a
            // material has a factor for each unit.
            l.fatores.emplace(std::pair{q.FieldByName("CODIGO_MATERIAL").AsString(),
                                        q.FieldByName("UNIDADE_MEDIDA_CONVERSAO").AsString()},
                              q.FieldByName("FATOR_CONVERSAO").AsFloat());
        });
}

// Adds one grid row for each det of the note: the item as the supplier describes it, the linked
// own material, then the taxes with their mapped codes. The sequence within a row matters, because
// several assignments trigger handlers that read columns set before.
void TF_Nota_Entrada_DE_PARA_Produtos::PreencheNFe() {
    const TNoXml info = Informacoes();
    db::MemTable& t = RxMemoryData;
    for (const TNoXml& det : info.Filhos("det")) {
        const TNoXml prod = det.No("prod");
        const TNoXml imposto = det.No("imposto");
        const std::string codigo = prod.Texto("cProd");
        t.Insert();
        t.FieldByName("ProdutoDe").SetAsString(Corta(codigo, 20));
        t.FieldByName("ProdutoDescricao").SetAsString(Corta(prod.Texto("xProd"), 40));
        // Quantity and unit go in before ProdutoPara: its handler looks up the conversion factor
        // by UnidadeMedida, and the factor's handler multiplies by ProdutoQtde.
        t.FieldByName("ProdutoQtde").SetAsFloat(NumeroXml(prod.Texto("qCom")));
        t.FieldByName("UnidadeMedida").SetAsString(prod.Texto("uCom"));
        t.FieldByName("ProdutoUnitario").SetAsFloat(NumeroXml(prod.Texto("vUnCom")));
        t.FieldByName("ProdutoValor").SetAsFloat(MoedaXml(prod.Texto("vProd")).ToDouble());
        const std::string cfop = prod.Texto("CFOP");
        t.FieldByName("CfopDe").SetAsString(cfop);

        // The supplier's link, looked up with the whole code.
        db::Params p;
        p.CreateParam("CODIGO").SetAsString(codigo);
        p.CreateParam("CGC").SetAsString(CNPJEmitente);
        // The code is the supplier's own, so it means something only together with the issuer's
        // CNPJ. "" stands for an item that has not been linked yet.
        const std::string material =
            leituras_ != nullptr
                ? Achado(leituras_->vinculos, codigo)
                : PrimeiroTexto(
                      SqlLines(
                          {"SELECT MF.CODIGO_MATERIAL, M.NOME_MATERIAL NOME",
                           "  FROM VELTA_MAT.MATERIAL_FORNECEDOR MF",
                           "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
                           " WHERE MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO",
                           "   AND MF.CODIGO_FORNECEDOR IN",
                           "       (SELECT CODIGO_FORNECEDOR FROM VELTA_MAT.FORNECEDOR WHERE CGC = "
                           ":CGC)",
                           " ORDER BY MF.SEQUENCIAL_MATERIAL_FORNECEDOR"}),
                      p, "CODIGO_MATERIAL");
        if (!material.empty()) {
            // Fires atualizaDadosMaterial, which normally posts the row, hence the return to Edit
            // for the remaining columns.
            t.FieldByName("ProdutoPara").SetAsString(material);
            if (!EmEdicaoLinha(t))
                t.Edit();
        } else {
            // The item has no link: the columns of the own material are left blank for the user.
            // Clearing ProdutoPara causes no warning, as its handler returns on an empty code.
            for (const char* c :
                 {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"})
                t.FieldByName(c).Clear();
        }
        // The handler may put the CFOP's default into IpiPara, but the assignment from DeParaIpi
        // further down comes later and decides. A mapped CFOP that fails its check aborts the
        // whole fill.
        t.FieldByName("CfopPara").SetAsString(DeParaCfop(cfop));

        // Impostos is one member reused for every item; the readers write the current item's taxes
        // into it and the copies below take them from there.
        inbound::LeIcmsNFe(imposto.No("ICMS"), Impostos);
        // The exempt group's own value is its vICMS.
        if (imposto.Texto("ICMS/ICMS40/CST").size() > 0)
            Impostos.ValorICMS = imposto.Texto("ICMS/ICMS40/vICMS");
        t.FieldByName("IcmsDe").SetAsString(Impostos.CstICMS);
        t.FieldByName("IcmsPara").SetAsString(DeParaIcms(Impostos.CstICMS));

        inbound::LeIpi(imposto.No("IPI"), Impostos);
        t.FieldByName("IpiDe").SetAsString(Impostos.CstIPI);
        t.FieldByName("IpiPara").SetAsString(DeParaIpi(Impostos.CstIPI));

        inbound::LeCofins(imposto.No("COFINS"), Impostos);
        t.FieldByName("CofinsDe").SetAsString(Impostos.CstCOFINS);
        CopiaValor("AliquotaCofins", Impostos.AliquotaCOFINS);
        CopiaValor("BaseCalculoCofins", Impostos.BaseCOFINS);
        CopiaValor("ValorCofins", Impostos.ValorCOFINS);
        inbound::LePis(imposto.No("PIS"), Impostos);
        t.FieldByName("CofinsDe").SetAsString(Impostos.CstPIS);
        CopiaValor("AliquotaPis", Impostos.AliquotaPIS);
        CopiaValor("BaseCalculoPIS", Impostos.BasePIS);
        CopiaValor("ValorPIS", Impostos.ValorPIS);
        t.FieldByName("CofinsPara").SetAsString(DeParaPisCofins(Impostos.CstCOFINS));

        // Taxes the item does not have come as empty texts and leave their columns blank.
        CopiaValor("AliquotaIcms", Impostos.AliquotaICMS);
        CopiaValor("AliquotaIcmsST", Impostos.AliquotaICMSST);
        CopiaValor("AliquotaIPI", Impostos.AliquotaIPI);
        CopiaValor("BaseCalculoIcms", Impostos.BaseICMS);
        CopiaValor("BaseCalculoIcmsST", Impostos.BaseICMSST);
        CopiaValor("BaseCalculoIPI", Impostos.BaseIPI);
        CopiaValor("ValorIcms", Impostos.ValorICMS);
        CopiaValor("ValorIcmsST", Impostos.ValorICMSST);
        CopiaValor("ValorIPI", Impostos.ValorIPI);
        CopiaValor("ValorFrete", prod.Texto("vFrete"));
        CopiaValor("DescontoItem", prod.Texto("vDesc"));
        CopiaValor("DespesasAcessorias", prod.Texto("vOutro"));
        t.FieldByName("UnidadeMedida").SetAsString(prod.Texto("uCom"));
        // Until this point the row may have been posted and reopened several times; this closes it
        // before the next Insert.
        t.Post();
    }
}

// Builds one line for each component of the freight charge, with quantity 1. A component described
// in the category's parameters takes material and tax codes from there; another gets its codes
// from the DE-PARA tables alone.
void TF_Nota_Entrada_DE_PARA_Produtos::PreencheCTe() {
    const TNoXml info = Informacoes();
    db::MemTable& t = RxMemoryData;
    // What a line needs from the document; both members stay text, so that the description can be
    // searched uncut.
    struct Linha {
        std::string descricao, valor;
    };
    std::vector<Linha> linhas;
    for (const TNoXml& comp : info.No("vPrest").Filhos("Comp"))
        linhas.push_back({comp.Texto("xNome"), comp.Texto("vComp")});
    // Without components the whole service becomes a single line. Its description also serves as
    // the search key, so a parameter registered as "FRETE" applies to it.
    if (linhas.empty())
        linhas.push_back({"FRETE", info.Texto("vPrest/vTPrest")});
    const std::string cfop = info.Texto("ide/CFOP");
    for (const Linha& l : linhas) {
        // The line left in edit before is posted by this insert.
        if (EmEdicaoLinha(t))
            t.Post();
        t.Insert();
        // Freight components have a description but no item code.
        t.FieldByName("ProdutoDe").SetAsString("");
        t.FieldByName("ProdutoDescricao").SetAsString(Corta(l.descricao, 40));
        t.FieldByName("ProdutoUnitario").SetAsFloat(MoedaXml(l.valor).ToDouble());
        t.FieldByName("ProdutoValor").SetAsFloat(MoedaXml(l.valor).ToDouble());
        db::Params p;
        p.CreateParam("CATEGORIA").SetValue(SeqCategoriaEntrada());
        p.CreateParam("DESCRICAO").SetAsString(l.descricao);
        // Matched on the full description without regard to case, not on the version cut to 40 for
        // the grid.
        const auto parametro = framework::FirstRow(
            SqlLines({"SELECT P.CODIGO_MATERIAL, P.UNIDADE_MEDIDA,",
                      "       P.MATERIAL_DESCRICAO_DE, P.CST_ICMS, P.ALIQUOTA_ICMS, P.CST_IPI,",
                      "       P.ALIQUOTA_IPI, P.CST_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS",
                      "  FROM VELTA_MAT.PARAMETRO_IMPORT_XML_CTE P",
                      " WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
                      "   AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:DESCRICAO)"}),
            p);
        // With a quantity of 1 the unit price equals the line's value, and the converted quantity
        // equals the factor. It is set before ProdutoPara for the same reason as in PreencheNFe.
        t.FieldByName("ProdutoQtde").SetAsFloat(1);
        t.FieldByName("CfopDe").SetAsString(cfop);
        // The tax group belongs to the whole CT-e, so each component reads the same values again.
        // This also renews Impostos after the previous line.
        inbound::LeIcmsCTe(info.No("imp/ICMS"), Impostos);
        if (parametro) {
            // The unit comes first because the handler of ProdutoPara uses it to look up the
            // conversion factor.
            t.FieldByName("UnidadeMedida")
                .SetAsString(rtl::VarToStr(parametro->Field("UNIDADE_MEDIDA")));
            t.FieldByName("ProdutoPara")
                .SetAsString(rtl::VarToStr(parametro->Field("CODIGO_MATERIAL")));
            // The handler of ProdutoPara may already have posted the line.
            if (!EmEdicaoLinha(t))
                t.Edit();
            // Written after the handler has run, so the parameter's description replaces the
            // material's name.
            t.FieldByName("DescricaoProdutoPara")
                .SetAsString(Corta(rtl::VarToStr(parametro->Field("MATERIAL_DESCRICAO_DE")), 40));
            t.FieldByName("IcmsPara").SetAsString(rtl::VarToStr(parametro->Field("CST_ICMS")));
            t.FieldByName("IpiPara").SetAsString(rtl::VarToStr(parametro->Field("CST_IPI")));
            t.FieldByName("CofinsPara")
                .SetAsString(rtl::VarToStr(parametro->Field("CST_PIS_COFINS")));
            // SetValue carries a null over as null, so a rate missing from the parameter stays
            // blank instead of becoming zero.
            for (const auto& [coluna, campo] : {std::pair{"AliquotaIPI", "ALIQUOTA_IPI"},
                                                std::pair{"AliquotaPis", "ALIQUOTA_PIS"},
                                                std::pair{"AliquotaCofins", "ALIQUOTA_COFINS"},
                                                std::pair{"AliquotaIcms", "ALIQUOTA_ICMS"}})
                t.FieldByName(coluna).SetValue(parametro->Field(campo));
            // Comes after the parameter's IPI code, so an accepted CFOP with a default IPI code
            // replaces what the parameter gave. An unmapped CFOP leaves it as it is.
            t.FieldByName("CfopPara").SetAsString(DeParaCfop(cfop));
            t.FieldByName("IcmsDe").SetAsString(Impostos.CstICMS);
            // The category's mapping takes precedence over the parameter's ICMS code, but only
            // where one exists; otherwise the parameter's code remains.
            if (const std::string para = DeParaIcms(Impostos.CstICMS); !para.empty())
                t.FieldByName("IcmsPara").SetAsString(para);
            // The row is left in edit on purpose of the flow above: the next round posts it before
            // inserting, and the test after the loop posts the last one.
            continue;
        }
        // No parameter describes this component, so there is no material to propose and the user
        // has to choose one.
        for (const char* c :
             {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"})
            t.FieldByName(c).Clear();
        t.FieldByName("CfopPara").SetAsString(DeParaCfop(cfop));
        t.FieldByName("IcmsDe").SetAsString(Impostos.CstICMS);
        t.FieldByName("IcmsPara").SetAsString(DeParaIcms(Impostos.CstICMS));
        // Texts of "0" instead of empty ones, because CopiaValor skips an empty text and the IPI
        // columns would stay blank.
        Impostos.AliquotaIPI = Impostos.BaseIPI = Impostos.ValorIPI = "0";
        Impostos.CstIPI = "053";
        t.FieldByName("IpiDe").SetAsString("053");
        // The IPI code does not come from the CT-e: the same fixed code is shown as DE and used as
        // the key of the mapping.
        t.FieldByName("IpiPara").SetAsString(DeParaIpi("053"));
        // Emptied because Impostos is shared and would otherwise still hold codes read for another
        // document.
        Impostos.CstCOFINS.clear();
        Impostos.CstPIS.clear();
        t.FieldByName("CofinsDe").SetAsString("");
        for (const char* c : {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis",
                              "BaseCalculoPIS", "ValorPIS"})
            t.FieldByName(c).SetAsFloat(0);
        t.FieldByName("CofinsPara").SetAsString("");
        CopiaValor("AliquotaIcms", Impostos.AliquotaICMS);
        CopiaValor("AliquotaIcmsST", Impostos.AliquotaICMSST);
        CopiaValor("AliquotaIPI", Impostos.AliquotaIPI);
        CopiaValor("BaseCalculoIcms", Impostos.BaseICMS);
        CopiaValor("BaseCalculoIcmsST", Impostos.BaseICMSST);
        CopiaValor("BaseCalculoIPI", Impostos.BaseIPI);
        CopiaValor("ValorIcms", Impostos.ValorICMS);
        CopiaValor("ValorIcmsST", Impostos.ValorICMSST);
        CopiaValor("ValorIPI", Impostos.ValorIPI);
        for (const char* c : {"ValorFrete", "DescontoItem", "DespesasAcessorias"})
            t.FieldByName(c).SetAsFloat(0);
        t.FieldByName("UnidadeMedida").SetAsString("");
        t.Post();
    }
    // Posts the last line when it came from a parameter; a line without one was already posted
    // inside the loop.
    if (EmEdicaoLinha(t))
        t.Post();
}

// ---- The own material of a line ------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::atualizaDadosMaterial() {
    // Completes the current line from its own code: name, unit, warehouse, direct use and
    // conversion factor. It runs as the change handler of ProdutoPara, both in the fill and when
    // the user types. Except for an empty or unknown code, it ends with the row posted.
    db::MemTable& t = RxMemoryData;
    const std::string material = rtl::Trim(t.FieldByName("ProdutoPara").AsString());
    if (material.empty())
        return;
    // Read with the fill: the linked material without an order on the memo.
    if (leituras_ != nullptr && OrdensMemo().empty()) {
        const auto lido = leituras_->materiais.find(material);
        // A material missing from the map is not refused here; the query below decides about it.
        if (lido != leituras_->materiais.end()) {
            const inbound::MaterialLegado& ml = lido->second;
            if (!EmEdicaoLinha(t))
                t.Edit();
            t.FieldByName("DescricaoProdutoPara").SetAsString(Corta(ml.nome, 40));
            t.FieldByName("UnidadeMaterial").SetAsString(ml.unidade);
            // No purchase order is listed on this path, so the value left by an earlier line must
            // not remain.
            ordemCompraDireta = false;
            double almoxarifado = ml.almoxarifado;
            // The material's default warehouse is kept if it belongs to the company, otherwise the
            // one with stock takes its place. With default 7, company warehouses 3 and 4 and stock
            // in 3, the result is 3; without stock it stays 7.
            if (leituras_->almoxarifadosEmpresa.count(almoxarifado) == 0 && ml.almoxarifadoEstoque)
                almoxarifado = *ml.almoxarifadoEstoque;
            t.FieldByName("CodigoAlmoxarifado").SetAsFloat(almoxarifado);
            t.FieldByName("AplicacaoDireta").SetAsInteger(static_cast<int>(ml.aplicacaoDireta));
            // Posted before the factor is looked up; AtualizaFatorConversao opens the row again
            // only if it finds one.
            t.Post();
            AtualizaFatorConversao(material, t.FieldByName("UnidadeMedida").AsString());
            return;
        }
    }
    db::Params p;
    p.CreateParam("MATERIAL").SetAsString(material);
    const auto m =
        framework::FirstRow(SqlLines({"SELECT NOME, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA,",
                                      "       CODIGO_ALMOXARIFADO", "  FROM VELTA_MAT.V_MATERIAL",
                                      " WHERE CODIGO_MATERIAL = :MATERIAL AND SITUACAO = 'D'"}),
                            p);
    // An unknown or blocked material is reported and its code removed, but nothing is thrown:
    // during the fill the line goes on without a material. The row stays in edit for the caller.
    if (!m) {
        MessageBox("Material não existe ou está bloqueado!", "Material",
                   MB_OK | MB_ICONINFORMATION);
        if (!EmEdicaoLinha(t))
            t.Edit();
        // Keeps the handler from being entered again by the clearing of its own field.
        restaurando_ = true;
        t.FieldByName("ProdutoPara").Clear();
        restaurando_ = false;
        t.FieldByName("DescricaoProdutoPara").Clear();
        return;
    }
    if (!EmEdicaoLinha(t))
        t.Edit();
    t.FieldByName("DescricaoProdutoPara").SetAsString(Corta(rtl::VarToStr(m->Field("NOME")), 40));
    t.FieldByName("UnidadeMaterial").SetAsString(rtl::VarToStr(m->Field("CODIGO_UNIDADE_MEDIDA")));
    // Called before ordemCompraDireta is tested below, which chooses how the orders are consulted.
    verificaOrdemCompraDireta();

    const double empresa = Origem != nullptr ? Origem->codEmpresa : 0;
    const std::vector<std::string> ordens = OrdensMemo();
    p.CreateParam("EMPRESA").SetAsFloat(empresa);
    double almoxarifado = 0, aplicacao = 0;
    const double aplicacaoMaterial = inbound::NumeroDe(m->Field("APLICACAO_DIRETA"));
    const double padrao = inbound::NumeroDe(m->Field("CODIGO_ALMOXARIFADO"));
    p.CreateParam("PADRAO").SetAsFloat(padrao);
    // Tells whether a warehouse belongs to the importing company; the default warehouse is
    // accepted without this question when an order that is not direct is used.
    const auto daEmpresa = [&](double almox) {
        db::Params q;
        q.CreateParam("ALMOX").SetAsFloat(almox);
        q.CreateParam("EMPRESA").SetAsFloat(empresa);
        return framework::FirstRow(
                   "SELECT 1 FROM VELTA_MAT.V_ALMOXARIFADO"
                   " WHERE CODIGO_ALMOXARIFADO = :ALMOX"
                   "   AND CODIGO_EMPRESA = :EMPRESA",
                   q)
            .has_value();
    };
    // Orders listed on the memo decide first. A direct order gives the kind of use through its
    // item, another order gives use and warehouse through its purchase request, and without orders
    // the material's own registration counts.
    if (!ordens.empty()) {
        // The text is joined directly behind "AND" in both queries, so it has to begin with a
        // blank. The same p is then handed to those queries along with the filter.
        const std::string filtro = inbound::FiltroOrdens("I", ordens, p);
        if (ordemCompraDireta) {
            // The order is consulted only if the default warehouse is the company's. When it is
            // not, or the orders do not contain the material, warehouse and direct use both stay
            // 0.
            const auto r = daEmpresa(padrao) ? framework::FirstRow(
                                                   "SELECT I.TIPO_APLICACAO"
                                                   "  FROM VELTA_MAT.ITEM_COMPRA I"
                                                   " WHERE I.CODIGO_MATERIAL = :MATERIAL AND" +
                                                       filtro,
                                                   p)
                                             : std::nullopt;
            if (r) {
                const std::string tipo = rtl::VarToStr(r->Field("TIPO_APLICACAO"));
                // "A" gives 1 and "E" gives 0; another value falls back to what the material
                // itself says.
                aplicacao = tipo == "A" ? 1 : tipo == "E" ? 0 : aplicacaoMaterial;
                almoxarifado = padrao;
            }
        } else {
            // The outer join keeps an item bought without a request. Its request columns are then
            // null, and the default warehouse is used.
            const auto r = framework::FirstRow(
                "SELECT S.TIPO, S.CODIGO_ALMOXARIFADO"
                "  FROM VELTA_MAT.ITEM_COMPRA I"
                "  LEFT JOIN VELTA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA"
                " WHERE I.CODIGO_MATERIAL = :MATERIAL AND" +
                    filtro,
                p);
            if (r) {
                // A request of type 2 marks direct use; other types give 0 even if the material is
                // registered for direct use.
                aplicacao = inbound::NumeroDe(r->Field("TIPO")) == 2 ? 1 : 0;
                almoxarifado = r->Field("CODIGO_ALMOXARIFADO").IsNullOrEmpty()
                                   ? padrao
                                   : r->Field("CODIGO_ALMOXARIFADO").AsFloat();
            } else {
                // The orders do not contain this material, so its own registration applies as if
                // there were none.
                aplicacao = aplicacaoMaterial;
                almoxarifado = padrao;
            }
        }
    } else {
        aplicacao = aplicacaoMaterial;
        almoxarifado = padrao;
        // A default warehouse of another company is replaced by the lowest one with a stock
        // record, as on the path that uses the map.
        if (!daEmpresa(padrao)) {
            const auto r = framework::FirstRow(
                SqlLines({"SELECT MIN(E.CODIGO_ALMOXARIFADO) ALMOX", "  FROM VELTA_MAT.ESTOQUE E",
                          "  JOIN VELTA_MAT.V_ALMOXARIFADO A",
                          "    ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO",
                          " WHERE E.CODIGO_MATERIAL = :MATERIAL",
                          "   AND (A.CODIGO_EMPRESA = :EMPRESA OR A.CODIGO_EMPRESA IS NULL)"}),
                p);
            // MIN returns a row even when nothing matches, so the null test is what tells that
            // there is no stock. The default is then kept.
            if (r && !r->Field("ALMOX").IsNullOrEmpty())
                almoxarifado = r->Field("ALMOX").AsFloat();
        }
    }
    t.FieldByName("CodigoAlmoxarifado").SetAsFloat(almoxarifado);
    t.FieldByName("AplicacaoDireta").SetAsInteger(static_cast<int>(aplicacao));
    t.Post();
    AtualizaFatorConversao(material, t.FieldByName("UnidadeMedida").AsString());
}

// Writes the factor that converts the document's unit into the material's own. Setting it makes
// the handler in LigaCampos calculate QuantidadeConvertida. Without a registered factor the line
// is left exactly as it is.
void TF_Nota_Entrada_DE_PARA_Produtos::AtualizaFatorConversao(const std::string& CodigoMaterial,
                                                              const std::string& UnidadeDANFE) {
    // The map of factors covers only the materials read with the fill. For one of these a missing
    // entry means that there is no factor; for another material the database has to be asked.
    if (leituras_ != nullptr && leituras_->materiais.count(CodigoMaterial) != 0) {
        const auto fator = leituras_->fatores.find({CodigoMaterial, UnidadeDANFE});
        if (fator == leituras_->fatores.end())
            return;
        db::MemTable& t = RxMemoryData;
        // Callers have just posted the row, so it usually needs to be reopened; it is posted again
        // below.
        if (!EmEdicaoLinha(t))
            t.Edit();
        t.FieldByName("FatorConversao").SetAsFloat(fator->second);
        t.Post();
        return;
    }
    db::Params p;
    p.CreateParam("MATERIAL").SetAsString(CodigoMaterial);
    p.CreateParam("UNIDADE").SetAsString(UnidadeDANFE);
    const auto r = framework::FirstRow(
        SqlLines({"SELECT FATOR_CONVERSAO FROM VELTA_MAT.V_CONVERSAO_UNIDADE",
                  " WHERE CODIGO_MATERIAL = :MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"}),
        p);
    if (!r || r->Field("FATOR_CONVERSAO").IsNullOrEmpty())
        return;
    db::MemTable& t = RxMemoryData;
    if (!EmEdicaoLinha(t))
        t.Edit();
    t.FieldByName("FatorConversao").SetAsFloat(r->Field("FATOR_CONVERSAO").AsFloat());
    t.Post();
}

// ---- Checks of the PARA codes --------------------------------------------

std::string TF_Nota_Entrada_DE_PARA_Produtos::TipoNaturezaEntrada() {
    // Gives 'DE' when the issuer's state equals the company's and 'FE' otherwise. An issuer
    // without a supplier record, or a state left null, makes the comparison not true and so also
    // gives 'FE'. The result decides which CFOPs are valid for the entry.
    if (leituras_ != nullptr)
        return leituras_->tipoNatureza;
    db::Params p;
    p.CreateParam("CGC").SetAsString(CNPJEmitente);
    p.CreateParam("EMPRESA").SetAsFloat(Origem != nullptr ? Origem->codEmpresa : 0);
    const auto r = framework::FirstRow(
        SqlLines({"SELECT CASE WHEN (SELECT MIN(E.UF) FROM VELTA_VEN.ENTIDADE E",
                  "   JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE",
                  "  WHERE F.CGC = :CGC) = (SELECT UF FROM VELTA_FIS.EMPRESA",
                  "  WHERE CODIGO_EMPRESA = :EMPRESA) THEN 'DE' ELSE 'FE' END TIPO FROM DUAL"}),
        p);
    return r ? rtl::VarToStr(r->Field("TIPO")) : "FE";
}

namespace {

// Refuses a value that is not in its code table (an empty value passes).
void ConfereCodigo(const db::Field& f, const std::string& sql, db::Params p,
                   const std::string& mensagem, const std::string& titulo) {
    // The parameter set arrives by value because :CODIGO is added to it here, next to those the
    // caller supplied.
    const std::string valor = f.AsString();
    if (valor.empty())
        return;
    p.CreateParam("CODIGO").SetAsString(valor);
    if (framework::FirstRow(sql, p))
        return;
    // The message is shown before the abort, as EAbort carries none to the user. NaMudanca catches
    // it, restores the old code and passes it on.
    MessageBox(mensagem, titulo, MB_OK | MB_ICONINFORMATION);
    rtl::Abort();
}

}  // namespace

// Accepts an entry CFOP only if its type agrees with TipoNaturezaEntrada. An empty value passes,
// and nothing is checked before FormShow has set Confere.
void TF_Nota_Entrada_DE_PARA_Produtos::ValidaCfopPara(db::Field& f) {
    if (!Confere)
        return;
    if (leituras_ != nullptr) {
        // The keys of naturezas were read with the same conditions as the query below, so the fill
        // and manual typing accept the same codes.
        if (!f.AsString().empty() && leituras_->naturezas.count(f.AsString()) == 0) {
            MessageBox("CFOP inválido.", "CFOP", MB_OK | MB_ICONINFORMATION);
            // In the fill this abort travels through NaMudanca up to edt_CategoriaEntradaExit,
            // which cancels the line and ends the fill.
            rtl::Abort();
        }
        return;
    }
    db::Params p;
    p.CreateParam("TIPO").SetAsString(TipoNaturezaEntrada());
    ConfereCodigo(f,
                  SqlLines({"SELECT 1 FROM VELTA_MAT.NATUREZA_OPERACAO",
                            " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO AND OPERACAO = 'E'",
                            "   AND TIPO_NATUREZA = :TIPO"}),
                  std::move(p), "CFOP inválido.", "CFOP");
}

// Works like the CFOP check, but the ICMS table is searched without an operation filter, here and
// in LeLeituras alike.
void TF_Nota_Entrada_DE_PARA_Produtos::ValidaIcmsPara(db::Field& f) {
    if (!Confere)
        return;
    if (leituras_ != nullptr) {
        if (!f.AsString().empty() && leituras_->situacoesIcms.count(f.AsString()) == 0) {
            MessageBox("ICMS inválido.", "ICMS", MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
        return;
    }
    ConfereCodigo(f,
                  "SELECT 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA"
                  " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
                  db::Params(), "ICMS inválido.", "ICMS");
}

// Also runs when the code was not typed: an IPI default brought in by CfopPara is written to the
// same column and has to pass here. Only codes of operation 'E' are accepted.
void TF_Nota_Entrada_DE_PARA_Produtos::ValidaIpiPara(db::Field& f) {
    if (!Confere)
        return;
    if (leituras_ != nullptr) {
        if (!f.AsString().empty() && leituras_->situacoesIpi.count(f.AsString()) == 0) {
            MessageBox("IPI inválido.", "IPI", MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
        return;
    }
    ConfereCodigo(f,
                  "SELECT 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI"
                  " WHERE CODIGO_SITUACAO_IPI = :CODIGO AND OPERACAO = 'E'",
                  db::Params(), "IPI inválido.", "IPI");
}

// One column holds the code for both contributions, so a single check against the PIS/Cofins table
// covers them. As with the IPI, only codes of operation 'E' pass.
void TF_Nota_Entrada_DE_PARA_Produtos::ValidaCofinsPara(db::Field& f) {
    if (!Confere)
        return;
    if (leituras_ != nullptr) {
        if (!f.AsString().empty() && leituras_->situacoesPisCofins.count(f.AsString()) == 0) {
            MessageBox("PIS/Cofins inválido.", "Informação", MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
        return;
    }
    ConfereCodigo(f,
                  "SELECT 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
                  " WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND OPERACAO = 'E'",
                  db::Params(), "PIS/Cofins inválido.", "Informação");
}
