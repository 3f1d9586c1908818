// The mapping lookup: the grid lines of the loaded NF-e (one per det) or
// CT-e (one freight line), the supplier's values beside the company's from
// the supplier-item links and the category's DE-PARA tables, or from the
// entry tax rules under automatic entry taxation.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "inbound/rules/U_RegraImpostoEntrada.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using inbound::MoedaXml;
using inbound::NumeroXml;
using inbound::TNoXml;

namespace {

// Separates the lines of the tax-rule messages.
const char kCR = '\r';

// The first column of the query's row as text, "" when it has none.
std::string Primeiro(db::Query& q, const char* campo) {
    // The empty result lets a missing mapping blank the target field, where reading a field of an
    // empty query would have no row to read. The query must already be open.
    return q.IsEmpty() ? std::string() : q.FieldByName(campo).AsString();
}

// Closes the query before the parameters change, since new values take effect at the next Open.
// The query stays open on its result, and later steps of the same line read from it.
void Abre(db::Query& q, std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    q.Close();
    for (const auto& [nome, valor] : valores)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
}

double Numero(const rtl::Variant& v) {
    return v.IsNull() ? 0 : v.AsFloat();
}

// A whole number is written without decimals, so a CFOP of 5102.0 becomes "5102"; 5.5 goes through
// FloatToStr. Null gives "", unlike Numero, which gives 0.
std::string TextoNumero(const rtl::Variant& v) {
    if (v.IsNull())
        return {};
    const double d = v.AsFloat();
    return d == rtl::Int(d) ? rtl::IntToStr(static_cast<std::int64_t>(d)) : rtl::FloatToStr(d);
}

}  // namespace

// Writes a document text into the current grid line, which must be in insert or edit state. An
// empty text leaves the field alone, so an absent XML element neither clears a value nor turns it
// into 0. A text field takes the string as it is; other types get it converted by MoedaXml.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Copia(const char* campo, const std::string& texto) {
    if (texto.empty())
        return;
    db::Field& f = RxMemoryData.FieldByName(campo);
    if (f.DataType() == db::FieldType::String)
        f.SetAsString(texto);
    else
        f.SetAsFloat(MoedaXml(texto).ToDouble());
}

// The category number for the rule messages. The stored sequence is used when there is one, cut to
// a whole number; otherwise old_Categoria stands in.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TextoCategoria() const {
    return rtl::VarToStr(FSeqCategoriaEntrada.IsNull() ? rtl::Variant(old_Categoria)
                                                       : rtl::Variant(static_cast<std::int64_t>(
                                                             Numero(FSeqCategoriaEntrada))));
}

// For a return category the other party is looked at as a customer, otherwise as a supplier;
// LeEmitente has prepared both classes. The query is tested for being open and not empty before
// its field is read.
int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Enquadramento() const {
    const bool devolucao = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                           Numero(q_CategoriaEntrada.FieldByName("DEVOLUCAO").Value()) == 1;
    return devolucao ? EnquadramentoCliente : EnquadramentoFornecedor;
}

// Uses the same test as Enquadramento. The two must change together, or a rule message would name
// a different class from the one that was searched.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DescricaoEnquadramento() const {
    const bool devolucao = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                           Numero(q_CategoriaEntrada.FieldByName("DEVOLUCAO").Value()) == 1;
    return devolucao ? EnquadramentoClienteDescricao : EnquadramentoFornecedorDescricao;
}

// Appends the document's lines to the grid for the category typed in. It does not empty the grid
// first; CarregaDadosNotaFiscal has done that. Without a positive category nothing happens.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaCategoria() {
    const double categoria = TextoParaValor(edt_CategoriaEntrada.Text(), 0);
    if (!(categoria > 0))
        return;
    // Set before the fill, because the Preenche and AplicaRegra methods take the category from
    // this member and not from the edit field.
    old_Categoria = categoria;
    // The lines go in unsorted and unseen; the grid's order and controls
    // come back at the end, also when a rule is missing.
    db::MemTable& linhas = RxMemoryData;
    // CarregaDadosNotaFiscal sorts the grid by ProdutoPara. With that order active a posted line
    // would move to its sorted place, so the order is saved, switched off and put back after the
    // fill.
    const std::string ordem = linhas.IndexFieldNames();
    linhas.SetIndexFieldNames("");
    linhas.DisableControls();
    preenchendoGrade_ = true;
    try {
        if (TipoDocumentoXML == "NFe")
            PreencheNFe();
        else
            PreencheCTe();
    } catch (...) {
        preenchendoGrade_ = false;
        linhas.EnableControls();
        // A rule error usually strikes between Append and Post, with the table still in insert
        // state. The order is put back just when the table is merely browsing. EnableControls runs
        // on this path too, since a missing counterpart to DisableControls would leave the grid
        // frozen.
        if (linhas.State() == db::DatasetState::Browse)
            linhas.SetIndexFieldNames(ordem);
        throw;
    }
    preenchendoGrade_ = false;
    linhas.EnableControls();
    linhas.SetIndexFieldNames(ordem);
}

// Sets the company's CFOP, ICMS status, rate and reduction from the entry tax rule. The caller
// must have appended the line, filled ProdutoPara and set IdClassificacaoFiscal for it. With
// retidoDoDocumento the retained ST values come from Impostos, so LeIcmsNFe must have run for the
// same item.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraIcms(bool retidoDoDocumento) {
    db::Dataset& d = RxMemoryData;
    try {
        const TRetornaRegra r = BuscaRegraImpostoEntradaICMS(
            static_cast<int>(old_Categoria), UF, UfEmpresa, NaturezaEstabelecimento,
            Enquadramento(), IdClassificacaoFiscal, edt_Data.Date());
        // Thrown inside the try on purpose of the handler below, which puts its heading in front.
        // The text lists the values searched with, so the user can see which rule has to be
        // registered.
        if (!RegraEncontrada(r))
            throw rtl::Exception(
                std::string("Não foi encontrado uma Regra de impostos de ICMS para entrada desse "
                            "produto: ") +
                kCR + " Produto: " + d.FieldByName("ProdutoPara").AsString() + " - " +
                d.FieldByName("ProdutoDescricao").AsString() + kCR + " Categoria: " +
                TextoCategoria() + " - " + q_CategoriaEntrada.FieldByName("Descrição").AsString() +
                kCR + " UF Origem: " + UF + kCR + " UF Destino: " + UfEmpresa + kCR +
                " Natureza: " + std::to_string(NaturezaEstabelecimento) + kCR + " Enquadramento: " +
                DescricaoEnquadramento() + kCR + " Data Entrada: " + edt_Data.Text());
        // The rule's id stays with the line; btnVisualizaRegrasImpostosClick uses it to show the
        // rule that was applied.
        d.FieldByName("id_parametro_imp_ent_ICMS").SetValue(r[rgIcmsId]);
        // TextoNumero keeps the CFOP free of decimals in the text field.
        d.FieldByName("CfopPara").SetAsString(TextoNumero(r[rgIcmsCfop]));
        d.FieldByName("IcmsPara").SetAsString(rtl::VarToStr(r[rgIcmsCst]));
        d.FieldByName("AliquotaIcms").SetValue(r[rgIcmsAliquota]);
        d.FieldByName("ReducaoIcms").SetValue(r[rgIcmsReducao]);
        d.FieldByName("FORMATO_ICMS_ST_RETIDO").SetValue(r[rgIcmsFormatoSt]);
    } catch (const rtl::EAbort&) {
        // An abort is a silent cancel and must pass unchanged; in the handler below it would
        // become an error message. This handler therefore has to stand first.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(
            std::string("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: ") + kCR +
            e.what());
    }
    // True for an NF-e item, false for a CT-e line. Copia skips empty texts, so an item without ST
    // leaves these four fields as they are.
    if (retidoDoDocumento) {
        Copia("ALIQUOTA_ICMS_ST_RETIDO", Impostos.AliquotaICMSST);
        Copia("BASE_CALCULO_ICMS_ST_RETIDO", Impostos.BaseICMSST);
        Copia("ALIQUOTA_RED_ICMS_ST_RETIDO", Impostos.AliquotaICMSReducaoST);
        Copia("VALOR_ICMS_ST_RETIDO", Impostos.ValorICMSST);
    }
}

// Works like AplicaRegraIcms but searches by category, fiscal classification, issuer and entry
// date; states and tax class play no part. IdEntidade comes from LeEmitente.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraIpi() {
    db::Dataset& d = RxMemoryData;
    try {
        const TRetornaRegra r =
            BuscaRegraImpostoEntradaIPI(static_cast<int>(old_Categoria), IdClassificacaoFiscal,
                                        static_cast<int>(IdEntidade), edt_Data.Date());
        if (!RegraEncontrada(r))
            throw rtl::Exception(
                std::string("Não foi encontrado uma Regra de impostos de IPI para entrada desse "
                            "produto: ") +
                kCR + " Produto: " + d.FieldByName("ProdutoPara").AsString() + " - " +
                d.FieldByName("ProdutoDescricao").AsString() + kCR + " Categoria: " +
                TextoCategoria() + " - " + q_CategoriaEntrada.FieldByName("Descrição").AsString() +
                kCR + " Fornecedor: " + TextoNumero(rtl::Variant(IdEntidade)) + " - " +
                L_Remetente.Caption() + kCR + " Data Entrada: " + edt_Data.Text() + kCR +
                "Classificação Fiscal: " + std::to_string(IdClassificacaoFiscal));
        // These fields are written after a rule has been found, so a failed search changes nothing
        // in the line.
        d.FieldByName("id_parametro_imp_ent_IPI").SetValue(r[rgIpiId]);
        d.FieldByName("IpiPara").SetAsString(rtl::VarToStr(r[rgIpiCst]));
        d.FieldByName("AliquotaIPI").SetValue(r[rgIpiAliquota]);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(
            std::string("Ocorreu um erro ao buscar as Regras de Impostos de IPI: ") + kCR +
            e.what());
    }
}

// The third lookup of the same pattern, here with the tax class and the issuer together. PIS and
// COFINS share one rule and one status, which goes to CofinsPara, but have separate rates.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaRegraPisCofins() {
    db::Dataset& d = RxMemoryData;
    try {
        const TRetornaRegra r = BuscaRegraImpostoEntradaPisCofins(
            static_cast<int>(old_Categoria), IdClassificacaoFiscal, Enquadramento(),
            static_cast<int>(IdEntidade), edt_Data.Date());
        if (!RegraEncontrada(r))
            throw rtl::Exception(
                std::string("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada "
                            "desse produto: ") +
                kCR + " Produto: " + d.FieldByName("ProdutoPara").AsString() + " - " +
                d.FieldByName("ProdutoDescricao").AsString() + kCR + " Categoria: " +
                TextoCategoria() + " - " + q_CategoriaEntrada.FieldByName("Descrição").AsString() +
                kCR + " UF Origem: " + UF + kCR + " UF Destino: " + UfEmpresa + kCR +
                " Natureza: " + std::to_string(NaturezaEstabelecimento) + kCR +
                " Enquadramento: " + DescricaoEnquadramento());
        d.FieldByName("id_parametro_imp_ent_PISCOFINS").SetValue(r[rgPisId]);
        d.FieldByName("CofinsPara").SetAsString(rtl::VarToStr(r[rgPisCst]));
        d.FieldByName("AliquotaPis").SetValue(r[rgPisAliquotaPis]);
        d.FieldByName("AliquotaCofins").SetValue(r[rgPisAliquotaCofins]);
    } catch (const rtl::EAbort&) {
        // As in the ICMS lookup, an abort goes through unwrapped and other errors get the heading
        // below.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(
            std::string("Ocorreu um erro ao buscar as Regras de Impostos de PISCOFINS: ") + kCR +
            e.what());
    }
}

// Turns each det of the NF-e into one grid line. The steps build on each other: the material link
// gives the fiscal classification that the rules need, the tax readers fill Impostos, and step 7
// copies from it. A missing rule throws and ends the fill in the middle of a line; lines posted
// before stay in the grid.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PreencheNFe() {
    db::Dataset& d = RxMemoryData;
    const rtl::Variant cat(old_Categoria);
    const TNoXml info = XMLDocument1.Documento().Raiz().No("NFe/infNFe");
    for (const TNoXml& det : info.Filhos("det")) {
        const TNoXml prod = det.No("prod");
        const TNoXml imposto = det.No("imposto");
        d.Append();
        // 1. The document's values.
        d.FieldByName("ProdutoDe").SetAsString(prod.Texto("cProd"));
        d.FieldByName("ProdutoDescricao").SetAsString(prod.Texto("xProd"));
        // An item number that is missing or not a number becomes 0.
        d.FieldByName("id_item").SetAsInteger(rtl::StrToIntDef(det.Atributo("nItem"), 0));
        d.FieldByName("ProdutoQtde").SetAsFloat(NumeroXml(prod.Texto("qCom")));
        d.FieldByName("UnidadeMedida").SetAsString(prod.Texto("uCom"));
        d.FieldByName("ProdutoUnitario").SetAsFloat(NumeroXml(prod.Texto("vUnCom")));
        d.FieldByName("ProdutoValor").SetAsFloat(MoedaXml(prod.Texto("vProd")).ToDouble());
        Copia("ValorFrete", prod.Texto("vFrete"));
        Copia("DescontoItem", prod.Texto("vDesc"));
        Copia("DespesasAcessorias", prod.Texto("vOutro"));
        // Net value: product value less discount plus other expenses, each rounded to two decimals
        // first. With vProd 100.00, vDesc 10.00 and vOutro 5.00 it is 95.00. Freight is not part
        // of it, and the IPI is added in step 7 where that applies.
        rtl::Currency liquido = MoedaXml(prod.Texto("vProd")).RoundedTo(2);
        const rtl::Currency desconto =
            rtl::CurrencyOf(d.FieldByName("DescontoItem").Value()).RoundedTo(2);
        const rtl::Currency despesas =
            rtl::CurrencyOf(d.FieldByName("DespesasAcessorias").Value()).RoundedTo(2);
        // Discount and expenses count only when positive; they are read back from the line, where
        // Copia has just put them.
        if (desconto > rtl::Currency())
            liquido -= desconto;
        if (despesas > rtl::Currency())
            liquido += despesas;
        d.FieldByName("ProdutoValorLiquido").SetAsFloat(liquido.ToDouble());
        d.FieldByName("CfopDe").SetAsString(prod.Texto("CFOP"));
        // The previous-version form lists the items' purchase orders.
        if (versaoAnterior_ && !prod.Texto("xPed").empty()) {
            RxMemoryOrdemCompra.Append();
            RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(prod.Texto("xPed"));
            RxMemoryOrdemCompra.Post();
        }

        // 2. The company's material from the supplier-item link.
        Abre(Q_MaterialFornecedor,
             {{"CGC", rtl::Variant(CNPJEmitente)},
              {"CODIGO_MATERIAL_FORNECEDOR", rtl::Variant(prod.Texto("cProd"))}});
        // Remembered because step 5 needs a linked material before it may search by material and
        // supplier.
        const bool temMaterial = !Q_MaterialFornecedor.IsEmpty();
        if (temMaterial) {
            // Has to be set before steps 4 to 6, as the three rule lookups read this member and
            // not the line.
            IdClassificacaoFiscal = static_cast<int>(
                Numero(Q_MaterialFornecedor.FieldByName("ID_CLASSIFICACAO_FISCAL").Value()));
            const std::string material =
                Q_MaterialFornecedor.FieldByName("CODIGO_MATERIAL").AsString();
            d.FieldByName("ProdutoPara").SetAsString(material);
        } else {
            // An item without a link stays in the grid with no company material. The
            // classification is set to 0 so that the previous item's value does not reach this
            // item's rule lookups.
            IdClassificacaoFiscal = 0;
            for (const char* c :
                 {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"})
                d.FieldByName(c).Clear();
        }

        // 3. Nature of operation.
        Abre(Q_NatOperacao, {{"CODIGO_NATUREZA_OPERACAO_DE", rtl::Variant(prod.Texto("CFOP"))},
                             {"SEQUENCIAL_CATEGORIA_ENTRADA", cat}});

        // 4. ICMS.
        inbound::LeIcmsNFe(imposto.No("ICMS"), Impostos);
        // Impostos is shared by all the tax readers. The ICMS part read here is used now for the
        // status and again in step 7 for rates, bases and values.
        d.FieldByName("IcmsDe").SetAsString(Impostos.CstICMS);
        Abre(Q_STIcmsPara, {{"CODIGO_ST_DE", rtl::Variant(Impostos.CstICMS)},
                            {"SEQUENCIAL_CATEGORIA_ENTRADA", cat}});
        // Either the tax rule or the category's DE-PARA tables give the company's CFOP and status,
        // never both. A table without a match leaves the field blank, while a missing rule stops
        // the fill.
        if (vImpostoEntradaAutomatico) {
            AplicaRegraIcms(true);
        } else {
            d.FieldByName("CfopPara")
                .SetAsString(Primeiro(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
            d.FieldByName("IcmsPara").SetAsString(Primeiro(Q_STIcmsPara, "CODIGO_ST_PARA"));
        }

        // 5. IPI.
        inbound::LeIpi(imposto.No("IPI"), Impostos);
        d.FieldByName("IpiDe").SetAsString(Impostos.CstIPI);
        // The table is searched with the three-digit form of the status, the same width as the
        // "000" that PreencheLinhaCTe passes.
        Abre(Q_IPIPara,
             {{"CODIGO_SITUACAO_IPI_DE", rtl::Variant(inbound::CodigoTresDigitos(Impostos.CstIPI))},
              {"CODIGO_CATEGORIA_ENTRADA", cat}});
        if (vImpostoEntradaAutomatico) {
            AplicaRegraIpi();
        } else {
            d.FieldByName("IpiPara").SetAsString(Primeiro(Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"));
            // Fallback for an item whose document gives no IPI status: the status comes from
            // Q_UltimoLancamento, searched by material, supplier and the company's nature of
            // operation. A row found there replaces the value just taken from the DE-PARA table;
            // without a row that value stays.
            if (Impostos.CstIPI.empty() && temMaterial && !versaoAnterior_) {
                const std::string natureza =
                    Primeiro(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA");
                // The link query is still open on this item's row, so material and supplier are
                // read from it. An unmapped nature is passed as "0" instead of an empty text.
                Abre(Q_UltimoLancamento,
                     {{"CODIGO_MATERIAL",
                       Q_MaterialFornecedor.FieldByName("CODIGO_MATERIAL").Value()},
                      {"CODIGO_NATUREZA_OPERACAO",
                       rtl::Variant(natureza.empty() ? std::string("0") : natureza)},
                      {"CODIGO_FORNECEDOR",
                       Q_MaterialFornecedor.FieldByName("CODIGO_FORNECEDOR").Value()}});
                if (!Q_UltimoLancamento.IsEmpty())
                    d.FieldByName("IpiPara").SetAsString(
                        Q_UltimoLancamento.FieldByName("SITUACAO_TRIBUTARIA_IPI").AsString());
            }
        }

        // 6. PIS/COFINS.
        inbound::LeCofins(imposto.No("COFINS"), Impostos);
        inbound::LePis(imposto.No("PIS"), Impostos);
        d.FieldByName("CofinsDe").SetAsString(Impostos.CstCOFINS);
        d.FieldByName("CofinsDe").SetAsString(Impostos.CstPIS);
        if (vImpostoEntradaAutomatico) {
            AplicaRegraPisCofins();
            btnVisualizaRegrasImpostos.SetVisible(true);
        } else {
            // The document's rates, bases and values go in first, so that the category's defaults
            // below can replace them.
            Copia("AliquotaCofins", Impostos.AliquotaCOFINS);
            Copia("BaseCalculoCofins", Impostos.BaseCOFINS);
            Copia("ValorCofins", Impostos.ValorCOFINS);
            Copia("AliquotaPis", Impostos.AliquotaPIS);
            Copia("BaseCalculoPIS", Impostos.BasePIS);
            Copia("ValorPIS", Impostos.ValorPIS);
            Abre(Q_PISCofinsPara, {{"CODIGO_ST_PIS_COFINS_DE", rtl::Variant(Impostos.CstCOFINS)},
                                   {"CODIGO_EMPRESA", rtl::Variant(CodigoEmpresa)},
                                   {"CODIGO_CATEGORIA_ENTRADA", cat}});
            // The previous-version form takes just the status from the mapping and keeps the
            // document's rates and values.
            if (!Q_PISCofinsPara.IsEmpty() && versaoAnterior_) {
                d.FieldByName("CofinsPara")
                    .SetAsString(
                        Q_PISCofinsPara.FieldByName("CODIGO_ST_PIS_COFINS_PARA").AsString());
            } else if (!Q_PISCofinsPara.IsEmpty()) {
                // Names the fields of one contribution, so that PIS and COFINS go through the same
                // steps.
                struct Padrao {
                    const char* aliquotaPadrao;
                    const char* aliquota;
                    const char* base;
                    const char* valor;
                };
                for (const Padrao& p :
                     {Padrao{"ALIQ_PIS_DEFAULT", "AliquotaPis", "BaseCalculoPIS", "ValorPIS"},
                      Padrao{"ALIQ_COFINS_DEFAULT", "AliquotaCofins", "BaseCalculoCofins",
                             "ValorCofins"}}) {
                    const double aliquota =
                        Numero(Q_PISCofinsPara.FieldByName(p.aliquotaPadrao).Value());
                    // A default rate of null or 0 means the category has none, and the document's
                    // rate, base and value stay.
                    if (!(aliquota > 0))
                        continue;
                    d.FieldByName(p.aliquota).SetAsFloat(aliquota);
                    // A base from the document is kept; a base of 0 is replaced by the net value,
                    // which at this point does not yet contain the IPI.
                    if (d.FieldByName(p.base).AsFloat() == 0)
                        d.FieldByName(p.base).SetAsFloat(
                            d.FieldByName("ProdutoValorLiquido").AsFloat());
                    // The value follows from the default rate, rounded to two decimals: a base of
                    // 200.00 at 1.65 gives 3.30 and replaces the document's value.
                    d.FieldByName(p.valor).SetAsFloat(
                        rtl::RoundTo(d.FieldByName(p.base).AsFloat() * aliquota / 100, -2));
                    // edt_CategoriaEntradaExit sets this to false before the fill when the
                    // category changes, so it is true afterwards only if an item got a default
                    // rate.
                    permiteAlterarAliqPISCOFINS = true;
                }
                d.FieldByName("CofinsPara")
                    .SetAsString(
                        Q_PISCofinsPara.FieldByName("CODIGO_ST_PIS_COFINS_PARA").AsString());
            } else {
                // Without a mapping the company's status is blanked, while the document's rates
                // and values copied above stay.
                d.FieldByName("CofinsPara").SetAsString("");
            }
        }

        // 7. The document's rates, bases and values of a mapped line.
        if (!vImpostoEntradaAutomatico) {
            // Kept out of automatic taxation because copying here would overwrite the rates that
            // the AplicaRegra methods put in the line.
            Copia("AliquotaIcms", Impostos.AliquotaICMS);
            Copia("AliquotaIcmsST", Impostos.AliquotaICMSST);
            Copia("AliquotaIPI", Impostos.AliquotaIPI);
            if (!versaoAnterior_)
                Copia("ReducaoIcms", Impostos.AliquotaICMSReducao);
            Copia("BaseCalculoIcms", Impostos.BaseICMS);
            Copia("BaseCalculoIcmsST", Impostos.BaseICMSST);
            Copia("BaseCalculoIPI", Impostos.BaseIPI);
            Copia("ValorIcms", Impostos.ValorICMS);
            Copia("ValorIcmsST", Impostos.ValorICMSST);
            // The previous-version form has no retained ST and does not add
            // the IPI to the net value.
            if (!versaoAnterior_) {
                // The retained ST fields receive the same document values as the ST fields above.
                Copia("VALOR_ICMS_ST_RETIDO", Impostos.ValorICMSST);
                Copia("ALIQUOTA_ICMS_ST_RETIDO", Impostos.AliquotaICMSST);
                Copia("ALIQUOTA_RED_ICMS_ST_RETIDO", Impostos.AliquotaICMSReducaoST);
                Copia("BASE_CALCULO_ICMS_ST_RETIDO", Impostos.BaseICMSST);
                if (!Impostos.ValorICMSST.empty() && Impostos.ValorICMSST != "0")
                    d.FieldByName("FORMATO_ICMS_ST_RETIDO").SetAsFloat(1);
                else
                    d.FieldByName("FORMATO_ICMS_ST_RETIDO").Clear();
            }
            if (versaoAnterior_) {
                // The previous-version form just records the IPI; its net value stays without it.
                Copia("ValorIPI", Impostos.ValorIPI);
            } else if (!Impostos.ValorIPI.empty()) {
                const rtl::Currency ipi = MoedaXml(Impostos.ValorIPI);
                d.FieldByName("ValorIPI").SetAsFloat(ipi.ToDouble());
                // Adds the item's IPI to a field, both rounded to two decimals: a net value of
                // 95.00 with an IPI of 9.50 becomes 104.50.
                const auto somaIpi = [&](const char* campo) {
                    d.FieldByName(campo).SetAsFloat(
                        (rtl::CurrencyOf(d.FieldByName(campo).Value()).RoundedTo(2) +
                         ipi.RoundedTo(2))
                            .ToDouble());
                };
                somaIpi("ProdutoValorLiquido");
                // The PIS base grows by the IPI only when there is a base; adding to 0 would make
                // the IPI alone look like one.
                if (rtl::CurrencyOf(d.FieldByName("BaseCalculoPIS").Value()) != rtl::Currency())
                    somaIpi("BaseCalculoPIS");
            }
            btnVisualizaRegrasImpostos.SetVisible(false);
        }

        // 8.
        d.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PreencheCTe() {
    const TNoXml info = XMLDocument1.Documento().Raiz().No("CTe/infCte");
    // The previous-version form makes a line of each freight component.
    const std::vector<TNoXml> componentes =
        versaoAnterior_ ? info.No("vPrest").Filhos("Comp") : std::vector<TNoXml>();
    // The list is empty for the current form, and also for the previous-version form when the
    // document names no components; both then use the total.
    if (componentes.empty()) {
        PreencheLinhaCTe(0, "FRETE", MoedaXml(info.Texto("vPrest/vTPrest")));
        return;
    }
    int item = 0;
    for (const TNoXml& c : componentes)
        PreencheLinhaCTe(item++, c.Texto("xNome"), MoedaXml(c.Texto("vComp")));
}

// Appends and posts one freight line. The import parameter found by category and description
// decides the material and the non-automatic taxes; without one the line has no material and uses
// the DE-PARA tables. Both ways share the two lambdas below, which must run after the branch has
// set the material and IdClassificacaoFiscal.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PreencheLinhaCTe(int item,
                                                                const std::string& descricao,
                                                                rtl::Currency valor) {
    db::Dataset& d = RxMemoryData;
    const rtl::Variant cat(old_Categoria);
    const TNoXml info = XMLDocument1.Documento().Raiz().No("CTe/infCte");
    // 1.
    d.Append();
    d.FieldByName("ProdutoDe").SetAsString("");
    d.FieldByName("id_item").SetAsInteger(item);
    d.FieldByName("ProdutoDescricao").SetAsString(descricao);
    // The quantity is set to 1 in both branches, so unit price, value and net value are the same
    // amount.
    for (const char* c : {"ProdutoUnitario", "ProdutoValor", "ProdutoValorLiquido"})
        d.FieldByName(c).SetAsFloat(valor.ToDouble());

    // 2. The CT-e import parameters of the category.
    Abre(Q_BuscaParametroImport,
         {{"P_SEQUENCIAL_CATEGORIA", cat}, {"P_MATERIAL", rtl::Variant(descricao)}});
    const std::string cfop = info.Texto("ide/CFOP");
    // Fills the document's side and leaves Q_NatOperacao, Q_STIcmsPara and Impostos ready for this
    // line. The branches read all three afterwards, so it has to be called before them.
    const auto naturezaEIcms = [&] {
        d.FieldByName("CfopDe").SetAsString(cfop);
        Abre(Q_NatOperacao, {{"CODIGO_NATUREZA_OPERACAO_DE", rtl::Variant(cfop)},
                             {"SEQUENCIAL_CATEGORIA_ENTRADA", cat}});
        inbound::LeIcmsCTe(info.No("imp/ICMS"), Impostos);
        d.FieldByName("IcmsDe").SetAsString(Impostos.CstICMS);
        Abre(Q_STIcmsPara, {{"CODIGO_ST_DE", rtl::Variant(Impostos.CstICMS)},
                            {"SEQUENCIAL_CATEGORIA_ENTRADA", cat}});
    };
    // Applies the three tax rules; the false says that no retained ST is taken from the document.
    // A missing rule throws, and the line is then not posted.
    const auto regras = [&] {
        AplicaRegraIcms(false);
        AplicaRegraIpi();
        AplicaRegraPisCofins();
        btnVisualizaRegrasImpostos.SetVisible(true);
    };

    if (!Q_BuscaParametroImport.IsEmpty()) {
        // 3. Parameter found.
        db::Query& p = Q_BuscaParametroImport;
        // Taken from the parameter, since a CT-e line has no supplier-item link; the rule lookups
        // use it.
        IdClassificacaoFiscal =
            static_cast<int>(Numero(p.FieldByName("ID_CLASSIFICACAO_FISCAL").Value()));
        d.FieldByName("ProdutoQtde").SetAsFloat(1);
        d.FieldByName("UnidadeMedida").SetAsString(p.FieldByName("UNIDADE_MEDIDA").AsString());
        const std::string material = p.FieldByName("CODIGO_MATERIAL").AsString();
        d.FieldByName("ProdutoPara").SetAsString(material);
        d.FieldByName("DescricaoProdutoPara")
            .SetAsString(p.FieldByName("MATERIAL_DESCRICAO_DE").AsString());
        naturezaEIcms();
        if (vImpostoEntradaAutomatico) {
            regras();
        } else {
            // Statuses and rates come from the parameter, not from the document, so nothing is
            // copied from Impostos in this branch.
            d.FieldByName("IcmsPara").SetAsString(p.FieldByName("CST_ICMS").AsString());
            d.FieldByName("IpiPara").SetAsString(p.FieldByName("CST_IPI").AsString());
            d.FieldByName("CofinsPara").SetAsString(p.FieldByName("CST_PIS_COFINS").AsString());
            d.FieldByName("AliquotaIPI").SetValue(p.FieldByName("ALIQUOTA_IPI").Value());
            d.FieldByName("AliquotaPis").SetValue(p.FieldByName("ALIQUOTA_PIS").Value());
            d.FieldByName("AliquotaCofins").SetValue(p.FieldByName("ALIQUOTA_COFINS").Value());
            d.FieldByName("AliquotaIcms").SetValue(p.FieldByName("ALIQUOTA_ICMS").Value());
            d.FieldByName("CfopPara")
                .SetAsString(Primeiro(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
            // The category's ICMS mapping wins over the parameter's status set above, but a
            // missing mapping must not blank it, hence the test instead of Primeiro.
            if (!Q_STIcmsPara.IsEmpty())
                d.FieldByName("IcmsPara")
                    .SetAsString(Q_STIcmsPara.FieldByName("CODIGO_ST_PARA").AsString());
            btnVisualizaRegrasImpostos.SetVisible(false);
        }
    } else {
        // 4. No parameter: the freight line stays without material.
        Abre(Q_parametros_cte, {{"sequencial_categoria_entrada", cat},
                                {"material_descricao_de", rtl::Variant(descricao)}});
        d.FieldByName("ProdutoQtde").SetAsFloat(1);
        // No parameter means no classification; 0 keeps the value of an earlier line out of the
        // rule lookups.
        IdClassificacaoFiscal = 0;
        for (const char* c :
             {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"})
            d.FieldByName(c).Clear();
        naturezaEIcms();
        // No IPI group is read from a CT-e, so the mapping is searched with the fixed status
        // "000". The result is used below only without automatic taxation.
        Abre(Q_IPIPara, {{"CODIGO_SITUACAO_IPI_DE", rtl::Variant(std::string("000"))},
                         {"CODIGO_CATEGORIA_ENTRADA", cat}});
        if (vImpostoEntradaAutomatico) {
            regras();
            // The rule supplies status and rates; bases and values of both contributions are set
            // to 0 after it.
            for (const char* c : {"BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS"})
                d.FieldByName(c).SetAsFloat(0);
        } else {
            d.FieldByName("CfopPara")
                .SetAsString(Primeiro(Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
            d.FieldByName("IcmsPara").SetAsString(Primeiro(Q_STIcmsPara, "CODIGO_ST_PARA"));
            // The freight line carries no IPI amounts here; a status is still given below if the
            // category maps "000".
            for (const char* c : {"AliquotaIPI", "BaseCalculoIPI", "ValorIPI"})
                d.FieldByName(c).SetAsFloat(0);
            if (!Q_IPIPara.IsEmpty())
                d.FieldByName("IpiPara").SetAsString(
                    Q_IPIPara.FieldByName("CODIGO_SITUACAO_IPI_PARA").AsString());
            d.FieldByName("CofinsDe").Clear();
            d.FieldByName("CofinsPara").Clear();
            // With no parameter there is no source for PIS and COFINS, so both statuses are
            // cleared and the amounts are 0 rather than null.
            for (const char* c : {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins",
                                  "AliquotaPis", "BaseCalculoPIS", "ValorPIS"})
                d.FieldByName(c).SetAsFloat(0);
            // The ICMS figures are the CT-e's own, read into Impostos by naturezaEIcms; a text
            // that is empty leaves its field unset.
            Copia("AliquotaIcms", Impostos.AliquotaICMS);
            Copia("AliquotaIcmsST", Impostos.AliquotaICMSST);
            Copia("BaseCalculoIcms", Impostos.BaseICMS);
            Copia("BaseCalculoIcmsST", Impostos.BaseICMSST);
            Copia("ValorIcms", Impostos.ValorICMS);
            Copia("ValorIcmsST", Impostos.ValorICMSST);
            btnVisualizaRegrasImpostos.SetVisible(false);
        }
    }
    // 5.
    for (const char* c : {"ValorFrete", "DescontoItem", "DespesasAcessorias"})
        d.FieldByName(c).SetAsFloat(0);
    d.FieldByName("UnidadeMedida").SetAsString("");
    // Posts here for both branches, so the next component can append its own line.
    d.Post();
}
